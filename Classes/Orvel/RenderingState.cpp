#include "Classes/Orvel/RenderingState.h"

#include <string>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/Utilities/Log.h"

namespace
{
std::string& LastAssertion()
{
    static std::string message;
    return message;
}
} // namespace

OrvelRenderingState& GetOrvelRenderingState()
{
    static OrvelRenderingState state;
    return state;
}

int OrvelSelectedRenderingAPI() { return GetOrvelRenderingState().selectedAPI; }
GLContext* GetFirstEAGLContext() { return GetOrvelRenderingState().firstContext; }
const std::shared_ptr<metal::Device>& GetMetalDevice() { return GetOrvelRenderingState().metalDevice; }

bool OrvelHostAssert(bool condition, const char* message)
{
    if (condition)
        return true;
    LastAssertion() = message;
    AssertString(message);
    return false;
}

const char* GetLastOrvelHostAssertion() { return LastAssertion().c_str(); }
void ClearLastOrvelHostAssertion() { LastAssertion().clear(); }
