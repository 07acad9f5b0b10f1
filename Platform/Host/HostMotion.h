#pragma once
// The motion hardware of the host: an operation queue with its own thread, and a motion manager that
// starts and stops the accelerometer, gyroscope and device-motion updates. This machine has no motion
// sensors, so the hardware is described by tests (availability, readings) and samples are injected; each
// sample reaches every started accelerometer handler on its queue's thread.
#include <functional>
#include <memory>
#include <optional>

#include "Platform/Host/HostOperationQueue.h"

namespace host
{
struct MotionVector
{
    double x = 0.0, y = 0.0, z = 0.0;
};

struct AccelerometerData
{
    MotionVector acceleration;
    double timestamp = 0.0;
};

struct GyroData
{
    MotionVector rotationRate;
};

struct DeviceMotion
{
    MotionVector rotationRate;
    MotionVector userAcceleration;
    MotionVector gravity;
    double quaternion[4] = {0.0, 0.0, 0.0, 1.0}; // x, y, z, w
};

using AccelerometerHandler = std::function<void(const AccelerometerData&)>;

class MotionManager
{
public:
    MotionManager();
    ~MotionManager();
    MotionManager(const MotionManager&) = delete;
    MotionManager& operator=(const MotionManager&) = delete;

    bool isAccelerometerAvailable() const;
    // The queue must outlive the updates (stop them first).
    void startAccelerometerUpdatesToQueue(OperationQueue* queue, AccelerometerHandler handler);
    void setAccelerometerUpdateInterval(double seconds);
    double accelerometerUpdateInterval() const { return m_AccelerometerInterval; }
    bool isAccelerometerActive() const;
    void startGyroUpdates() { m_GyroActive = true; }
    void startDeviceMotionUpdates() { m_DeviceMotionActive = true; }
    void stopAccelerometerUpdates();
    void stopGyroUpdates() { m_GyroActive = false; }
    void stopDeviceMotionUpdates() { m_DeviceMotionActive = false; }
    // The latest reading while the updates run, else none.
    std::optional<GyroData> gyroData() const;
    std::optional<DeviceMotion> deviceMotion() const;

private:
    double m_AccelerometerInterval = 0.0;
    bool m_GyroActive = false;
    bool m_DeviceMotionActive = false;
};

// The hardware as tests describe it: no accelerometer and no readings by default.
void SetAccelerometerAvailable(bool available);
void SetGyroReading(const std::optional<GyroData>& reading);
void SetDeviceMotionReading(const std::optional<DeviceMotion>& reading);
// Hands the sample to every started accelerometer handler, each on its own queue.
void InjectAccelerometerSample(const AccelerometerData& sample);
// Motion managers alive now, and those whose accelerometer runs.
int LiveMotionManagerCount();
int ActiveAccelerometerCount();
} // namespace host
