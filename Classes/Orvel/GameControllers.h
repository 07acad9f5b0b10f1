#pragma once
// Game controllers: the framework's controller class found once, every controller polled at the end of
// each frame's touch step into joystick axes and joystick-button keys (joystick i + 1 for the i-th
// controller), and a pause press seen as button 0 held for one frame (controllers 1 to 4 only).
#include <cstdint>

// Only the first call looks for the controller class; later calls do nothing.
void InitGameControllers();
void UpdateGameControllers();
// Sets the key "joystick <j> button <b>"; "joystick button <b>" is held while any joystick holds b (a press
// sets it at once, the release comes at the end of UpdateGameControllers, after every controller).
void SetJoystickButton(int32_t joystick, int32_t button, bool down);
// Forgets the controller class and the latches, so the next InitGameControllers looks again.
void ShutdownGameControllers();
