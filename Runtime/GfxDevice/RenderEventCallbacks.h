#pragma once
// Native render-event callbacks of plug-ins, run by GfxDevice::RunPluginEvent on the rendering thread.

typedef void (*RenderEventCallback)(int eventId);

// Adds a callback (once); false, logged, when the list is full.
bool RegisterRenderEventCallback(RenderEventCallback callback);
void UnregisterRenderEventCallback(RenderEventCallback callback);
// Calls every registered callback with the event id, in registration order.
void RunRenderEventCallbacks(int eventId);
