#include "ScriptAPI/Display.h"

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/Runtime.h"

namespace OrvelEngine
{
using managed::Array;
using managed::Ref;

namespace
{
bool s_DisplayStaticsReady = false;  // main thread only, as every Display static
}

ORVEL_DEFINE_CLASS(Display, System::Object, "OrvelEngine.dll", "OrvelEngine", "Display")
{
    c.Sealed();
}

void Display::Ctor()
{
    nativeDisplay = nullptr;
}

void Display::Ctor(void* handle)
{
    nativeDisplay = handle;
}

void Display::InitializeStatics()
{
    if (s_DisplayStaticsReady)
        return;
    s_DisplayStaticsReady = true;
    displays = Array<Display>::New(1);
    (*displays)[0] = managed::New<Display>();
    _mainDisplay = (*displays)[0];
    onDisplayListChanged = nullptr;
}

void Display::add_displayListChanged(DisplayListChanged* value)
{
    InitializeStatics();
    onDisplayListChanged = DisplayListChanged::Combine(onDisplayListChanged, value);
}

void Display::remove_displayListChanged(DisplayListChanged* value)
{
    InitializeStatics();
    onDisplayListChanged = DisplayListChanged::Remove(onDisplayListChanged, value);
}

void Display::GetRenderingExtImpl(void* handle, int32_t* width, int32_t* height)
{
    ORVEL_ICALL(void (*)(void*, int32_t*, int32_t*),
                "OrvelEngine.Display::GetRenderingExtImpl(System.IntPtr,System.Int32&,System.Int32&)")(handle, width,
                                                                                                      height);
}

void Display::GetSystemExtImpl(void* handle, int32_t* width, int32_t* height)
{
    ORVEL_ICALL(void (*)(void*, int32_t*, int32_t*),
                "OrvelEngine.Display::GetSystemExtImpl(System.IntPtr,System.Int32&,System.Int32&)")(handle, width,
                                                                                                   height);
}

void Display::GetRenderingBuffersImpl(void* handle, RenderBuffer* color, RenderBuffer* depth)
{
    ORVEL_ICALL(void (*)(void*, RenderBuffer*, RenderBuffer*),
                "OrvelEngine.Display::GetRenderingBuffersImpl(System.IntPtr,OrvelEngine.RenderBuffer&,"
                "OrvelEngine.RenderBuffer&)")(handle, color, depth);
}

// Both sides of the display's rendering (or system) extent; zero when the host has no answer.
void Display::Extent(bool rendering, int32_t& width, int32_t& height)
{
    width = 0;
    height = 0;
    if (rendering)
        GetRenderingExtImpl(nativeDisplay, &width, &height);
    else
        GetSystemExtImpl(nativeDisplay, &width, &height);
}

int32_t Display::get_renderWidth()
{
    int32_t width, height;
    Extent(true, width, height);
    return width;
}

int32_t Display::get_renderHeight()
{
    int32_t width, height;
    Extent(true, width, height);
    return height;
}

int32_t Display::get_nativeWidth()
{
    int32_t width, height;
    Extent(false, width, height);
    return width;
}

int32_t Display::get_nativeHeight()
{
    int32_t width, height;
    Extent(false, width, height);
    return height;
}

RenderBuffer Display::get_colorSurface()
{
    RenderBuffer color{};
    RenderBuffer depth{};
    GetRenderingBuffersImpl(nativeDisplay, &color, &depth);
    return color;
}

RenderBuffer Display::get_depthSurface()
{
    RenderBuffer color{};
    RenderBuffer depth{};
    GetRenderingBuffersImpl(nativeDisplay, &color, &depth);
    return depth;
}

void Display::Activate()
{
    ORVEL_ICALL(void (*)(void*), "OrvelEngine.Display::ActivateDisplayImpl(System.IntPtr)")(nativeDisplay);
}

void Display::SetRenderingResolution(int32_t width, int32_t height)
{
    ORVEL_ICALL(void (*)(void*, int32_t, int32_t),
                "OrvelEngine.Display::SetRenderingResolutionImpl(System.IntPtr,System.Int32,System.Int32)")(
        nativeDisplay, width, height);
}

Ref<Display> Display::get_main()
{
    InitializeStatics();
    return _mainDisplay;
}

// The list is replaced wholesale: displays made earlier keep their handles but are no longer listed. An
// empty list keeps the previous main display (reading element 0 raises).
void Display::RecreateDisplayList(Array<void*>* handles)
{
    InitializeStatics();
    Array<void*>& list = *managed::NullCheck(handles);
    displays = Array<Display>::New(list.get_Length());
    for (int32_t i = 0; i < list.get_Length(); ++i)
        (*displays)[i] = managed::New<Display>(list[i]);
    _mainDisplay = (*displays)[0];
}

void Display::FireDisplaysUpdated()
{
    InitializeStatics();
    Ref<DisplayListChanged> callback = onDisplayListChanged;  // subscribers may change the list while it runs
    if (callback != nullptr)
        callback->Invoke();
}
} // namespace OrvelEngine
