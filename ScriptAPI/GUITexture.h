#pragma once
// OrvelEngine.GUITexture: a picture of the legacy screen GUI, its tint, texture and pixel inset.
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/GUIElement.h"
#include "ScriptAPI/Texture.h"

namespace OrvelEngine
{
class GUITexture : public GUIElement
{
    ORVEL_CLASS(GUITexture)
public:
    Color get_color();
    ORVEL_EXPOSE(get_color);
    void set_color(Color value);
    ORVEL_EXPOSE(set_color);
    managed::Ref<Texture> get_texture();
    ORVEL_EXPOSE(get_texture);
    // Null (or a destroyed texture) clears it.
    void set_texture(Texture* value);
    ORVEL_EXPOSE(set_texture);
    Rect get_pixelInset();
    ORVEL_EXPOSE(get_pixelInset);
    void set_pixelInset(Rect value);
    ORVEL_EXPOSE(set_pixelInset);
};
} // namespace OrvelEngine
