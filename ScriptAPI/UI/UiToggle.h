#pragma once
// OrvelEngine.UI.UiToggle: a selectable with an on/off state, shown by fading its check graphic in or out, flipped
// by a left click or a submit. In a UiToggleGroup at most one member is on (exactly one unless the group allows
// none): a toggle turned on turns the others off, and the last one on cannot be turned off.
#include <cstdint>

#include "ScriptAPI/Events/EngineEvent.h"
#include "ScriptAPI/UI/UiSelectable.h"

namespace OrvelEngine::UI
{
class UiToggleGroup;

enum class UiToggleTransition : int32_t
{
    None = 0,
    Fade = 1,
};
ORVEL_DECLARE_ENUM(UiToggleTransition);

class UiToggleValueEvent : public Events::EngineEvent<bool>
{
    ORVEL_CLASS(UiToggleValueEvent)
public:
    void Ctor() { Events::EngineEvent<bool>::Ctor(); }
};

class UiToggle : public UiSelectable
{
    ORVEL_CLASS(UiToggle)
public:
    // The check graphic's fade when it is not instant, in seconds of unscaled time.
    static constexpr float kCheckFadeSeconds = 0.1f;

    ORVEL_DECLARE_FIELD_WITH(checkTransition, (.Private().template Attribute<SerializeField>()), UiToggleTransition);
    ORVEL_DECLARE_FIELD_WITH(checkGraphic, (.Private().template Attribute<SerializeField>()), managed::Ref<UiGraphic>);
    ORVEL_DECLARE_FIELD_WITH(group, (.Private().template Attribute<SerializeField>()), managed::Ref<UiToggleGroup>);
    ORVEL_DECLARE_FIELD_WITH(valueChanged, (.Private().template Attribute<SerializeField>()), managed::Ref<UiToggleValueEvent>);
    ORVEL_DECLARE_FIELD_WITH(toggledOn, (.Private().template Attribute<SerializeField>().template
                                         Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerOnName)),
                             bool);

    static void OrvelFormerOnName(System::Object* attribute);

    void Ctor();
    bool get_toggledOn() { return toggledOn; }
    ORVEL_EXPOSE(get_toggledOn);
    void set_toggledOn(bool value) { SetToggledOn(value); }
    ORVEL_EXPOSE(set_toggledOn);
    void SetToggledOn(bool value) { SetToggledOn(value, true); }
    ORVEL_EXPOSE_AS(SetToggledOn, void (UiToggle::*)(bool));
    void SetToggledOn(bool value, bool notify);
    ORVEL_EXPOSE_AS(SetToggledOn, void (UiToggle::*)(bool, bool));
    UiToggleTransition get_checkTransition() { return checkTransition; }
    ORVEL_EXPOSE(get_checkTransition);
    void set_checkTransition(UiToggleTransition value) { checkTransition = value; }
    ORVEL_EXPOSE(set_checkTransition);
    managed::Ref<UiGraphic> get_checkGraphic() { return checkGraphic; }
    ORVEL_EXPOSE(get_checkGraphic);
    void set_checkGraphic(UiGraphic* value) { checkGraphic = value; }
    ORVEL_EXPOSE(set_checkGraphic);
    managed::Ref<UiToggleGroup> get_group() { return group; }
    ORVEL_EXPOSE(get_group);
    // Joins the new group (leaving the old one), then shows the check at once.
    ORVEL_DECLARE_METHOD(set_group, void(UiToggleGroup* value));
    managed::Ref<UiToggleValueEvent> get_valueChanged() { return valueChanged; }
    ORVEL_EXPOSE(get_valueChanged);
    void set_valueChanged(UiToggleValueEvent* value) { valueChanged = value; }
    ORVEL_EXPOSE(set_valueChanged);

    ORVEL_DECLARE_METHOD(JoinGroup, void(UiToggleGroup* newGroup, bool storeMember));
    ORVEL_DECLARE_METHOD(ShowCheck, void(bool instant));
    ORVEL_DECLARE_METHOD(Flip, void());
    ORVEL_DECLARE_METHOD(HandlePointerClick, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleSubmit, void(UiEventData* eventData));
    void Rebuild(UiCanvasUpdatePhase) {}
    ORVEL_EXPOSE(Rebuild);

    ORVEL_OVERRIDE(OnEnable, void());
    ORVEL_OVERRIDE(OnDisable, void());
    ORVEL_OVERRIDE(Start, void());
};
} // namespace OrvelEngine::UI
