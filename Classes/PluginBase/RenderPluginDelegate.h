#pragma once
// Render plug-ins: code drawing with the engine's context or capturing its frames is told when the main
// display's surface exists, is rebuilt, when the orientation changes and when a frame is resolved. A
// plug-in is a host object whose class conforms to the protocol "RenderPluginDelegate" and answers the
// selectors it wants (all optional); the base class also subscribes to the application's lifecycle
// notifications it answers, and the array delegate fans each call out to several plug-ins.
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Host/HostClasses.h"

struct OrvelDisplaySurfaceBase;

// The protocols' names, as classes declare them.
extern const char* const kRenderPluginDelegateProtocol; // "RenderPluginDelegate"
extern const char* const kLifeCycleListenerProtocol;    // "LifeCycleListener"

class RenderPluginDelegate : public host::HostObject
{
public:
    // "RenderPluginDelegate" (conforms to both protocols).
    static host::HostClass* StaticClass();
    explicit RenderPluginDelegate(host::HostClass* hostClass = nullptr);
    ~RenderPluginDelegate() override;

    OrvelDisplaySurfaceBase* mainDisplaySurface = nullptr;

    // Stores the surface and subscribes to each lifecycle notification whose selector the object answers.
    void mainDisplayInited(OrvelDisplaySurfaceBase* surface);
};

class RenderPluginArrayDelegate : public RenderPluginDelegate
{
public:
    // "RenderPluginArrayDelegate", subclass of "RenderPluginDelegate".
    static host::HostClass* StaticClass();
    explicit RenderPluginArrayDelegate(host::HostClass* hostClass = nullptr);

    const std::vector<std::shared_ptr<host::HostObject>>& delegateArray() const { return m_DelegateArray; }
    void setDelegateArray(std::vector<std::shared_ptr<host::HostObject>> delegates) { m_DelegateArray = std::move(delegates); }

    // Sends the selector to every element that answers it; an element that is no render delegate raises the
    // assertion "only render delegates can be added to RenderPluginArrayDelegate" and is skipped.
    void callSelectorOnArray(const char* selector);
    void callSelectorOnArray(const char* selector, intptr_t argument);

private:
    std::vector<std::shared_ptr<host::HostObject>> m_DelegateArray;
};
