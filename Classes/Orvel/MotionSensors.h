#pragma once
// The host's motion sensors: the accelerometer started at graphics start-up, its samples queued for the
// engine from the sensors' queue thread, and once per frame the gyroscope and device-motion values,
// all compensated for the main view's content orientation.

// Creates the queue and the motion manager when missing; a new manager starts the accelerometer at the
// player's accelerometer frequency (none at 0 or without an accelerometer).
void StartMotionSensors();
// Stops every update and releases the manager and the queue.
void StopMotionSensors();
// Reads this frame's motion values into the engine (zeros without a manager).
void UpdateMotionSensors();

// Gyroscope and device-motion updates start with the accelerometer only while this is set; the process
// entry clears it and nothing in the product sets it.
void SetStartGyroAndDeviceMotion(bool start);

namespace host
{
class MotionManager;
class OperationQueue;
} // namespace host
// The manager and queue in use; null while stopped.
host::MotionManager* GetMotionManager();
host::OperationQueue* GetMotionQueue();
