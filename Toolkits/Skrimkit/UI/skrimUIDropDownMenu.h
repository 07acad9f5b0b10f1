#pragma once
// A selection box: it shows the selected string and, when its button is pressed, opens a column of entries
// below it, cloned on demand from a template entry; clicking an entry selects it and closes the column. One row
// at a time looks hovered. Every selection is announced by an event and a named message.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/SerializationAttributes.h"

namespace Skrimkit
{
class skrimUIItem;
class skrimTextMesh;
class skrimUILayout;
class skrimUIDropDownItem;
class skrimUIUpDownHoverButton;

class skrimUIDropDownMenu : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimUIDropDownMenu)
public:
    using Strings = System::Collections::Generic::List<System::String>;
    using Entries = System::Collections::Generic::List<skrimUIDropDownItem>;

    ORVEL_DECLARE_FIELD(dropDownButton, managed::Ref<skrimUIItem>);
    ORVEL_DECLARE_FIELD(selectedTextMesh, managed::Ref<skrimTextMesh>);
    ORVEL_DECLARE_FIELD(height, float);
    ORVEL_DECLARE_FIELD(dropDownItemTemplate, managed::Ref<skrimUIDropDownItem>);
    ORVEL_DECLARE_FIELD(startingItemList, managed::Ref<managed::Array<System::String>>);
    ORVEL_DECLARE_FIELD(startingIndex, int32_t);
    ORVEL_DECLARE_FIELD_WITH(itemList, (.NotSerialized()), managed::Ref<Strings>);
    ORVEL_DECLARE_FIELD(selectionMessageName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(index, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(dropDownItems, (.NotSerialized()), managed::Ref<Entries>);
    ORVEL_DECLARE_FIELD_WITH(isExpanded, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(menuLayout, (.Private().template Attribute<OrvelEngine::SerializeField>()), managed::Ref<skrimUILayout>);
    ORVEL_DECLARE_FIELD_WITH(templateLayout, (.Private().template Attribute<OrvelEngine::SerializeField>()),
                             managed::Ref<skrimUILayout>);
    ORVEL_DECLARE_FIELD(OnSelectedItemChange, managed::Event<void()>);

    // The name every cloned entry gets.
    static constexpr const char* kEntryName = "DropDownItem";

    void Ctor();

    ORVEL_DECLARE_METHOD(get_ItemList, managed::Ref<Strings>());
    ORVEL_DECLARE_METHOD(set_ItemList, void(Strings* value));
    ORVEL_DECLARE_METHOD(get_Index, int32_t());
    ORVEL_DECLARE_METHOD(set_Index, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_SelectedItem, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(get_MessageTarget, managed::Ref<OrvelEngine::GameObject>());
    ORVEL_DECLARE_METHOD(set_MessageTarget, void(OrvelEngine::GameObject* value));
    ORVEL_DECLARE_METHOD(get_MenuLayout, managed::Ref<skrimUILayout>());
    ORVEL_DECLARE_METHOD(set_MenuLayout, void(skrimUILayout* value));
    ORVEL_DECLARE_METHOD(get_TemplateLayout, managed::Ref<skrimUILayout>());
    ORVEL_DECLARE_METHOD(set_TemplateLayout, void(skrimUILayout* value));
    ORVEL_DECLARE_METHOD(UpdateList, void());
    ORVEL_DECLARE_METHOD(SetSelectedItem, void());
    ORVEL_DECLARE_METHOD(ExpandList, void());
    ORVEL_DECLARE_METHOD(CollapseList, void());

    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    ORVEL_DECLARE_METHOD(ExpandButtonPressed, void());
    ORVEL_DECLARE_METHOD(ItemSelected, void(skrimUIDropDownItem* entry));
    ORVEL_DECLARE_METHOD(ItemHoverToggled, void(skrimUIUpDownHoverButton* button));

private:
    managed::Ref<skrimUIDropDownItem> CreateDropDownItem();
    void ReleaseItemHandlers();
};
} // namespace Skrimkit
