// The controller's notifications and URLs: each is posted on the default centre for plug-ins (with the
// delegate as object), then the engine keeps what the notification intake takes.
#include "Classes/Orvel/HostEngineEntries.h"
#include "Classes/OrvelAppController.h"
#include "Platform/Host/HostClasses.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostNotifications.h"

const char* const kOrvelDidReceiveLocalNotification = "kOrvelDidReceiveLocalNotification";
const char* const kOrvelDidReceiveRemoteNotification = "kOrvelDidReceiveRemoteNotification";
const char* const kOrvelDidRegisterForRemoteNotificationsWithDeviceToken =
    "kOrvelDidRegisterForRemoteNotificationsWithDeviceToken";
const char* const kOrvelDidFailToRegisterForRemoteNotificationsWithError =
    "kOrvelDidFailToRegisterForRemoteNotificationsWithError";
const char* const kOrvelOnOpenURL = "kOrvelOnOpenURL";

namespace
{
void Post(const char* name, OrvelAppController* controller, std::any userInfo)
{
    host::HostNotificationCenter::DefaultCenter().PostNotification(name, controller, std::move(userInfo));
}
} // namespace

void OrvelAppController::didReceiveLocalNotification(const host::LocalNotification& notification)
{
    Post(kOrvelDidReceiveLocalNotification, this, notification);
    HostReceivedLocalNotification(notification);
}

void OrvelAppController::didReceiveRemoteNotification(const host::PropertyValue& payload)
{
    Post(kOrvelDidReceiveRemoteNotification, this, payload);
    HostReceivedRemoteNotification(payload);
}

void OrvelAppController::didRegisterForRemoteNotificationsWithDeviceToken(const std::vector<uint8_t>& token)
{
    Post(kOrvelDidRegisterForRemoteNotificationsWithDeviceToken, this, host::PropertyValue::Data(token));
    HostSetDeviceToken(token);
}

void OrvelAppController::didFailToRegisterForRemoteNotificationsWithError(const host::HostError& error)
{
    Post(kOrvelDidFailToRegisterForRemoteNotificationsWithError, this, error);
    HostSetRemoteRegistrationError(error);
}

bool OrvelAppController::openURL(const std::optional<std::string>& url, const std::optional<std::string>& sourceApplication,
                                 const std::optional<host::PropertyValue>& annotation)
{
    host::PropertyValue info = host::PropertyValue::Dictionary();
    if (url)
        info.Set("url", host::PropertyValue::Text(*url));
    if (sourceApplication)
        info.Set("sourceApplication", host::PropertyValue::Text(*sourceApplication));
    if (annotation)
        info.Set("annotation", *annotation);
    Post(kOrvelOnOpenURL, this, info);
    return true;
}

intptr_t CallRenderDelegate(const char* selector) { return CallRenderDelegateWithArg(selector, 0); }

intptr_t CallRenderDelegateWithArg(const char* selector, intptr_t argument)
{
    OrvelAppController* controller = OrvelAppController::GetApplicationDelegate();
    if (controller == nullptr || !controller->renderDelegate || !controller->renderDelegate->RespondsTo(selector))
        return 0;
    // The plug-in stays alive through the call even when it clears the property.
    std::shared_ptr<host::HostObject> delegate = controller->renderDelegate;
    return delegate->Send(selector, argument, 0);
}
