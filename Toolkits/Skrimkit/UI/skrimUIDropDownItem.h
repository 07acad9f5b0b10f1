#pragma once
// One row of a drop-down menu: a clone of the menu's template that shows its entry's text and announces a click.
#include <cstdint>

#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace Skrimkit
{
class skrimUIItem;
class skrimTextMesh;
class skrimUIUpDownHoverButton;

class skrimUIDropDownItem : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimUIDropDownItem)
public:
    ORVEL_DECLARE_FIELD(uiItem, managed::Ref<skrimUIItem>);
    ORVEL_DECLARE_FIELD(label, managed::Ref<skrimTextMesh>);
    ORVEL_DECLARE_FIELD(height, float);
    ORVEL_DECLARE_FIELD_WITH(hoverButton, (.NotSerialized()), managed::Ref<skrimUIUpDownHoverButton>);
    ORVEL_DECLARE_FIELD_WITH(index, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD(OnItemSelected, managed::Event<void(skrimUIDropDownItem*)>);

    ORVEL_DECLARE_METHOD(get_Index, int32_t());
    ORVEL_DECLARE_METHOD(set_Index, void(int32_t value));
    // A missing label is a null-reference error.
    ORVEL_DECLARE_METHOD(get_LabelText, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(set_LabelText, void(System::String* value));
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(ItemClicked, void());
};
} // namespace Skrimkit
