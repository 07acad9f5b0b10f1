// The native bodies behind the script-side Display, over the entries the host fills, and the host's display
// list handed to the scripts. A handle the host does not know (0 among them) answers 0 x 0 and null buffers,
// makes no surface and requests nothing; handles are only compared by the host, never read here.
#include <cstdint>
#include <vector>

#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/ScriptBindings/DisplayHost.h"

namespace
{
// The script's RenderBuffer: the render texture's instance ID, then the native buffer.
struct DisplayRenderBuffer
{
    int32_t renderTextureInstanceID;
    void* buffer;
};

DisplayHostEntries s_DisplayHostEntries{};
// The last list the host gave while the scripts could not take it yet.
std::vector<void*> s_PendingDisplayList;
bool s_DisplayListPending = false;

void Display_GetSurfaceSize(void* display, int32_t* width, int32_t* height)
{
    int w = 0;
    int h = 0;
    if (display != nullptr && s_DisplayHostEntries.DisplayGetSurfaceSize != nullptr)
        s_DisplayHostEntries.DisplayGetSurfaceSize(display, &w, &h);
    *width = w;
    *height = h;
}

void Display_GetRenderingBuffers(void* display, DisplayRenderBuffer* color, DisplayRenderBuffer* depth)
{
    void* colorBuffer = nullptr;
    void* depthBuffer = nullptr;
    if (display != nullptr && s_DisplayHostEntries.DisplayGetRenderingBuffers != nullptr)
        s_DisplayHostEntries.DisplayGetRenderingBuffers(display, &colorBuffer, &depthBuffer);
    color->buffer = colorBuffer;
    depth->buffer = depthBuffer;
}

void Display_SetRenderingResolution(void* display, int32_t width, int32_t height)
{
    if (display != nullptr && s_DisplayHostEntries.DisplaySetRenderingResolution != nullptr)
        s_DisplayHostEntries.DisplaySetRenderingResolution(display, width, height);
}

// Secondary displays are driven by the host alone.
void Display_Activate(void*) {}

// False while the scripts cannot take a list (the runtime or its common methods are not up yet).
bool InvokeRecreateDisplayList(const std::vector<void*>& handles)
{
    ScriptingManager* manager = GetScriptingManager();
    if (manager == nullptr)
        return false;
    const CommonScriptingClasses& common = manager->GetCommonClasses();
    if (!common.displayRecreateDisplayList || common.intPtr == nullptr)
        return false;
    ScriptingArrayRef array = NewScriptingArray(common.intPtr, static_cast<int32_t>(handles.size()));
    if (!array)
        return false;
    for (size_t i = 0; i < handles.size(); ++i)
        *static_cast<void**>(ScriptingArrayElementPtr(array.Get(), static_cast<int32_t>(i), sizeof(void*))) = handles[i];
    ScriptingInvocation invocation(common.displayRecreateDisplayList);
    invocation.Arguments().AddArray(array.Get());
    invocation.Invoke();
    return true;
}

void RegisterDisplayBindings()
{
    RegisterInternalCall("OrvelEngine.Display::GetSystemExtImpl", &Display_GetSurfaceSize);
    RegisterInternalCall("OrvelEngine.Display::GetRenderingExtImpl", &Display_GetSurfaceSize);
    RegisterInternalCall("OrvelEngine.Display::GetRenderingBuffersImpl", &Display_GetRenderingBuffers);
    RegisterInternalCall("OrvelEngine.Display::SetRenderingResolutionImpl", &Display_SetRenderingResolution);
    RegisterInternalCall("OrvelEngine.Display::ActivateDisplayImpl", &Display_Activate);
}

const bool s_DisplayBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterDisplayBindings);
    return true;
}();
} // namespace

DisplayHostEntries& GetDisplayHostEntries()
{
    return s_DisplayHostEntries;
}

void RecreateScriptDisplayList(void* const* handles, size_t count)
{
    std::vector<void*> list(handles, handles + count);
    if (InvokeRecreateDisplayList(list))
    {
        s_DisplayListPending = false;
        s_PendingDisplayList.clear();
        return;
    }
    s_PendingDisplayList = std::move(list);
    s_DisplayListPending = true;
}

void DeliverPendingScriptDisplayList()
{
    if (!s_DisplayListPending)
        return;
    const std::vector<void*> list = s_PendingDisplayList;
    if (InvokeRecreateDisplayList(list))
    {
        s_DisplayListPending = false;
        s_PendingDisplayList.clear();
    }
}
