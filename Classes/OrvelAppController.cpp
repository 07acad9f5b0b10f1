#include "Classes/OrvelAppController.h"

#include "Classes/Orvel/DisplayManager.h"
#include "Classes/Orvel/MotionSensors.h"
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
    StopMotionSensors();
    releaseViewHierarchy();
    if (s_ApplicationDelegate == this)
        s_ApplicationDelegate = nullptr;
}

OrvelAppController* OrvelAppController::GetApplicationDelegate() { return s_ApplicationDelegate; }

int GetContentOrientation()
{
    const OrvelAppController* controller = s_ApplicationDelegate;
    if (controller == nullptr || !controller->orvelView)
        return 1;
    const int orientation = controller->orvelView->contentOrientation();
    return orientation >= 1 && orientation <= 4 ? orientation : 1;
}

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
