#pragma once
// Puts the host layer's process-wide state back to launch state around a test: display manager, engine
// entry stand-ins, application, screens, flags, rendering state and the view layer class.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/Orvel/DisplayManager.h"
#include "Classes/Orvel/EngineHostEntries.h"
#include "Classes/Orvel/HostRenderingEntries.h"
#include "Classes/Orvel/RenderingState.h"
#include "Classes/OrvelAppController.h"
#include "Classes/UI/OrvelView.h"
#include "Classes/UI/OrvelViewController.h"
#include "Platform/Host/HostViewController.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/Platform/ScreenManager.h"

inline void ResetHostLayerState(int api = apiNone)
{
    DisplayManager::Destroy();
    ResetHostEntries();
    host::HostApplication::Shared().Reset();
    host::SetHostScreens({});
    GetOrvelHostFlags() = OrvelHostFlags{};
    GetOrvelRenderingState() = OrvelRenderingState{};
    GetOrvelRenderingState().selectedAPI = api;
    ResetStatusBarSettings();
    ClearLastOrvelHostAssertion();
    OrvelRenderingView::InitializeForAPI(api);
}

inline std::shared_ptr<host::HostScreen> MakeScreen(double width, double height, double scale)
{
    host::HostScreenDesc desc;
    desc.bounds = {width, height};
    desc.scale = scale;
    return std::make_shared<host::HostScreen>(desc);
}

// Launch state on the recording Metal layer with one screen: the engine's screen manager made and asked for
// portrait, the engine entries installed and the frame's wait for the device a no-op.
inline void PrepareMetalLaunch(std::shared_ptr<host::HostScreen> screen)
{
    ResetHostLayerState(apiMetal);
    OrvelRenderingState& state = GetOrvelRenderingState();
    state.metalDevice = std::make_shared<metal::Device>();
    state.renderingInited = true;
    host::SetHostScreens({std::move(screen)});
    ResetScreenValues();
    CreateScreenManager();
    GetScreenManager().SetRequestedOrientation(1);
    InstallEngineHostEntries();
    GetHostEntries().HostFinishRendering = [] {};
}

// The application's main display with its view, and the view hierarchy built on it.
inline void BuildLaunchHierarchy(OrvelAppController& app)
{
    app.mainDisplay = DisplayManager::Initialize()->mainDisplay();
    app.mainDisplay->createView(true, false);
    app.createViewHierarchy();
}
