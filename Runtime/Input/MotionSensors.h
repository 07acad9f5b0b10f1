#pragma once
// The engine's motion state: the values the host reads from the motion sensors once per frame, and the
// queue of accelerometer samples of the current frame (at most 120) that the sensors' queue thread
// fills. Vectors arrive compensated for the interface orientation (the helpers below do it).
#include <cstddef>
#include <cstdint>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

struct AccelerationEvent
{
    float x, y, z;
    float deltaTime; // seconds since the previous sample; 0 for the first
};

enum
{
    kMaxAccelerationEvents = 120
};

// Appends a sample to this frame's queue (a sample of a new frame empties it first); any thread.
void QueueAccelerationEvent(float x, float y, float z, double timestamp);
// Empties the queue; the last acceleration becomes (0, 0, 0). Any thread.
void ClearAccelerationEvents();
// Empties the queue and forgets the last sample's time, so the next sample has delta time 0 (a new start).
void ResetAccelerationEvents();
size_t GetAccelerationEventCount();
bool GetAccelerationEvent(size_t index, AccelerationEvent& out);
Vector3f GetLastAcceleration();

// The values of the frame (main thread).
struct MotionValues
{
    Vector3f rotationRate;
    Vector3f rotationRateUnbiased;
    Vector3f gravity;
    Vector3f userAcceleration;
    Quaternionf attitude;
};
const MotionValues& GetMotionValues();
void SetGyroRotationRate(const Vector3f& value);
void SetGyroRotationRateUnbiased(const Vector3f& value);
void SetGravity(const Vector3f& value);
void SetUserAcceleration(const Vector3f& value);
void SetAttitude(const Quaternionf& value);

// (x, y) turned with the interface orientation (2 upside down, 3 landscape left, 4 landscape right); z kept.
Vector3f CompensateForOrientation(const Vector3f& value, int32_t orientation);
// The attitude times the orientation's quaternion (orientations 2 to 4); others leave it unchanged.
Quaternionf CompensateAttitude(const Quaternionf& attitude, int32_t orientation);
