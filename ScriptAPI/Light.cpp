#include "ScriptAPI/Light.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(Light, Behaviour, "OrvelEngine.dll", "OrvelEngine", "Light")
{
    c.Sealed();
}

Color Light::get_color()
{
    Color value{};
    ORVEL_ICALL(void (*)(Light*, Color*), "OrvelEngine.Light::INTERNAL_get_color(OrvelEngine.Color&)")(this, &value);
    return value;
}

void Light::set_color(Color value)
{
    ORVEL_ICALL(void (*)(Light*, Color*), "OrvelEngine.Light::INTERNAL_set_color(OrvelEngine.Color&)")(this, &value);
}

void Light::set_cookie(Texture* value)
{
    ORVEL_ICALL(void (*)(Light*, Texture*), "OrvelEngine.Light::set_cookie(OrvelEngine.Texture)")(this, value);
}
} // namespace OrvelEngine
