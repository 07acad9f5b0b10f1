#pragma once
// Creates the render manager and connects it to the frame (the player loop's camera passes and renderer
// update, the level integration), the screen size and the render-loop seam of the device layer; and undoes it.
void ConnectRenderManager();
void DisconnectRenderManager();

// Both camera passes of a frame, texture cameras first (screen shots).
void RenderAllCameraPasses();
// The on-screen pass alone: a host that drives the frame's camera step itself calls it from there.
void RenderOnScreenCameraPass();
