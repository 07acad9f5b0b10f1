#include "Platform/Host/HostScreen.h"

#include <algorithm>
#include <mutex>

#include "Platform/Host/HostNotificationCenter.h"

namespace host
{
namespace
{
std::shared_ptr<HostScreen> MakeDefaultMainScreen()
{
    HostScreenDesc desc;
    desc.bounds = {320, 480};
    desc.scale = 2;
    return std::make_shared<HostScreen>(desc);
}

struct ScreenList
{
    std::recursive_mutex mutex;
    std::vector<std::shared_ptr<HostScreen>> screens{MakeDefaultMainScreen()};
};

ScreenList& Screens()
{
    static ScreenList list;
    return list;
}
} // namespace

HostScreen::HostScreen(const HostScreenDesc& desc) : m_Desc(desc)
{
    if (m_Desc.modes.empty())
        m_Desc.modes.push_back(HostScreenMode{{desc.bounds.width * desc.scale, desc.bounds.height * desc.scale}});
    if (m_Desc.preferredMode >= static_cast<int>(m_Desc.modes.size()))
        m_Desc.preferredMode = 0;
}

const HostScreenMode& HostScreen::GetPreferredMode() const
{
    return m_Desc.modes[m_Desc.preferredMode > 0 ? static_cast<size_t>(m_Desc.preferredMode) : 0];
}

void HostScreen::SetCurrentMode(const HostScreenMode& mode)
{
    for (size_t i = 0; i < m_Desc.modes.size(); ++i)
        if (m_Desc.modes[i].size == mode.size)
            m_CurrentMode = i;
}

std::vector<std::shared_ptr<HostScreen>> GetHostScreens()
{
    std::lock_guard<std::recursive_mutex> lock(Screens().mutex);
    return Screens().screens;
}

HostScreen* GetMainHostScreen()
{
    std::lock_guard<std::recursive_mutex> lock(Screens().mutex);
    return Screens().screens.empty() ? nullptr : Screens().screens.front().get();
}

std::shared_ptr<HostScreen> RetainHostScreen(const HostScreen* screen)
{
    std::lock_guard<std::recursive_mutex> lock(Screens().mutex);
    for (const auto& s : Screens().screens)
        if (s.get() == screen)
            return s;
    return nullptr;
}

void SetHostScreens(std::vector<std::shared_ptr<HostScreen>> screens)
{
    std::lock_guard<std::recursive_mutex> lock(Screens().mutex);
    Screens().screens = screens.empty() ? std::vector<std::shared_ptr<HostScreen>>{MakeDefaultMainScreen()}
                                        : std::move(screens);
}

void ConnectHostScreen(const std::shared_ptr<HostScreen>& screen)
{
    if (!screen)
        return;
    {
        std::lock_guard<std::recursive_mutex> lock(Screens().mutex);
        auto& list = Screens().screens;
        if (std::find(list.begin(), list.end(), screen) != list.end())
            return;
        list.push_back(screen);
    }
    HostNotificationCenter::DefaultCenter().PostNotification(kHostScreenDidConnectNotification, screen.get());
}

void DisconnectHostScreen(const HostScreen* screen)
{
    std::shared_ptr<HostScreen> keep;
    {
        std::lock_guard<std::recursive_mutex> lock(Screens().mutex);
        auto& list = Screens().screens;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.get() == screen; });
        if (it == list.end() || it == list.begin())
            return;
        keep = *it;
        list.erase(it);
    }
    HostNotificationCenter::DefaultCenter().PostNotification(kHostScreenDidDisconnectNotification, keep.get());
}
} // namespace host
