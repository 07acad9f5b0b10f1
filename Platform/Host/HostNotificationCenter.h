#pragma once
// The host's notification centre: observers register a handler for a notification name (optionally for
// one sending object only); posting calls the matching handlers in registration order on the posting
// thread. A handler may add or remove observers while it runs.
#include <any>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace host
{
struct HostNotification
{
    std::string name;
    void* object = nullptr;
    // Whatever the poster attaches: a property-list dictionary, or the received object itself.
    std::any userInfo;
};

using HostNotificationHandler = std::function<void(const HostNotification&)>;

class HostNotificationCenter
{
public:
    static HostNotificationCenter& DefaultCenter();

    // object null: notifications of that name from any sender.
    void AddObserver(const void* observer, const std::string& name, HostNotificationHandler handler,
                     const void* object = nullptr);
    // Removes the observer for every name, or for one name.
    void RemoveObserver(const void* observer);
    void RemoveObserver(const void* observer, const std::string& name);
    void PostNotification(const std::string& name, void* object, std::any userInfo = {});

    size_t GetObserverCount(const std::string& name) const;

private:
    struct Observer
    {
        uint64_t id;
        const void* observer;
        std::string name;
        const void* object;
        HostNotificationHandler handler;
    };
    mutable std::recursive_mutex m_Mutex;
    std::vector<Observer> m_Observers;
    uint64_t m_NextId = 1;
};

// Names the host posts for screens.
extern const char* const kHostScreenDidConnectNotification;    // "UIScreenDidConnectNotification"
extern const char* const kHostScreenDidDisconnectNotification; // "UIScreenDidDisconnectNotification"
extern const char* const kHostDeviceOrientationDidChangeNotification; // "UIDeviceOrientationDidChangeNotification"
} // namespace host
