#include "Classes/OrvelAppController.h"

#include "Classes/Orvel/DisplayManager.h"
#include "Classes/Orvel/HostRenderingEntries.h"
#include "Classes/UI/OrvelView.h"

namespace
{
OrvelAppController* s_ApplicationDelegate = nullptr;
}

OrvelHostFlags& GetOrvelHostFlags()
{
    static OrvelHostFlags flags;
    return flags;
}

OrvelAppController::OrvelAppController() { s_ApplicationDelegate = this; }

OrvelAppController::~OrvelAppController()
{
    if (s_ApplicationDelegate == this)
        s_ApplicationDelegate = nullptr;
}

OrvelAppController* OrvelAppController::GetApplicationDelegate() { return s_ApplicationDelegate; }

host::HostWindow* OrvelAppController::window() const
{
    return mainDisplay != nullptr ? mainDisplay->window() : nullptr;
}

void OrvelAppController::repaint()
{
    checkOrientationRequest();
    if (orvelView)
        orvelView->recreateGLESSurfaceIfNeeded();
    OrvelHostEntries& host = GetHostEntries();
    if (!host.HostIsPaused())
        host.RepaintFrameNormal();
}
