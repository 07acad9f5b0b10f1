#include "Runtime/Platform/ScreenManager.h"

#include "Platform/Host/PlatformQueries.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Platform/DeviceInfo.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Utilities/Log.h"

#include <utility>

namespace
{
ScreenManager* s_ScreenManager = nullptr;
ScreenValues s_Values = {};
AttemptRotationCallback s_AttemptRotation = nullptr;
ScreenSizeChangedCallback s_ScreenSizeChanged = nullptr;

bool IsPortraitOrientation(int32_t orientation) { return orientation == kPortrait || orientation == kPortraitUpsideDown; }
bool IsLandscapeOrientation(int32_t orientation) { return orientation == kLandscapeLeft || orientation == kLandscapeRight; }

// Swaps the requested rendering size when its shape disagrees with the orientation.
void FitRequestedSizeToOrientation(int32_t orientation)
{
    int32_t& width = s_Values.requestedRenderingWidth;
    int32_t& height = s_Values.requestedRenderingHeight;
    if (width <= 0 || height <= 0)
        return;
    if ((IsPortraitOrientation(orientation) && width > height) || (IsLandscapeOrientation(orientation) && width < height))
        std::swap(width, height);
}
} // namespace

void ScreenManager::RequestResolution(int32_t width, int32_t height, bool fullscreen, int32_t refreshRate)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFullscreen = fullscreen ? 1 : 0;
    m_RequestedRefreshRate = refreshRate;
}

void ScreenManager::RequestCurrentResolution()
{
    const ScreenResolution current = GetCurrentResolution();
    RequestResolution(m_RequestedWidth != -1 ? m_RequestedWidth : current.width,
                      m_RequestedHeight != -1 ? m_RequestedHeight : current.height,
                      m_RequestedFullscreen != -1 ? m_RequestedFullscreen != 0 : IsFullscreen(),
                      m_RequestedRefreshRate != -1 ? m_RequestedRefreshRate : current.refreshRate);
}

bool ScreenManager::ApplyPendingRequests()
{
    if (m_RequestedWidth > 0 && m_RequestedHeight > 0)
    {
        SetResolutionImmediate(m_RequestedWidth, m_RequestedHeight, m_RequestedFullscreen == 1, m_RequestedRefreshRate);
        m_RequestedWidth = m_RequestedHeight = m_RequestedFullscreen = m_RequestedRefreshRate = -1;
        return true;
    }
    if (m_RequestedFullscreen != -1)
    {
        SetFullscreen(m_RequestedFullscreen != 0);
        m_RequestedFullscreen = -1;
        return true;
    }
    return false;
}

bool ScreenManager::SetResolutionImmediate(int32_t, int32_t, bool, int32_t) { return false; }

ScreenResolution ScreenManager::GetCurrentResolution() const { return {GetWidth(), GetHeight(), 0}; }

void ScreenManager::SetCursorInsideWindow(bool inside)
{
    m_CursorInsideWindow = inside;
    SetShowCursor(GetShowCursor());
}

void ScreenManager::SetSize(float width, float height)
{
    m_Width = static_cast<int32_t>(width + 0.5f);
    m_Height = static_cast<int32_t>(height + 0.5f);
}

void ScreenManager::SetAllowedOrientation(int32_t bit, bool enabled)
{
    if (enabled)
        m_EnabledOrientations |= bit;
    else
        m_EnabledOrientations &= ~bit;
    if (s_AttemptRotation != nullptr)
        s_AttemptRotation();
}

void ScreenManager::SetFullscreen(bool fullscreen)
{
    if (fullscreen != IsFullscreen())
        SetResolutionImmediate(GetWidth(), GetHeight(), fullscreen, 0);
}

void ScreenManager::SetAllowCursorLock(bool allow)
{
    m_AllowCursorLock = allow;
    if (!allow)
        SetLockCursor(false);
}

void ScreenManager::InitAllowedOrientations()
{
    PlayerSettings* settings = FindPlayerSettings();
    if (settings == nullptr)
        return;
    SetAllowedOrientation(1, settings->IsOrientationAllowed(0));
    SetAllowedOrientation(2, settings->IsOrientationAllowed(1));
    SetAllowedOrientation(8, settings->IsOrientationAllowed(2));
    SetAllowedOrientation(4, settings->IsOrientationAllowed(3));
}

void ScreenManager::SetOrientationFromDefault(int32_t settingValue)
{
    static const int32_t kOrientations[] = {kPortrait, kPortraitUpsideDown, kLandscapeRight, kLandscapeLeft};
    if (settingValue >= 0 && settingValue < 4)
        SetRequestedOrientation(kOrientations[settingValue]);
}

