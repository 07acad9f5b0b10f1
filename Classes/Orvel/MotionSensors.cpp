#include "Classes/Orvel/MotionSensors.h"

#include <atomic>
#include <memory>

#include "Classes/Orvel/HostInputEntries.h"
#include "Classes/OrvelAppController.h"
#include "Platform/Host/HostMotion.h"
#include "Runtime/Input/InputSlots.h"
#include "Runtime/Input/MotionSensors.h"
#include "Runtime/Player/PlayerSettings.h"

namespace
{
std::unique_ptr<host::OperationQueue> s_Queue;
std::unique_ptr<host::MotionManager> s_Manager;
bool s_StartGyroAndDeviceMotion = false;
// The main view's content orientation as the main thread last published it, for the queue's thread.
std::atomic<int> s_SensorOrientation{1};

Vector3f ToVector(const host::MotionVector& v)
{
    return Vector3f(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

void PushCompensated(void (*setter)(float, float, float), const Vector3f& value, int orientation)
{
    const Vector3f v = CompensateForOrientation(value, orientation);
    setter(v.x, v.y, v.z);
}

// Runs on the queue's thread.
void HandleAccelerometerSample(const host::AccelerometerData& data)
{
    const int orientation = s_SensorOrientation.load(std::memory_order_relaxed);
    const Vector3f v = CompensateForOrientation(ToVector(data.acceleration), orientation);
    HostPushAccelerometer(v.x, v.y, v.z, data.timestamp);
}

int32_t AccelerometerFrequency()
{
    const PlayerSettings* settings = FindPlayerSettings();
    return settings != nullptr ? settings->accelerometerFrequency : 0;
}
} // namespace

void SetStartGyroAndDeviceMotion(bool start) { s_StartGyroAndDeviceMotion = start; }
host::MotionManager* GetMotionManager() { return s_Manager.get(); }
host::OperationQueue* GetMotionQueue() { return s_Queue.get(); }

void StartMotionSensors()
{
    GetInputSlots().clearAccelerationQueue = ClearAccelerationEvents;
    s_SensorOrientation.store(GetContentOrientation(), std::memory_order_relaxed);
    if (!s_Queue)
        s_Queue = std::make_unique<host::OperationQueue>();
    if (s_Manager)
        return;
    s_Manager = std::make_unique<host::MotionManager>();
    ResetAccelerationEvents();
    if (s_StartGyroAndDeviceMotion)
    {
        s_Manager->startGyroUpdates();
        s_Manager->startDeviceMotionUpdates();
    }
    const int32_t frequency = AccelerometerFrequency();
    if (s_Manager->isAccelerometerAvailable() && frequency > 0)
    {
        s_Manager->startAccelerometerUpdatesToQueue(s_Queue.get(), HandleAccelerometerSample);
        s_Manager->setAccelerometerUpdateInterval(1.0 / frequency);
    }
}

void StopMotionSensors()
{
    if (s_Manager)
    {
        s_Manager->stopGyroUpdates();
        s_Manager->stopDeviceMotionUpdates();
        s_Manager->stopAccelerometerUpdates();
    }
    s_Manager.reset();
    // Samples already queued run before the queue's thread ends.
    s_Queue.reset();
}

void UpdateMotionSensors()
{
    host::GyroData gyro;
    host::DeviceMotion motion;
    if (s_Manager)
    {
        if (std::optional<host::GyroData> reading = s_Manager->gyroData())
            gyro = *reading;
        if (std::optional<host::DeviceMotion> reading = s_Manager->deviceMotion())
            motion = *reading;
    }
    const int orientation = GetContentOrientation();
    s_SensorOrientation.store(orientation, std::memory_order_relaxed);
    PushCompensated(HostSetGyroRotationRate, ToVector(gyro.rotationRate), orientation);
    PushCompensated(HostSetGyroRotationRateUnbiased, ToVector(motion.rotationRate), orientation);
    PushCompensated(HostSetUserAcceleration, ToVector(motion.userAcceleration), orientation);
    PushCompensated(HostSetGravity, ToVector(motion.gravity), orientation);
    const Quaternionf read(static_cast<float>(motion.quaternion[0]), static_cast<float>(motion.quaternion[1]),
                           static_cast<float>(motion.quaternion[2]), static_cast<float>(motion.quaternion[3]));
    // Without a manager the attitude stays as read (identity), like every other value at 0.
    const Quaternionf attitude = s_Manager ? CompensateAttitude(read, orientation) : read;
    HostSetAttitude(attitude.x, attitude.y, attitude.z, attitude.w);
}
