#pragma once
// The screens the system reports: the device's own (the main screen, first in the list) and external
// screens that connect and disconnect. A screen has a size in points, a scale (and, where the system has
// it, a native scale), display modes in pixels, a preferred and a current mode and overscan compensation.
#include <memory>
#include <vector>

namespace host
{
struct HostSize
{
    double width = 0;
    double height = 0;
    bool operator==(const HostSize&) const = default;
};

struct HostScreenMode
{
    HostSize size; // pixels
};

struct HostScreenDesc
{
    HostSize bounds;                   // points
    double scale = 1;
    double nativeScale = 0;            // 0: the screen does not answer nativeScale
    std::vector<HostScreenMode> modes; // empty: one mode of bounds x scale
    int preferredMode = 0;             // index into modes; -1: the screen does not answer preferredMode
    bool hasOverscanCompensation = true;
};

class HostScreen
{
public:
    explicit HostScreen(const HostScreenDesc& desc);

    HostSize GetBounds() const { return m_Desc.bounds; }
    double GetScale() const { return m_Desc.scale; }
    bool RespondsToNativeScale() const { return m_Desc.nativeScale > 0; }
    double GetNativeScale() const { return RespondsToNativeScale() ? m_Desc.nativeScale : m_Desc.scale; }
    const std::vector<HostScreenMode>& GetAvailableModes() const { return m_Desc.modes; }
    bool RespondsToPreferredMode() const { return m_Desc.preferredMode >= 0; }
    const HostScreenMode& GetPreferredMode() const;
    const HostScreenMode& GetCurrentMode() const { return m_Desc.modes[m_CurrentMode]; }
    // A mode of this screen becomes current; others are ignored.
    void SetCurrentMode(const HostScreenMode& mode);
    bool RespondsToOverscanCompensation() const { return m_Desc.hasOverscanCompensation; }
    int GetOverscanCompensation() const { return m_Overscan; }
    void SetOverscanCompensation(int value) { m_Overscan = value; }

private:
    HostScreenDesc m_Desc;
    size_t m_CurrentMode = 0;
    int m_Overscan = 0;
};

// The system's screen list, main screen first. Until set, one main screen of 320 x 480 points at scale 2.
std::vector<std::shared_ptr<HostScreen>> GetHostScreens();
HostScreen* GetMainHostScreen();
std::shared_ptr<HostScreen> RetainHostScreen(const HostScreen* screen);
// Replaces the list without notifications (set-up and tests); the first screen is the main screen.
void SetHostScreens(std::vector<std::shared_ptr<HostScreen>> screens);
// A screen joins the list; "UIScreenDidConnectNotification" is posted with it.
void ConnectHostScreen(const std::shared_ptr<HostScreen>& screen);
// A screen leaves the list; "UIScreenDidDisconnectNotification" is posted with it (it stays alive for the
// observers). The main screen never disconnects.
void DisconnectHostScreen(const HostScreen* screen);
} // namespace host
