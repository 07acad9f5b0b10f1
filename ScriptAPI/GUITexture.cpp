#include "ScriptAPI/GUITexture.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(GUITexture, GUIElement, "OrvelEngine.dll", "OrvelEngine", "GUITexture")
{
    c.Sealed();
}

Color GUITexture::get_color()
{
    Color value{};
    ORVEL_ICALL(void (*)(GUITexture*, Color*), "OrvelEngine.GUITexture::INTERNAL_get_color(OrvelEngine.Color&)")(this,
                                                                                                               &value);
    return value;
}

void GUITexture::set_color(Color value)
{
    ORVEL_ICALL(void (*)(GUITexture*, Color*), "OrvelEngine.GUITexture::INTERNAL_set_color(OrvelEngine.Color&)")(this,
                                                                                                               &value);
}

managed::Ref<Texture> GUITexture::get_texture()
{
    return ORVEL_ICALL(Texture* (*)(GUITexture*), "OrvelEngine.GUITexture::get_texture()")(this);
}

void GUITexture::set_texture(Texture* value)
{
    ORVEL_ICALL(void (*)(GUITexture*, Texture*), "OrvelEngine.GUITexture::set_texture(OrvelEngine.Texture)")(this,
                                                                                                           value);
}

Rect GUITexture::get_pixelInset()
{
    Rect value{};
    ORVEL_ICALL(void (*)(GUITexture*, Rect*), "OrvelEngine.GUITexture::INTERNAL_get_pixelInset(OrvelEngine.Rect&)")(
        this, &value);
    return value;
}

void GUITexture::set_pixelInset(Rect value)
{
    ORVEL_ICALL(void (*)(GUITexture*, Rect*), "OrvelEngine.GUITexture::INTERNAL_set_pixelInset(OrvelEngine.Rect&)")(
        this, &value);
}
} // namespace OrvelEngine
