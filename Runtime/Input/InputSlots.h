#pragma once
// What the input code reads from subsystems that fill these slots when they start:
//  - the screen: current width and height in pixels and the device's screen density; until the
//    screen manager sets them, a 640 x 1136 screen at 326 dots per inch is answered;
//  - the motion sensors and game controllers: clearing the acceleration queue and the per-frame
//    controller poll, called only when set.
#include <cstdint>

typedef int32_t (*InputScreenQuery)();
typedef float (*InputDensityQuery)();
typedef void (*InputSensorCallback)();

struct InputSlots
{
    InputScreenQuery getScreenWidth;
    InputScreenQuery getScreenHeight;
    InputDensityQuery getDeviceDPI;
    InputSensorCallback clearAccelerationQueue;
    InputSensorCallback pollGameControllers;
};

InputSlots& GetInputSlots();

int32_t GetInputScreenWidth();
int32_t GetInputScreenHeight();
float GetInputDeviceDPI();
