#pragma once
// What the script Display reaches of the host's displays. The host fills the entries when it starts (the
// engine does not know the host's display objects); until then, and for any handle the host does not know,
// a display has no size, no buffers and takes no requests. Handles are the host's own display objects:
// the engine only hands them back, it never looks inside.
#include <cstddef>

struct DisplayHostEntries
{
    // Makes sure the display has a view and a surface, then its size in pixels (0 x 0 for an unknown one).
    void (*DisplayGetSurfaceSize)(void* display, int* width, int* height);
    // The same, then the surface's colour and depth buffers (null for an unknown display).
    void (*DisplayGetRenderingBuffers)(void* display, void** color, void** depth);
    // The main display requests a new resolution of the screen; another display renders at that size.
    void (*DisplaySetRenderingResolution)(void* display, int width, int height);
};

DisplayHostEntries& GetDisplayHostEntries();

// The host rebuilt its display list: Display.RecreateDisplayList gets these handles, in order. A list given
// before the scripts can take it waits and goes to them at the next delivery of host notifications.
void RecreateScriptDisplayList(void* const* handles, size_t count);
// Hands a waiting list to the scripts once they can take it (the host-notification delivery runs it).
void DeliverPendingScriptDisplayList();
