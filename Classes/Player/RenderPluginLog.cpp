#include "Classes/Player/RenderPluginLog.h"
#include "Classes/Player/PlayerLog.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

#include "Classes/Orvel/DisplaySurface.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"

namespace
{
int s_LoggedPluginSamples = -1;
long long s_LoggedPluginFrames = 0;

void PluginLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PluginLog(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    PlayerLogInfo("Render plug-in: %s\n", text);
}

RenderPluginDelegate* AsPlugin(host::HostObject* self) { return static_cast<RenderPluginDelegate*>(self); }

host::HostClass* LoggingRenderPluginClass()
{
    static host::HostClass* hostClass = [] {
        host::HostClass* c = host::RegisterHostClass("PlayerLogRenderPlugin", RenderPluginDelegate::StaticClass());
        c->AddMethod(
            "mainDisplayInited:",
            [](host::HostObject* self, intptr_t surface) {
                AsPlugin(self)->mainDisplayInited(reinterpret_cast<OrvelDisplaySurfaceBase*>(surface));
                PluginLog("the main display's surface is there");
                return intptr_t(0);
            },
            "v@:^v");
        c->AddMethod(
            "onBeforeMainDisplaySurfaceRecreate:",
            [](host::HostObject*, intptr_t params) {
                if (s_LoggedPluginSamples < 0)
                {
                    PluginLog("the surface is about to be rebuilt");
                    return intptr_t(0);
                }
                reinterpret_cast<RenderingSurfaceParams*>(params)->msaaSampleCount = s_LoggedPluginSamples;
                PluginLog("the surface is about to be rebuilt; asking for %d samples", s_LoggedPluginSamples);
                return intptr_t(0);
            },
            "v@:^v");
        c->AddMethod(
            "onAfterMainDisplaySurfaceRecreate",
            [](host::HostObject* self, intptr_t) {
                if (const OrvelDisplaySurfaceBase* surface = AsPlugin(self)->mainDisplaySurface)
                    PluginLog("the surface was rebuilt: %ux%u, %d samples", surface->targetWidth, surface->targetHeight,
                              surface->msaaSampleCount);
                else
                    PluginLog("the surface was rebuilt");
                return intptr_t(0);
            },
            "v@:");
        c->AddMethod(
            "onOrientationChange:",
            [](host::HostObject*, intptr_t orientation) {
                PluginLog("orientation %d", static_cast<int>(orientation));
                return intptr_t(0);
            },
            "v@:i");
        c->AddMethod(
            "onFrameResolved",
            [](host::HostObject*, intptr_t) {
                PluginLog("frame %lld resolved", ++s_LoggedPluginFrames);
                return intptr_t(0);
            },
            "v@:");
        // The lifecycle notifications the plug-in subscribes to when the main display's surface is there.
        const std::pair<const char*, const char*> lifecycle[] = {
            {"willResignActive:", "the application will resign active"},
            {"willTerminate:", "the application will terminate"},
        };
        for (const auto& [selector, text] : lifecycle)
            c->AddMethod(
                selector,
                [text = text](host::HostObject*, intptr_t) {
                    PluginLog("%s", text);
                    return intptr_t(0);
                },
                "v@:@");
        return c;
    }();
    return hostClass;
}
} // namespace

std::shared_ptr<host::HostObject> MakeLoggingRenderPlugin(int samples)
{
    s_LoggedPluginSamples = samples;
    auto array = std::make_shared<RenderPluginArrayDelegate>();
    array->setDelegateArray({std::make_shared<RenderPluginDelegate>(LoggingRenderPluginClass())});
    return array;
}
