#include "Classes/Orvel/HostAdEntries.h"

#include "Runtime/Input/TouchInput.h"
#include "Runtime/ScriptBindings/HostNotifications.h"

void HostBannerWasClicked() { NotifyBannerClicked(); }
void HostBannerWasLoaded() { NotifyBannerLoaded(); }
void HostInterstitialWasLoaded() { NotifyInterstitialLoaded(); }

void HostSetViewTouchPolicy(const host::TouchView* view, int32_t policy) { SetViewTouchPolicy(view, policy); }
void HostForgetViewTouchPolicy(const host::TouchView* view) { DropViewTouchPolicy(view); }
