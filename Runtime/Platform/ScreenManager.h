#pragma once
// The engine's one object for the screen: size, density, orientation, full screen, resolution requests,
// sleep timeout and the cursor operations of desktop platforms. ScreenManagerIPhone keeps the numbers in
// process-wide values that the host layer updates (the view's drawable size, the requested rendering size,
// the orientation). Main thread only.
#include <cstdint>
#include <vector>

enum ScreenOrientation : int32_t
{
    kOrientationUnknown = 0,
    kPortrait = 1,
    kPortraitUpsideDown = 2,
    kLandscapeLeft = 3,
    kLandscapeRight = 4,
    kAutoRotation = 5,
};

struct ScreenResolution
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 0;
};

class ScreenManager
{
public:
    ScreenManager() = default;
    virtual ~ScreenManager() = default;
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    virtual void RequestResolution(int32_t width, int32_t height, bool fullscreen, int32_t refreshRate);
    // Requests the pending resolution again, each value taken from the screen when none is pending, so that the
    // surface is remade (a quality level that changes anti-aliasing or vertical sync asks for it).
    void RequestCurrentResolution();
    // Applies a pending resolution or full-screen request; true when something was applied.
    virtual bool ApplyPendingRequests();
    virtual bool SetResolutionImmediate(int32_t width, int32_t height, bool fullscreen, int32_t refreshRate);
    virtual std::vector<ScreenResolution> GetResolutions() const { return {}; }
    virtual ScreenResolution GetCurrentResolution() const;
    virtual bool GetShowCursor() const { return true; }
    virtual void SetShowCursor(bool) {}
    virtual bool GetLockCursor() const { return false; }
    virtual void SetLockCursor(bool) {}
    virtual int32_t GetSleepTimeout() const { return -1; }
    virtual void SetSleepTimeout(int32_t) {}
    bool GetCursorInsideWindow() const { return m_CursorInsideWindow; }
    void SetCursorInsideWindow(bool inside);
    virtual int32_t GetWidth() const { return m_Width; }
    virtual int32_t GetHeight() const { return m_Height; }
    virtual float GetDPI() const { return 0.0f; }
    bool IsFullscreen() const { return m_Fullscreen; }
    virtual bool IsStereoscopic() const { return false; }
    virtual void SetRequestedOrientation(int32_t orientation) { m_RequestedOrientation = orientation; }
    int32_t GetRequestedOrientation() const { return m_RequestedOrientation; }
    virtual int32_t GetScreenOrientation() const { return m_ScreenOrientation; }
    virtual void SetScreenOrientation(int32_t orientation) { m_ScreenOrientation = orientation; }
    // Stores both rounded.
    void SetSize(float width, float height);
    // Sets or clears the orientation bit (1, 2, 4, 8) in the enabled mask and asks the view to rotate.
    void SetAllowedOrientation(int32_t bit, bool enabled);
    int32_t GetEnabledOrientations() const { return m_EnabledOrientations; }

    void SetFullscreen(bool fullscreen);
    void SetAllowCursorLock(bool allow);
    bool GetAllowCursorLock() const { return m_AllowCursorLock; }
    // The enabled orientations from the player settings' four autorotation flags.
    void InitAllowedOrientations();
    // The player setting defaultScreenOrientation: 0 portrait, 1 upside down, 2 landscape right, 3 left.
    void SetOrientationFromDefault(int32_t settingValue);

    int32_t GetRequestedWidth() const { return m_RequestedWidth; }
    int32_t GetRequestedHeight() const { return m_RequestedHeight; }
    int32_t GetRequestedFullscreen() const { return m_RequestedFullscreen; }

protected:
    int32_t m_RequestedWidth = -1;
    int32_t m_RequestedHeight = -1;
    int32_t m_RequestedFullscreen = -1;
    int32_t m_RequestedRefreshRate = -1;
    bool m_AllowCursorLock = true;
    bool m_CursorInsideWindow = false;
    bool m_Fullscreen = false;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_EnabledOrientations = 0;
    int32_t m_ScreenOrientation = kPortrait;
    int32_t m_RequestedOrientation = kOrientationUnknown;
};

class ScreenManagerIPhone : public ScreenManager
{
public:
    void RequestResolution(int32_t width, int32_t height, bool fullscreen, int32_t refreshRate) override;
    bool SetResolutionImmediate(int32_t, int32_t, bool, int32_t) override { return true; }
    ScreenResolution GetCurrentResolution() const override;
    int32_t GetSleepTimeout() const override;
    void SetSleepTimeout(int32_t timeout) override;
    int32_t GetWidth() const override;
    int32_t GetHeight() const override;
    float GetDPI() const override;
    void SetRequestedOrientation(int32_t orientation) override;
    int32_t GetScreenOrientation() const override;
    void SetScreenOrientation(int32_t orientation) override;
};

// The process's screen manager (a ScreenManagerIPhone), created at engine start-up; it fills the quality
// settings' resolution request while it exists.
void CreateScreenManager();
void ReleaseScreenManager();
ScreenManager& GetScreenManager();
ScreenManager* GetScreenManagerPtr();

// The host's side: the drawable size with the view's orientation, and the back-buffer size.
void SetSurfaceSize(int32_t width, int32_t height, int32_t orientation);
void SetScreenSize(int32_t width, int32_t height);

// The process-wide values the host layer and the engine share.
struct ScreenValues
{
    int32_t surfaceWidth;
    int32_t surfaceHeight;
    int32_t screenWidth;
    int32_t screenHeight;
    int32_t requestedRenderingWidth; // 0 or below: no request
    int32_t requestedRenderingHeight;
    int32_t contentOrientation;
    int32_t requestedOrientation;
};
ScreenValues& GetScreenValues();
void ResetScreenValues();

// The host's answer to a change of the enabled orientations (the view tries to rotate to the device's).
typedef void (*AttemptRotationCallback)();
void SetAttemptRotationCallback(AttemptRotationCallback callback);
AttemptRotationCallback GetAttemptRotationCallback();
// The render manager's window rectangle follows the screen size when set.
typedef void (*ScreenSizeChangedCallback)(int32_t width, int32_t height);
void SetScreenSizeChangedCallback(ScreenSizeChangedCallback callback);
ScreenSizeChangedCallback GetScreenSizeChangedCallback();
