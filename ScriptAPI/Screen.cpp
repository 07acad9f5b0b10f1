#include "ScriptAPI/Screen.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_ENUM(ScreenOrientation, "OrvelEngine.dll", "OrvelEngine", "ScreenOrientation");
ORVEL_DEFINE_CLASS(Screen, System::Object, "OrvelEngine.dll", "OrvelEngine", "Screen")
{
    c.Sealed();
}

void Screen::SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate)
{
    ORVEL_ICALL(void (*)(int32_t, int32_t, bool, int32_t),
                "OrvelEngine.Screen::SetResolution(System.Int32,System.Int32,System.Boolean,System.Int32)")(
        width, height, fullscreen, preferredRefreshRate);
}

int32_t Screen::get_width()
{
    return ORVEL_ICALL(int32_t (*)(), "OrvelEngine.Screen::get_width()")();
}

int32_t Screen::get_height()
{
    return ORVEL_ICALL(int32_t (*)(), "OrvelEngine.Screen::get_height()")();
}

float Screen::get_dpi()
{
    return ORVEL_ICALL(float (*)(), "OrvelEngine.Screen::get_dpi()")();
}

ScreenOrientation Screen::get_orientation()
{
    return static_cast<ScreenOrientation>(ORVEL_ICALL(int32_t (*)(), "OrvelEngine.Screen::get_orientation()")());
}

void Screen::set_sleepTimeout(int32_t value)
{
    ORVEL_ICALL(void (*)(int32_t), "OrvelEngine.Screen::set_sleepTimeout(System.Int32)")(value);
}
} // namespace OrvelEngine
