#pragma once
// The toolkit's drop-down list. A click on its object builds a temporary list below or above it (a background
// sprite, a label per item, a highlight sprite); hovering moves the highlight, pressing an item or an arrow key
// selects, Escape or losing the selection closes it. Every selection runs onChange with `current` set. Items
// may be localization keys: the labels show their texts while `value` keeps the keys.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Text/Font.h"
#include "Toolkits/UI/EventDelegate.h"

class PexaAtlas;
class PexaPanel;
class PexaSprite;
class PexaWidget;
class UIFont;
class UILabel;

class UIPopupList : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(UIPopupList)
public:
    enum class Position : int32_t
    {
        Auto = 0,
        Above = 1,
        Below = 2,
    };
    using SelectionHandler = managed::Delegate<void(System::String*)>;
    using Items = System::Collections::Generic::List<System::String>;
    using Labels = System::Collections::Generic::List<UILabel>;

    static constexpr float kAnimationSeconds = 0.15f;
    static constexpr float kHighlightSeconds = 0.1f;
    static constexpr const char* kListObjectName = "Drop-down List";
    static constexpr const char* kDefaultLegacyMessage = "OnSelectionChange";

    ORVEL_DECLARE_FIELD(atlas, managed::Ref<PexaAtlas>);
    ORVEL_DECLARE_FIELD(bitmapFont, managed::Ref<UIFont>);
    ORVEL_DECLARE_FIELD(trueTypeFont, managed::Ref<OrvelEngine::Font>);
    ORVEL_DECLARE_FIELD(fontSize, int32_t);
    ORVEL_DECLARE_FIELD(fontStyle, int32_t);
    ORVEL_DECLARE_FIELD(frameSprite, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(markerSprite, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(position, Position);
    ORVEL_DECLARE_FIELD(items, managed::Ref<Items>);
    ORVEL_DECLARE_FIELD(itemSpacing, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(itemTextColor, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(backgroundColor, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(highlightTint, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(animateOpening, bool);
    ORVEL_DECLARE_FIELD(localizeItems, bool);
    ORVEL_DECLARE_FIELD(onChange, managed::Ref<EventDelegate::List>);
    ORVEL_DECLARE_FIELD(selectedItem, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(ownerPanel, (.NotSerialized()), managed::Ref<PexaPanel>);
    ORVEL_DECLARE_FIELD_WITH(listObject, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(listBackground, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(listHighlight, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(markedLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(itemLabels, (.NotSerialized()), managed::Ref<Labels>);
    ORVEL_DECLARE_FIELD_WITH(backgroundBorder, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD(legacyReceiver, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(legacyMessage, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(legacyTextScale, float);
    ORVEL_DECLARE_FIELD(legacyFont, managed::Ref<UIFont>);
    ORVEL_DECLARE_FIELD(legacyTextLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(legacyHandler, (.NotSerialized()), managed::Ref<SelectionHandler>);
    ORVEL_DECLARE_FIELD(useDynamicFont, bool);
    // The list whose callbacks run, null otherwise.
    ORVEL_DECLARE_STATIC_FIELD(current, managed::Ref<UIPopupList>);

    void Ctor();
    ORVEL_DECLARE_METHOD(get_value, managed::Ref<System::String>());
    // Setting the same item again notifies again; null clears without notifying.
    ORVEL_DECLARE_METHOD(set_value, void(System::String* value));
    // The older name of value.
    ORVEL_DECLARE_METHOD(get_selection, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(set_selection, void(System::String* value));
    ORVEL_DECLARE_METHOD(get_isOpen, bool());
    ORVEL_DECLARE_METHOD(get_font, managed::Ref<OrvelEngine::Object>());
    ORVEL_DECLARE_METHOD(set_font, void(OrvelEngine::Object* value));
    ORVEL_DECLARE_METHOD(get_isValid, bool());
    ORVEL_DECLARE_METHOD(get_activeFontSize, int32_t());
    ORVEL_DECLARE_METHOD(get_activeFontScale, float());
    ORVEL_DECLARE_METHOD(get_handlesKeys, bool());
    ORVEL_DECLARE_METHOD(set_handlesKeys, void(bool value));
    ORVEL_DECLARE_METHOD(TriggerCallbacks, void());
    ORVEL_DECLARE_METHOD(ValidateSettings, void());

    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnLanguageChanged, void());
    ORVEL_DECLARE_METHOD(OnClick, void());
    ORVEL_DECLARE_METHOD(OnSelect, void(bool isSelected));
    ORVEL_DECLARE_METHOD(OnKey, void(int32_t key));
    ORVEL_DECLARE_METHOD(Open, void());
    ORVEL_DECLARE_METHOD(Close, void());
    ORVEL_DECLARE_METHOD(HighlightLabel, void(UILabel* label, bool instant));
    ORVEL_DECLARE_METHOD(SelectItem, void(UILabel* label, bool instant));
    ORVEL_DECLARE_METHOD(HandleItemHover, void(OrvelEngine::GameObject* go, bool isOver));
    ORVEL_DECLARE_METHOD(HandleItemPress, void(OrvelEngine::GameObject* go, bool isPressed));

private:
    void AnimateColor(PexaWidget* widget);
    void AnimatePosition(PexaWidget* widget, bool above, float bottom);
    void AnimateScale(PexaWidget* widget, bool above, float bottom);
    bool PlacedAbove();
};
ORVEL_DECLARE_ENUM(UIPopupList::Position);
