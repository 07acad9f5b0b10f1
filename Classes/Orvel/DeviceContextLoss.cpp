#include "Classes/Orvel/DeviceContextLoss.h"

#include "Classes/Orvel/DisplayManager.h"
#include "Classes/Orvel/GlesHelper.h"
#include "Classes/Orvel/RenderingState.h"
#include "Platform/GL/GLContext.h"
#include "Runtime/Utilities/Log.h"

namespace
{
bool s_Lost = false;
int s_LostAPI = kGLContextES2;

void ForEachDisplay(void (*step)(DisplayConnection&))
{
    if (DisplayManager* displays = DisplayManager::Instance())
        displays->enumerateDisplaysWithBlock([step](DisplayConnection& display) { step(display); });
}

void MakeMainContextCurrent()
{
    if (GLContext* context = HostGetMainEAGLContext())
        context->MakeCurrent(nullptr);
}
} // namespace

void LoseDeviceContext()
{
    OrvelRenderingState& state = GetOrvelRenderingState();
    if (s_Lost || state.firstContext == nullptr)
        return;
    s_LostAPI = state.firstContext->GetAPI();
    GLContext::ClearCurrent();
    ForEachDisplay([](DisplayConnection& display) { display.loseContext(); });
    delete state.firstContext;
    state.firstContext = nullptr;
    s_Lost = true;
}

bool IsDeviceContextLost() { return s_Lost; }

bool HandleLostDeviceContext(bool& lost)
{
    lost = s_Lost;
    if (!s_Lost)
        return true;
    OrvelRenderingState& state = GetOrvelRenderingState();
    if (state.firstContext == nullptr)
    {
        GLContextSettings settings;
        settings.api = s_LostAPI;
        settings.fallBackToES2 = false;
        state.firstContext = GLContext::Create(settings).release();
        if (state.firstContext == nullptr)
        {
            ErrorString("The lost OpenGL ES context could not be replaced");
            return false;
        }
    }
    bool replaced = true;
    if (DisplayManager* displays = DisplayManager::Instance())
        displays->enumerateDisplaysWithBlock([&replaced](DisplayConnection& display) { replaced &= display.replaceContext(); });
    if (!replaced)
    {
        ErrorString("A display's lost OpenGL ES context could not be replaced");
        return false;
    }
    MakeMainContextCurrent();
    s_Lost = false;
    LogString("The lost OpenGL ES context was replaced; the device reloads its resources");
    return true;
}

void RestoreDisplaysAfterContextLoss()
{
    // Runs before the device makes its resources again, so that the new context has framebuffers first.
    ForEachDisplay([](DisplayConnection& display) { display.rebuildSurfaceObjects(); });
    MakeMainContextCurrent();
    if (DisplayManager* displays = DisplayManager::Instance())
        displays->prepareFrameRendering();
}
