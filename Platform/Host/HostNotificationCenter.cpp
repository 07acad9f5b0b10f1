#include "Platform/Host/HostNotificationCenter.h"

#include <algorithm>

namespace host
{
const char* const kHostScreenDidConnectNotification = "UIScreenDidConnectNotification";
const char* const kHostScreenDidDisconnectNotification = "UIScreenDidDisconnectNotification";
const char* const kHostDeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";

HostNotificationCenter& HostNotificationCenter::DefaultCenter()
{
    static HostNotificationCenter center;
    return center;
}

void HostNotificationCenter::AddObserver(const void* observer, const std::string& name,
                                         HostNotificationHandler handler, const void* object)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    m_Observers.push_back(Observer{m_NextId++, observer, name, object, std::move(handler)});
}

void HostNotificationCenter::RemoveObserver(const void* observer)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    std::erase_if(m_Observers, [&](const Observer& o) { return o.observer == observer; });
}

void HostNotificationCenter::RemoveObserver(const void* observer, const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    std::erase_if(m_Observers, [&](const Observer& o) { return o.observer == observer && o.name == name; });
}

void HostNotificationCenter::PostNotification(const std::string& name, void* object, std::any userInfo)
{
    // Handlers run outside the list: take the matching ids first and look each up again before calling, so
    // an observer removed by an earlier handler is not called.
    std::vector<uint64_t> ids;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        for (const Observer& o : m_Observers)
            if (o.name == name && (o.object == nullptr || o.object == object))
                ids.push_back(o.id);
    }
    const HostNotification notification{name, object, std::move(userInfo)};
    for (uint64_t id : ids)
    {
        HostNotificationHandler handler;
        {
            std::lock_guard<std::recursive_mutex> lock(m_Mutex);
            auto it = std::find_if(m_Observers.begin(), m_Observers.end(), [&](const Observer& o) { return o.id == id; });
            if (it == m_Observers.end())
                continue;
            handler = it->handler;
        }
        handler(notification);
    }
}

size_t HostNotificationCenter::GetObserverCount(const std::string& name) const
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    return static_cast<size_t>(std::count_if(m_Observers.begin(), m_Observers.end(),
                                             [&](const Observer& o) { return o.name == name; }));
}
} // namespace host
