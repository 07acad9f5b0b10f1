// The native bodies behind the script-side Screen and Gizmos. Screen calls go to the screen manager;
// resolution requests are stored there and take effect when the host next recreates its surface. The
// player draws no gizmos: those calls return at once. Before the screen manager exists (or in a program that
// never makes one) the queries answer zero and the requests are dropped.
#include <cstdint>

#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Platform/ScreenManager.h"

namespace
{
void Screen_SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->RequestResolution(width, height, fullscreen, preferredRefreshRate);
}

int32_t Screen_Get_Width()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetWidth() : 0;
}

int32_t Screen_Get_Height()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetHeight() : 0;
}

float Screen_Get_Dpi()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetDPI() : 0.0f;
}

int32_t Screen_Get_Orientation()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetScreenOrientation() : 0;
}

void Screen_Set_SleepTimeout(int32_t timeout)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetSleepTimeout(timeout);
}

void Gizmos_DrawLine(const Vector3f*, const Vector3f*) {}
void Gizmos_DrawSphere(const Vector3f*, float) {}
void Gizmos_DrawCube(const Vector3f*, const Vector3f*) {}
void Gizmos_Set_Color(const ColorRGBAf*) {}
void Gizmos_Set_Matrix(const Matrix4x4f*) {}

void RegisterScreenBindings()
{
    RegisterInternalCall("OrvelEngine.Screen::SetResolution", &Screen_SetResolution);
    RegisterInternalCall("OrvelEngine.Screen::get_width", &Screen_Get_Width);
    RegisterInternalCall("OrvelEngine.Screen::get_height", &Screen_Get_Height);
    RegisterInternalCall("OrvelEngine.Screen::get_dpi", &Screen_Get_Dpi);
    RegisterInternalCall("OrvelEngine.Screen::get_orientation", &Screen_Get_Orientation);
    RegisterInternalCall("OrvelEngine.Screen::set_sleepTimeout", &Screen_Set_SleepTimeout);
    RegisterInternalCall("OrvelEngine.Gizmos::INTERNAL_CALL_DrawLine", &Gizmos_DrawLine);
    RegisterInternalCall("OrvelEngine.Gizmos::INTERNAL_CALL_DrawWireSphere", &Gizmos_DrawSphere);
    RegisterInternalCall("OrvelEngine.Gizmos::INTERNAL_CALL_DrawSphere", &Gizmos_DrawSphere);
    RegisterInternalCall("OrvelEngine.Gizmos::INTERNAL_CALL_DrawWireCube", &Gizmos_DrawCube);
    RegisterInternalCall("OrvelEngine.Gizmos::INTERNAL_CALL_DrawCube", &Gizmos_DrawCube);
    RegisterInternalCall("OrvelEngine.Gizmos::INTERNAL_set_color", &Gizmos_Set_Color);
    RegisterInternalCall("OrvelEngine.Gizmos::INTERNAL_set_matrix", &Gizmos_Set_Matrix);
}

const bool s_ScreenBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterScreenBindings);
    return true;
}();
} // namespace
