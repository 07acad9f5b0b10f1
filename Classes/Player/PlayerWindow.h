#pragma once
// The player's window mode: the frames of the main view are shown in a desktop window, the window's pointer
// becomes one finger on the engine view, its keys and text reach the on-screen keyboard, its size reaches
// the view (and so the screen manager and the orientation rules), minimising pauses the engine as a
// resignation does, and closing it quits through the engine's quit path.
#include <string>

// Opens the window (before any OpenGL ES context is made) and makes the main screen width x height points. With
// fitDisplay the window is that size scaled down to fit the display (never up): the frames are drawn scaled and
// a window point (x, y) is the screen point (x / scale, y / scale). False with outError set when it cannot be
// opened.
bool OpenPlayerWindow(int width, int height, bool fitDisplay, std::string& outError);
// Window points per screen point (1 unless the window was fitted to the display).
double PlayerWindowScale();
bool IsPlayerWindowOpen();
// Hands the window's events to the host, first pacing the turns to the screen's refresh when asked; called
// once per turn of the main run loop, paused or not.
void PumpPlayerWindowEvents(bool pace = true);
// Closes the window (after the player has shut down).
void ClosePlayerWindow();