void ScreenManagerIPhone::RequestResolution(int32_t width, int32_t height, bool fullscreen, int32_t refreshRate)
{
    ScreenManager::RequestResolution(width, height, fullscreen, refreshRate);
    s_Values.requestedRenderingWidth = width;
    s_Values.requestedRenderingHeight = height;
    if (width > 0 && height > 0)
    {
        const int32_t orientation =
            s_Values.requestedOrientation == kAutoRotation ? s_Values.contentOrientation : s_Values.requestedOrientation;
        FitRequestedSizeToOrientation(orientation);
    }
}

ScreenResolution ScreenManagerIPhone::GetCurrentResolution() const
{
    return {s_Values.screenWidth, s_Values.screenHeight, 60};
}

int32_t ScreenManagerIPhone::GetSleepTimeout() const { return IsIdleTimerEnabled() ? 15 : -1; }
void ScreenManagerIPhone::SetSleepTimeout(int32_t timeout) { SetIdleTimerEnabled(timeout != -1); }
int32_t ScreenManagerIPhone::GetWidth() const { return s_Values.screenWidth; }
int32_t ScreenManagerIPhone::GetHeight() const { return s_Values.screenHeight; }
float ScreenManagerIPhone::GetDPI() const { return GetDeviceDPI(); }

void ScreenManagerIPhone::SetRequestedOrientation(int32_t orientation)
{
    ScreenManager::SetRequestedOrientation(orientation);
    s_Values.requestedOrientation = orientation;
    FitRequestedSizeToOrientation(orientation);
}

int32_t ScreenManagerIPhone::GetScreenOrientation() const { return s_Values.contentOrientation; }

void ScreenManagerIPhone::SetScreenOrientation(int32_t) { LogToConsole("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n"); }

namespace
{
// The frame applies pending resolution and full-screen requests once, at its end.
void ApplyScreenChanges()
{
    if (s_ScreenManager != nullptr)
        s_ScreenManager->ApplyPendingRequests();
}

void RequestCurrentScreenResolution()
{
    if (s_ScreenManager != nullptr)
        s_ScreenManager->RequestCurrentResolution();
}
} // namespace

void CreateScreenManager()
{
    if (s_ScreenManager == nullptr)
        s_ScreenManager = ORVEL_NEW(ScreenManagerIPhone, kMemManager)();
    GetPlayerLoopSlots().applyScreenChanges = &ApplyScreenChanges;
    GetEngineQualitySettingsSlots().requestCurrentResolution = &RequestCurrentScreenResolution;
}

void ReleaseScreenManager()
{
    ORVEL_DELETE(s_ScreenManager, kMemManager);
    s_ScreenManager = nullptr;
    if (GetPlayerLoopSlots().applyScreenChanges == &ApplyScreenChanges)
        GetPlayerLoopSlots().applyScreenChanges = nullptr;
    if (GetEngineQualitySettingsSlots().requestCurrentResolution == &RequestCurrentScreenResolution)
        GetEngineQualitySettingsSlots().requestCurrentResolution = nullptr;
}

ScreenManager& GetScreenManager() { return *s_ScreenManager; }
ScreenManager* GetScreenManagerPtr() { return s_ScreenManager; }

void SetSurfaceSize(int32_t width, int32_t height, int32_t orientation)
{
    s_Values.surfaceWidth = width;
    s_Values.surfaceHeight = height;
    if (orientation == kLandscapeLeft && width < height)
        orientation = kPortraitUpsideDown;
    else if (orientation == kLandscapeRight && width < height)
        orientation = kPortrait;
    else if (orientation == kPortrait && height < width)
        orientation = kLandscapeLeft;
    else if (orientation == kPortraitUpsideDown && height < width)
        orientation = kLandscapeRight;
    s_Values.contentOrientation = orientation;
    FitRequestedSizeToOrientation(orientation);
    s_Values.screenWidth = s_Values.requestedRenderingWidth > 0 ? s_Values.requestedRenderingWidth : width;
    s_Values.screenHeight = s_Values.requestedRenderingHeight > 0 ? s_Values.requestedRenderingHeight : height;
}

void SetScreenSize(int32_t width, int32_t height)
{
    s_Values.screenWidth = width;
    s_Values.screenHeight = height;
    if (s_ScreenSizeChanged != nullptr)
        s_ScreenSizeChanged(width, height);
}

ScreenValues& GetScreenValues() { return s_Values; }
void ResetScreenValues() { s_Values = ScreenValues(); }
void SetAttemptRotationCallback(AttemptRotationCallback callback) { s_AttemptRotation = callback; }
AttemptRotationCallback GetAttemptRotationCallback() { return s_AttemptRotation; }
void SetScreenSizeChangedCallback(ScreenSizeChangedCallback callback) { s_ScreenSizeChanged = callback; }
ScreenSizeChangedCallback GetScreenSizeChangedCallback() { return s_ScreenSizeChanged; }
