#pragma once
// The host's motion and game-controller entries into the engine: accelerometer samples, the frame's
// motion values, joystick axes and joystick-button keys.
#include <cstdint>

// Any thread (the accelerometer's queue).
void HostPushAccelerometer(float x, float y, float z, double timestamp);
// The frame's motion values (main thread).
void HostSetGyroRotationRate(float x, float y, float z);
void HostSetGyroRotationRateUnbiased(float x, float y, float z);
void HostSetGravity(float x, float y, float z);
void HostSetUserAcceleration(float x, float y, float z);
void HostSetAttitude(float x, float y, float z, float w);

// Joystick positions and keys of the input manager; nothing without one.
void HostSetJoystickAxis(int32_t joystick, int32_t axis, float value);
void HostSetJoystickButton(int32_t keyCode, bool down);
// A keyboard key of the input manager, and the text it adds to the frame's input string.
void HostSetKey(int32_t keyCode, bool down);
void HostAppendInputString(const char* utf8);
// The key code of a key name; 0 for an unknown name.
int32_t HostKeyCodeFromName(const char* name);
