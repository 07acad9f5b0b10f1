#pragma once
// A check box, or a radio button when given a group: switching one toggle of a group on switches the others
// off. The state shows in a check mark's alpha, an optional sprite shown while off and an optional animation,
// and is reported through change handlers or a message to a notify target.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaList.h"

class PexaWidget;
class PexaSprite;
namespace OrvelEngine
{
class Animation;
class GameObject;
}

class PexaToggle : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaToggle)
public:
    // The message a notify target hears, and the child a missing off marker is looked for under.
    static constexpr const char* kDefaultNotifyMessage = "OnToggleChanged";
    static constexpr const char* kOffMarkerChild = "OffMarker";
    static constexpr float kMarkFadeSeconds = 0.15f;

    ORVEL_DECLARE_FIELD(groupId, int32_t);
    ORVEL_DECLARE_FIELD(checkMark, managed::Ref<PexaWidget>);
    ORVEL_DECLARE_FIELD(checkAnimation, managed::Ref<OrvelEngine::Animation>);
    ORVEL_DECLARE_FIELD(initiallyOn, bool);
    ORVEL_DECLARE_FIELD(snapMark, bool);
    ORVEL_DECLARE_FIELD(allowAllOff, bool);
    ORVEL_DECLARE_FIELD(clickOnlySwitchesOn, bool);
    ORVEL_DECLARE_FIELD(showOffMarker, bool);
    ORVEL_DECLARE_FIELD(offMarker, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(muteFirstChange, bool);
    ORVEL_DECLARE_FIELD(onChange, managed::Ref<EventDelegate::List>);
    ORVEL_DECLARE_FIELD(notifyTarget, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(notifyMessage, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(legacyStartsOn, bool);
    ORVEL_DECLARE_FIELD(isOn, bool);
    ORVEL_DECLARE_FIELD(started, bool);

    // The enabled toggles.
    ORVEL_DECLARE_STATIC_FIELD(allToggles, managed::Ref<PexaList<PexaToggle>>);
    // The toggle whose change is being reported.
    ORVEL_DECLARE_STATIC_FIELD(current, managed::Ref<PexaToggle>);

    void Ctor();
    ORVEL_DECLARE_STATIC_METHOD(get_allToggles, PexaList<PexaToggle>*());
    ORVEL_DECLARE_METHOD(get_value, bool());
    ORVEL_DECLARE_METHOD(set_value, void(bool state));
    ORVEL_DECLARE_METHOD(get_isChecked, bool());  // obsolete: value
    ORVEL_DECLARE_METHOD(set_isChecked, void(bool state));
    ORVEL_DECLARE_STATIC_METHOD(FindActiveInGroup, managed::Ref<PexaToggle>(int32_t group));
    ORVEL_DECLARE_METHOD(ApplyState, void(bool state));
    ORVEL_DECLARE_METHOD(OnClick, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(Start, void());

private:
    void ShowMark(bool state, bool fade);
    void Report();
};
