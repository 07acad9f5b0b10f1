#pragma once
// Puts the host layer's process-wide state back to launch state around a test: display manager, engine
// entry stand-ins, application, screens, flags, rendering state and the view layer class.
#include <gtest/gtest.h>

#include "Classes/Orvel/DisplayManager.h"
#include "Classes/Orvel/HostRenderingEntries.h"
#include "Classes/Orvel/RenderingState.h"
#include "Classes/OrvelAppController.h"
#include "Classes/UI/OrvelView.h"
#include "Classes/UI/OrvelViewController.h"
#include "Platform/Host/HostViewController.h"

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
