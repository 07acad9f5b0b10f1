#pragma once
// OrvelEngine.Display: the displays the host reports, each by the native handle the host registered it
// under. The list starts as one display with handle 0 (not a real display: its getters answer nothing)
// until the host hands over its list; the callback runs when the host reports a change.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/RenderBuffer.h"

namespace OrvelEngine
{
class Display : public System::Object
{
    ORVEL_CLASS(Display)
public:
    using DisplayListChanged = managed::Delegate<void()>;

    ORVEL_DECLARE_FIELD_WITH(nativeDisplay, (.Private()), void*);
    ORVEL_DECLARE_STATIC_FIELD(displays, managed::Ref<managed::Array<Display>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(_mainDisplay, (.Private()), managed::Ref<Display>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(onDisplayListChanged, (.Private()), managed::Ref<DisplayListChanged>);

    void Ctor();
    ORVEL_DECLARE_CONSTRUCTOR(void(void* handle));
    // The class's static initialisation (the one-display list), run once by every static member before
    // it touches the statics; a script that reads `displays` first calls a static member.
    static void InitializeStatics();

    ORVEL_DECLARE_STATIC_METHOD(add_displayListChanged, void(DisplayListChanged* value));
    ORVEL_DECLARE_STATIC_METHOD(remove_displayListChanged, void(DisplayListChanged* value));

    int32_t get_renderWidth();
    ORVEL_EXPOSE(get_renderWidth);
    int32_t get_renderHeight();
    ORVEL_EXPOSE(get_renderHeight);
    int32_t get_nativeWidth();
    ORVEL_EXPOSE(get_nativeWidth);
    int32_t get_nativeHeight();
    ORVEL_EXPOSE(get_nativeHeight);
    RenderBuffer get_colorSurface();
    ORVEL_EXPOSE(get_colorSurface);
    RenderBuffer get_depthSurface();
    ORVEL_EXPOSE(get_depthSurface);
    void Activate();
    ORVEL_EXPOSE(Activate);
    void SetRenderingResolution(int32_t width, int32_t height);
    ORVEL_EXPOSE(SetRenderingResolution);

    ORVEL_DECLARE_STATIC_METHOD(get_main, managed::Ref<Display>());
    // Called by the engine (found by name) whenever the host rebuilds its display list.
    ORVEL_DECLARE_STATIC_METHOD(RecreateDisplayList, void(managed::Array<void*>* nativeDisplay));
    // Called by the engine (found by name) the frame after the host reported a change.
    ORVEL_DECLARE_STATIC_METHOD(FireDisplaysUpdated, void());

    void* NativeDisplay() const { return nativeDisplay; }

private:
    static void GetRenderingExtImpl(void* nativeDisplay, int32_t* width, int32_t* height);
    static void GetSystemExtImpl(void* nativeDisplay, int32_t* width, int32_t* height);
    static void GetRenderingBuffersImpl(void* nativeDisplay, RenderBuffer* color, RenderBuffer* depth);
    void Extent(bool rendering, int32_t& width, int32_t& height);
};
} // namespace OrvelEngine
