#include "ScriptAPI/Sprite.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(Sprite, Object, "OrvelEngine.dll", "OrvelEngine", "Sprite")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(SpriteRenderer, Renderer, "OrvelEngine.dll", "OrvelEngine", "SpriteRenderer")
{
    c.Sealed();
}

Ref<Sprite> Sprite::Create(Texture* texture, Rect rect)
{
    Ref<Sprite> sprite = managed::New<Sprite>();
    Internal_Create(sprite.Get(), texture, &rect);
    return sprite;
}

void Sprite::Internal_Create(Sprite* sprite, Texture* texture, Rect* rect)
{
    ORVEL_ICALL(void (*)(Sprite*, Texture*, Rect*),
                "OrvelEngine.Sprite::Internal_Create(OrvelEngine.Sprite,OrvelEngine.Texture,OrvelEngine.Rect&)")(
        sprite, texture, rect);
}

Rect Sprite::get_rect()
{
    Rect value{};
    ORVEL_ICALL(void (*)(Sprite*, Rect*), "OrvelEngine.Sprite::INTERNAL_get_rect(OrvelEngine.Rect&)")(this, &value);
    return value;
}

float Sprite::get_pixelsPerUnit()
{
    return ORVEL_ICALL(float (*)(Sprite*), "OrvelEngine.Sprite::get_pixelsPerUnit()")(this);
}

Ref<Texture2D> Sprite::get_texture()
{
    return ORVEL_ICALL(Texture2D* (*)(Sprite*), "OrvelEngine.Sprite::get_texture()")(this);
}

Rect Sprite::get_textureRect()
{
    Rect value{};
    ORVEL_ICALL(void (*)(Sprite*, Rect*), "OrvelEngine.Sprite::INTERNAL_get_textureRect(OrvelEngine.Rect&)")(this,
                                                                                                          &value);
    return value;
}

Vector4 Sprite::get_border()
{
    Vector4 value{};
    ORVEL_ICALL(void (*)(Sprite*, Vector4*), "OrvelEngine.Sprite::INTERNAL_get_border(OrvelEngine.Vector4&)")(this,
                                                                                                            &value);
    return value;
}

Ref<Sprite> SpriteRenderer::get_sprite()
{
    return ORVEL_ICALL(Sprite* (*)(SpriteRenderer*), "OrvelEngine.SpriteRenderer::GetSprite_INTERNAL()")(this);
}

void SpriteRenderer::set_sprite(Sprite* value)
{
    ORVEL_ICALL(void (*)(SpriteRenderer*, Sprite*), "OrvelEngine.SpriteRenderer::SetSprite_INTERNAL(OrvelEngine.Sprite)")(
        this, value);
}

void SpriteRenderer::set_color(Color value)
{
    ORVEL_ICALL(void (*)(SpriteRenderer*, Color*), "OrvelEngine.SpriteRenderer::INTERNAL_set_color(OrvelEngine.Color&)")(
        this, &value);
}
} // namespace OrvelEngine
