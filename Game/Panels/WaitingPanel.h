#pragma once
// WaitingPanel: the game's busy indicator, shown while a request is outstanding. Every show names a
// reason and a hide only hides for the same reason, so one answer does not hide another request's
// indicator; reason 12 hides whatever is shown except a store purchase in progress (reason 1). A show
// may carry a timeout after which the panel hides itself for its reason.
#include <cstdint>

#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/NullChecked.h"
#include "ScriptAPI/Coroutine.h"

class WaitingPanel : public PanelBase
{
    ORVEL_CLASS(WaitingPanel)
public:
    static constexpr char kPrefabName[] = "WaitingPanel";
    static constexpr int32_t kAnyReason = 12;
    static constexpr int32_t kPurchaseReason = 1;

    ORVEL_DECLARE_FIELD_WITH(shownReason, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(timeoutRoutine, (.Private()), managed::Ref<OrvelEngine::Coroutine>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<WaitingPanel>);

    void Ctor() {}
    // The loaded panel of the current level.
    static managed::NullChecked<WaitingPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);

    // Shows the object directly (no visibility hooks); a timeout above 0 starts its own routine. An
    // earlier routine keeps running and hides for its own reason when it expires.
    ORVEL_DECLARE_METHOD(Show, void(int32_t reason, float timeoutSeconds));
    ORVEL_DECLARE_METHOD(Hide, void(int32_t reason));
    ORVEL_DECLARE_METHOD(IsShown, bool());
    int32_t get_ShownReason() { return shownReason; }
    ORVEL_EXPOSE(get_ShownReason);
    bool get_HasTimeout() { return timeoutRoutine != nullptr; }
    ORVEL_EXPOSE(get_HasTimeout);

    // Waits the seconds, then hides for the reason.
    ORVEL_DECLARE_METHOD(TimeoutRoutine, managed::Enumerator(float seconds, int32_t reason));
    ORVEL_OVERRIDE(OnInit, void());
    // A panel that goes with its level lets its routine go: the kept instance would hold the engine's record of
    // the stopped routine until the next level asks for its own panel.
    ORVEL_DECLARE_METHOD(OnDestroy, void());
};
