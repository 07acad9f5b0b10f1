#pragma once
// The host's camera capture as the engine's webcam textures reach it: the host layer fills these slots at
// start-up; an empty slot is skipped (no devices, no controller, size 0, no copy).
#include <cstdint>

struct CameraCaptureSlots
{
    // Calls back once per video device with its name and whether it faces the front.
    void (*enumerateDevices)(void (*callback)(void* context, const char* name, int frontFacing), void* context);
    // A controller for the device at the index, the requested size and frame rate, or null.
    void* (*start)(int deviceIndex, int width, int height, int fps, void* userData);
    void (*play)(void* controller);
    void (*pause)(void* controller);
    // Stops the capture and releases the controller.
    void (*stop)(void* controller);
    void (*frameSize)(const void* controller, int* width, int* height);
    // The latest frame into memory of width * height * 4 bytes, last row first; false without such a frame.
    bool (*readToMemory)(const void* controller, void* destination, int width, int height);
    int (*rotationDegrees)(const void* controller);
    bool (*isFlipped)(const void* controller);
    bool (*textureCacheSupported)();
};
CameraCaptureSlots& GetCameraCaptureSlots();
