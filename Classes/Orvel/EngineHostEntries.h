#pragma once
// The engine's side of the host entries the views and displays call: the OpenGL ES device wraps the
// display's buffers as its surfaces and back buffer, the view's size and orientation reach the screen
// manager, and the player settings answer the buffer, rotation and anti-aliasing questions. The player
// installs them at launch; tests may install them the same way or keep the stand-ins.

// Replaces the entries of GetHostEntries() with the engine's (the Metal entries keep their stand-ins: this
// machine has no Metal device); the display list goes to the scripts, whose displays reach the display
// manager.
void InstallEngineHostEntries();

// The OpenGL ES device draws in the main display's context, current without a surface of its own: the
// display's framebuffers (installed as the back buffer) are where its frames go.
void InstallEngineGLESContextHooks();
