#pragma once
// OrvelEngine.Screen: the screen's size, density and orientation, resolution requests (taking effect when
// the host next recreates its surface) and the idle timer.
#include <cstdint>

#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
enum class ScreenOrientation : int32_t
{
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};
ORVEL_DECLARE_ENUM(ScreenOrientation);

class Screen : public System::Object
{
    ORVEL_CLASS(Screen)
public:
    static void SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate);
    ORVEL_EXPOSE_AS(SetResolution, void (*)(int32_t, int32_t, bool, int32_t));
    static void SetResolution(int32_t width, int32_t height, bool fullscreen)
    {
        SetResolution(width, height, fullscreen, 0);
    }
    ORVEL_EXPOSE_AS(SetResolution, void (*)(int32_t, int32_t, bool));
    static int32_t get_width();
    ORVEL_EXPOSE(get_width);
    static int32_t get_height();
    ORVEL_EXPOSE(get_height);
    static float get_dpi();
    ORVEL_EXPOSE(get_dpi);
    static ScreenOrientation get_orientation();
    ORVEL_EXPOSE(get_orientation);
    // -1 keeps the device awake while the game runs; any other value lets it sleep again.
    static void set_sleepTimeout(int32_t value);
    ORVEL_EXPOSE(set_sleepTimeout);
};
} // namespace OrvelEngine
