#include "Runtime/ScriptBindings/HostNotifications.h"

#include <atomic>
#include <cstdint>

#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/ScriptBindings/DisplayHost.h"

namespace
{
// Entries 1 to 4 are used; 0 stays unused so the flag numbers are the host's.
std::atomic<uint8_t> s_HostNotificationFlags[5];

ScriptingMethodRef HostNotificationMethod(const CommonScriptingClasses& common, int flag)
{
    switch (flag)
    {
    case 1:
        return common.displayFireDisplaysUpdated;
    case 2:
        return common.adBannerViewFireBannerWasClicked;
    case 3:
        return common.adBannerViewFireBannerWasLoaded;
    default:
        return common.adInterstitialAdFireInterstitialWasLoaded;
    }
}

void RaiseHostNotification(int flag)
{
    s_HostNotificationFlags[flag].store(1, std::memory_order_relaxed);
}
} // namespace

void NotifyDisplaysChanged()
{
    RaiseHostNotification(1);
}

void NotifyBannerClicked()
{
    RaiseHostNotification(2);
}

void NotifyBannerLoaded()
{
    RaiseHostNotification(3);
}

void NotifyInterstitialLoaded()
{
    RaiseHostNotification(4);
}

void DeliverHostNotifications()
{
    DeliverPendingScriptDisplayList();
    ScriptingManager* manager = GetScriptingManager();
    for (int flag = 1; flag <= 4; ++flag)
    {
        // Taken and cleared at once, so that a notification raised meanwhile waits for the next frame.
        if (s_HostNotificationFlags[flag].exchange(0, std::memory_order_relaxed) == 1 && manager != nullptr)
        {
            ScriptingMethodRef method = HostNotificationMethod(manager->GetCommonClasses(), flag);
            if (method.method != nullptr)
            {
                ScriptingInvocationNoArgs invocation(method);
                invocation.Invoke();
            }
        }
    }
}

void InstallHostNotificationDelivery()
{
    GetPlayerLoopSlots().deliverHostEvents = &DeliverHostNotifications;
}
