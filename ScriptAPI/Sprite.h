#pragma once
// OrvelEngine.Sprite in its least form: a texture and the rectangle of it, in pixels, that the sprite shows,
// made from the two. It is kept on the script side (a scriptable object gives it its engine identity); the
// engine's sprite assets and renderers are not read yet.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace OrvelEngine
{
class Sprite : public ScriptableObject
{
    ORVEL_CLASS(Sprite)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Texture, (.Private().NotSerialized()), managed::Ref<Texture>);
    ORVEL_DECLARE_FIELD_WITH(m_TextureRect, (.Private().NotSerialized()), Rect);

    // A sprite showing rect (pixels) of texture.
    ORVEL_DECLARE_STATIC_METHOD(Create, managed::Ref<Sprite>(Texture* texture, Rect rect));
    managed::Ref<Texture> get_texture() { return m_Texture; }
    ORVEL_EXPOSE(get_texture);
    Rect get_textureRect() const { return m_TextureRect; }
    ORVEL_EXPOSE(get_textureRect);
};
} // namespace OrvelEngine
