#include "Runtime/Input/MotionSensors.h"

#include <vector>

#include "Runtime/Input/TouchInput.h"
#include "Runtime/Threads/Mutex.h"

namespace
{
struct AccelerationQueue
{
    Mutex mutex;
    std::vector<AccelerationEvent> events;
    Vector3f lastAcceleration;
    uint32_t frameStamp = 0;
    double lastTimestamp = -1.0;
};

AccelerationQueue& Queue()
{
    static AccelerationQueue* queue = new AccelerationQueue();
    return *queue;
}

MotionValues& Values()
{
    static MotionValues values;
    return values;
}
} // namespace

void ClearAccelerationEvents()
{
    AccelerationQueue& q = Queue();
    Mutex::AutoLock lock(q.mutex);
    q.events.clear();
    q.lastAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
}

void ResetAccelerationEvents()
{
    AccelerationQueue& q = Queue();
    Mutex::AutoLock lock(q.mutex);
    ClearAccelerationEvents();
    q.lastTimestamp = -1.0;
}

void QueueAccelerationEvent(float x, float y, float z, double timestamp)
{
    AccelerationQueue& q = Queue();
    Mutex::AutoLock lock(q.mutex);
    const uint32_t frame = GetTouchFrameCounter();
    if (q.frameStamp != frame)
        ClearAccelerationEvents();
    const float deltaTime = q.lastTimestamp > 0.0 ? static_cast<float>(timestamp - q.lastTimestamp) : 0.0f;
    if (q.events.size() < kMaxAccelerationEvents)
    {
        if (q.events.capacity() == 0)
            q.events.reserve(kMaxAccelerationEvents);
        q.events.push_back({x, y, z, deltaTime});
    }
    q.lastAcceleration = Vector3f(x, y, z);
    q.lastTimestamp = timestamp;
    q.frameStamp = frame;
}

size_t GetAccelerationEventCount()
{
    AccelerationQueue& q = Queue();
    Mutex::AutoLock lock(q.mutex);
    return q.events.size();
}

bool GetAccelerationEvent(size_t index, AccelerationEvent& out)
{
    AccelerationQueue& q = Queue();
    Mutex::AutoLock lock(q.mutex);
    if (index >= q.events.size())
        return false;
    out = q.events[index];
    return true;
}

Vector3f GetLastAcceleration()
{
    AccelerationQueue& q = Queue();
    Mutex::AutoLock lock(q.mutex);
    return q.lastAcceleration;
}

const MotionValues& GetMotionValues() { return Values(); }
void SetGyroRotationRate(const Vector3f& value) { Values().rotationRate = value; }
void SetGyroRotationRateUnbiased(const Vector3f& value) { Values().rotationRateUnbiased = value; }
void SetGravity(const Vector3f& value) { Values().gravity = value; }
void SetUserAcceleration(const Vector3f& value) { Values().userAcceleration = value; }
void SetAttitude(const Quaternionf& value) { Values().attitude = value; }

Vector3f CompensateForOrientation(const Vector3f& v, int32_t orientation)
{
    switch (orientation)
    {
    case 2: return Vector3f(-v.x, -v.y, v.z);
    case 3: return Vector3f(-v.y, v.x, v.z);
    case 4: return Vector3f(v.y, -v.x, v.z);
    default: return v;
    }
}

Quaternionf CompensateAttitude(const Quaternionf& a, int32_t orientation)
{
    const float h = 0.70710677f;
    Quaternionf q;
    switch (orientation)
    {
    case 2: q = Quaternionf(0.0f, 0.0f, 1.0f, 0.0f); break;
    case 3: q = Quaternionf(0.0f, 0.0f, h, -h); break;
    case 4: q = Quaternionf(0.0f, 0.0f, -h, -h); break;
    default: return a;
    }
    return Quaternionf(a.w * q.x + a.x * q.w + a.y * q.z - a.z * q.y, a.w * q.y - a.x * q.z + a.y * q.w + a.z * q.x,
                       a.w * q.z + a.x * q.y - a.y * q.x + a.z * q.w, a.w * q.w - a.x * q.x - a.y * q.y - a.z * q.z);
}
