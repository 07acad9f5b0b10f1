#pragma once
// Process-wide rendering state the host's display code reads: the rendering API chosen at launch, the first
// OpenGL ES context (every later context shares its group), the Metal device, whether rendering has been
// initialised, and the capability flags the surface code consults. The frame driver fills it.
#include <memory>

class GLContext;
namespace metal
{
class Device;
}

// Rendering API values, shared by the host and the engine.
enum OrvelRenderingAPI
{
    apiNone = 0,
    apiOpenGLES2 = 2,
    apiOpenGLES3 = 3,
    apiMetal = 4,
};

struct OrvelRenderingState
{
    int selectedAPI = apiNone;
    GLContext* firstContext = nullptr;
    std::shared_ptr<metal::Device> metalDevice;
    bool renderingInited = false;
    bool discardSupported = false;
    bool msaaSupported = false;
    bool packedDepthStencilSupported = false;
};

OrvelRenderingState& GetOrvelRenderingState();
int OrvelSelectedRenderingAPI();
GLContext* GetFirstEAGLContext();
const std::shared_ptr<metal::Device>& GetMetalDevice();

// Failed host assertions are logged and the caller goes on (or backs out); the last message is kept for
// checks.
bool OrvelHostAssert(bool condition, const char* message);
const char* GetLastOrvelHostAssertion();
void ClearLastOrvelHostAssertion();
