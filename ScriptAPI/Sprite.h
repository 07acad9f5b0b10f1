#pragma once
// OrvelEngine.Sprite: the script face of a sprite asset, a rectangle of a texture with its border and scale.
// OrvelEngine.SpriteRenderer draws one, tinted.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Texture2D.h"

namespace OrvelEngine
{
class Sprite : public Object
{
    ORVEL_CLASS(Sprite)
public:
    // A new rectangle-packed sprite showing rect (pixels) of texture, for sprites that scripts make themselves.
    static managed::Ref<Sprite> Create(Texture* texture, Rect rect);
    ORVEL_EXPOSE(Create);
    static void Internal_Create(Sprite* sprite, Texture* texture, Rect* rect);
    ORVEL_EXPOSE(Internal_Create);

    // The rectangle of the source texture, in pixels.
    Rect get_rect();
    ORVEL_EXPOSE(get_rect);
    float get_pixelsPerUnit();
    ORVEL_EXPOSE(get_pixelsPerUnit);
    managed::Ref<Texture2D> get_texture();
    ORVEL_EXPOSE(get_texture);
    // The part of the (atlas) texture that holds the sprite; a tightly packed sprite raises OrvelException.
    Rect get_textureRect();
    ORVEL_EXPOSE(get_textureRect);
    // Left, bottom, right, top, in pixels.
    Vector4 get_border();
    ORVEL_EXPOSE(get_border);
};

class SpriteRenderer : public Renderer
{
    ORVEL_CLASS(SpriteRenderer)
public:
    managed::Ref<Sprite> get_sprite();
    ORVEL_EXPOSE(get_sprite);
    // The same sprite again rebuilds nothing; a destroyed one is kept by its id and draws nothing.
    void set_sprite(Sprite* value);
    ORVEL_EXPOSE(set_sprite);
    // Only stored: it shows from the next draw on.
    void set_color(Color value);
    ORVEL_EXPOSE(set_color);
};
} // namespace OrvelEngine
