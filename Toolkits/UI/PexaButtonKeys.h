#pragma once
// Key and controller navigation between controls: the arrow keys move the selection to the neighbour on
// that side, Tab to the first usable neighbour (backwards with Shift), a click to the click target. A popup
// list turns it off while its own list is open, so the arrow keys move within the list.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaButtonKeys : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaButtonKeys)
public:
    static constexpr int32_t kTab = 9, kUp = 273, kDown = 274, kRight = 275, kLeft = 276;
    static constexpr int32_t kRightShift = 303, kLeftShift = 304;

    ORVEL_DECLARE_FIELD(beginSelected, bool);
    ORVEL_DECLARE_FIELD(clickTarget, managed::Ref<PexaButtonKeys>);
    ORVEL_DECLARE_FIELD(upTarget, managed::Ref<PexaButtonKeys>);
    ORVEL_DECLARE_FIELD(downTarget, managed::Ref<PexaButtonKeys>);
    ORVEL_DECLARE_FIELD(leftTarget, managed::Ref<PexaButtonKeys>);
    ORVEL_DECLARE_FIELD(rightTarget, managed::Ref<PexaButtonKeys>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnKey, void(int32_t key));
    ORVEL_DECLARE_METHOD(OnClick, void());

private:
    // Selects the target's object when it is enabled and active; false otherwise.
    static bool MoveTo(PexaButtonKeys* target);
};
