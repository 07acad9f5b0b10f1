#pragma once
// An emulated mouse from the frame's touches: mouse button i is held while at least i + 1 fingers are
// down, the position is the average of the frame's touches, and mouse events go to the GUI queue.
// Runs inside the frame's touch step on the main thread.
class InputEvent;

void UpdateMouseEmulation();
void MakeMouseEvent(InputEvent& event);
void PostMouseButtonEvent(int button, bool down);
// Back to the state at process start (for tests of the first touch).
void ResetMouseEmulation();
