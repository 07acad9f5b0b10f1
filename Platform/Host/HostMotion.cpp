#include "Platform/Host/HostMotion.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace host
{
namespace
{
struct AccelerometerClient
{
    const MotionManager* manager;
    OperationQueue* queue;
    AccelerometerHandler handler;
};

struct MotionHardware
{
    std::mutex mutex;
    bool accelerometerAvailable = false;
    std::optional<GyroData> gyro;
    std::optional<DeviceMotion> deviceMotion;
    std::vector<AccelerometerClient> clients;
    int liveManagers = 0;
};

MotionHardware& Hardware()
{
    static MotionHardware* hardware = new MotionHardware();
    return *hardware;
}
} // namespace

MotionManager::MotionManager()
{
    std::lock_guard<std::mutex> lock(Hardware().mutex);
    Hardware().liveManagers++;
}

MotionManager::~MotionManager()
{
    stopAccelerometerUpdates();
    std::lock_guard<std::mutex> lock(Hardware().mutex);
    Hardware().liveManagers--;
}

bool MotionManager::isAccelerometerAvailable() const
{
    std::lock_guard<std::mutex> lock(Hardware().mutex);
    return Hardware().accelerometerAvailable;
}

void MotionManager::startAccelerometerUpdatesToQueue(OperationQueue* queue, AccelerometerHandler handler)
{
    if (queue == nullptr || !handler)
        return;
    stopAccelerometerUpdates();
    std::lock_guard<std::mutex> lock(Hardware().mutex);
    Hardware().clients.push_back({this, queue, std::move(handler)});
}

void MotionManager::setAccelerometerUpdateInterval(double seconds) { m_AccelerometerInterval = seconds; }

bool MotionManager::isAccelerometerActive() const
{
    std::lock_guard<std::mutex> lock(Hardware().mutex);
    const std::vector<AccelerometerClient>& clients = Hardware().clients;
    return std::any_of(clients.begin(), clients.end(), [this](const AccelerometerClient& c) { return c.manager == this; });
}

void MotionManager::stopAccelerometerUpdates()
{
    std::lock_guard<std::mutex> lock(Hardware().mutex);
    std::vector<AccelerometerClient>& clients = Hardware().clients;
    clients.erase(std::remove_if(clients.begin(), clients.end(),
                                 [this](const AccelerometerClient& c) { return c.manager == this; }),
                  clients.end());
}

std::optional<GyroData> MotionManager::gyroData() const
{
    std::lock_guard<std::mutex> lock(Hardware().mutex);
    return m_GyroActive ? Hardware().gyro : std::nullopt;
}

std::optional<DeviceMotion> MotionManager::deviceMotion() const
{
    std::lock_guard<std::mutex> lock(Hardware().mutex);
    return m_DeviceMotionActive ? Hardware().deviceMotion : std::nullopt;
}

void SetAccelerometerAvailable(bool available)
{
    std::lock_guard<std::mutex> lock(Hardware().mutex);
    Hardware().accelerometerAvailable = available;
}

void SetGyroReading(const std::optional<GyroData>& reading)
{
    std::lock_guard<std::mutex> lock(Hardware().mutex);
    Hardware().gyro = reading;
}

void SetDeviceMotionReading(const std::optional<DeviceMotion>& reading)
{
    std::lock_guard<std::mutex> lock(Hardware().mutex);
    Hardware().deviceMotion = reading;
}

void InjectAccelerometerSample(const AccelerometerData& sample)
{
    std::lock_guard<std::mutex> lock(Hardware().mutex);
    for (const AccelerometerClient& client : Hardware().clients)
    {
        AccelerometerHandler handler = client.handler;
        client.queue->AddOperation([handler, sample] { handler(sample); });
    }
}

int LiveMotionManagerCount()
{
    std::lock_guard<std::mutex> lock(Hardware().mutex);
    return Hardware().liveManagers;
}

int ActiveAccelerometerCount()
{
    std::lock_guard<std::mutex> lock(Hardware().mutex);
    return static_cast<int>(Hardware().clients.size());
}
} // namespace host
