#include "ScriptAPI/Sprite.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(Sprite, ScriptableObject, "OrvelEngine.dll", "OrvelEngine", "Sprite") {}

managed::Ref<Sprite> Sprite::Create(Texture* texture, Rect rect)
{
    managed::Ref<Sprite> sprite = ScriptableObject::CreateInstance<Sprite>();
    if (sprite != nullptr)
    {
        sprite->m_Texture = texture;
        sprite->m_TextureRect = rect;
    }
    return sprite;
}
} // namespace OrvelEngine
