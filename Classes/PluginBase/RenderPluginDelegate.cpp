#include "Classes/PluginBase/RenderPluginDelegate.h"

#include "Classes/Orvel/RenderingState.h"
#include "Platform/Host/HostApplicationMain.h"
#include "Platform/Host/HostNotificationCenter.h"

const char* const kRenderPluginDelegateProtocol = "RenderPluginDelegate";
const char* const kLifeCycleListenerProtocol = "LifeCycleListener";

namespace
{
struct LifecycleSubscription
{
    const char* selector;
    const char* notification;
};

const LifecycleSubscription kLifecycle[] = {
    {"didFinishLaunching:", host::kHostApplicationDidFinishLaunchingNotification},
    {"didBecomeActive:", host::kHostApplicationDidBecomeActiveNotification},
    {"willResignActive:", host::kHostApplicationWillResignActiveNotification},
    {"didEnterBackground:", host::kHostApplicationDidEnterBackgroundNotification},
    {"willEnterForeground:", host::kHostApplicationWillEnterForegroundNotification},
    {"willTerminate:", host::kHostApplicationWillTerminateNotification},
};

// The selectors the array delegate forwards with their argument, and those it forwards without.
const char* const kForwardedWithArgument[] = {"onBeforeMainDisplaySurfaceRecreate:", "onOrientationChange:"};
const char* const kForwardedPlain[] = {"onAfterMainDisplaySurfaceRecreate", "onFrameResolved", "onDidBecomeActive",
                                       "onWillResignActive", "onDidReceiveMemoryWarning", "onWillTerminate"};

RenderPluginArrayDelegate* AsArray(host::HostObject* self) { return static_cast<RenderPluginArrayDelegate*>(self); }
} // namespace

host::HostClass* RenderPluginDelegate::StaticClass()
{
    static host::HostClass* hostClass = [] {
        host::HostClass* c = host::RegisterHostClass("RenderPluginDelegate", nullptr);
        c->AddProtocol(kRenderPluginDelegateProtocol);
        c->AddProtocol(kLifeCycleListenerProtocol);
        c->AddMethod(
            "mainDisplayInited:",
            [](host::HostObject* self, intptr_t surface) {
                static_cast<RenderPluginDelegate*>(self)->mainDisplayInited(
                    reinterpret_cast<OrvelDisplaySurfaceBase*>(surface));
                return intptr_t(0);
            },
            "v@:^v");
        return c;
    }();
    return hostClass;
}

RenderPluginDelegate::RenderPluginDelegate(host::HostClass* hostClass)
    : host::HostObject(hostClass != nullptr ? hostClass : StaticClass())
{
}

RenderPluginDelegate::~RenderPluginDelegate() { host::HostNotificationCenter::DefaultCenter().RemoveObserver(this); }

void RenderPluginDelegate::mainDisplayInited(OrvelDisplaySurfaceBase* surface)
{
    mainDisplaySurface = surface;
    host::HostNotificationCenter& center = host::HostNotificationCenter::DefaultCenter();
    for (const LifecycleSubscription& entry : kLifecycle)
    {
        if (!RespondsTo(entry.selector))
            continue;
        const std::string selector = entry.selector;
        center.AddObserver(this, entry.notification, [this, selector](const host::HostNotification& notification) {
            Send(selector, reinterpret_cast<intptr_t>(&notification), 0);
        });
    }
}

host::HostClass* RenderPluginArrayDelegate::StaticClass()
{
    static host::HostClass* hostClass = [] {
        host::HostClass* c = host::RegisterHostClass("RenderPluginArrayDelegate", RenderPluginDelegate::StaticClass());
        c->AddMethod(
            "mainDisplayInited:",
            [](host::HostObject* self, intptr_t surface) {
                AsArray(self)->mainDisplayInited(reinterpret_cast<OrvelDisplaySurfaceBase*>(surface));
                AsArray(self)->callSelectorOnArray("mainDisplayInited:", surface);
                return intptr_t(0);
            },
            "v@:^v");
        for (const char* selector : kForwardedWithArgument)
            c->AddMethod(
                selector,
                [selector](host::HostObject* self, intptr_t argument) {
                    AsArray(self)->callSelectorOnArray(selector, argument);
                    return intptr_t(0);
                },
                "v@:^v");
        for (const char* selector : kForwardedPlain)
            c->AddMethod(
                selector,
                [selector](host::HostObject* self, intptr_t) {
                    AsArray(self)->callSelectorOnArray(selector);
                    return intptr_t(0);
                },
                "v@:");
        return c;
    }();
    return hostClass;
}

RenderPluginArrayDelegate::RenderPluginArrayDelegate(host::HostClass* hostClass)
    : RenderPluginDelegate(hostClass != nullptr ? hostClass : StaticClass())
{
}

void RenderPluginArrayDelegate::callSelectorOnArray(const char* selector) { callSelectorOnArray(selector, 0); }

void RenderPluginArrayDelegate::callSelectorOnArray(const char* selector, intptr_t argument)
{
    // A copy: an element may change the array while it is called.
    const std::vector<std::shared_ptr<host::HostObject>> delegates = m_DelegateArray;
    for (const std::shared_ptr<host::HostObject>& element : delegates)
    {
        const bool conforms = element && element->GetClass() != nullptr &&
                              element->GetClass()->ConformsTo(kRenderPluginDelegateProtocol);
        if (!OrvelHostAssert(conforms, "only render delegates can be added to RenderPluginArrayDelegate"))
            continue;
        if (element->RespondsTo(selector))
            element->Send(selector, argument, 0);
    }
}
