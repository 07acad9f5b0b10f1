#pragma once
// Turns one plain texture into a sprite at run time: a one-sprite collection of the whole texture, on an
// unsaved object of its own, shown by the sprite of this object. It owns that collection and its material and
// destroys them when cleared, rebuilt or destroyed; the texture stays the caller's.
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Texture.h"
#include "Toolkits/Skrimkit/Sprites/skrimBaseSprite.h"
#include "Toolkits/Skrimkit/Sprites/skrimCollectionSize.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteMeshBuilder.h"

namespace Skrimkit
{
class skrimSpriteFromTexture : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimSpriteFromTexture)
public:
    // The names given to what it makes: the object and collection prefix, and the one sprite's name.
    static constexpr const char* kGeneratedPrefix = "Texture Sprite ";
    static constexpr const char* kSpriteName = "texture";

    ORVEL_DECLARE_FIELD(sourceTexture, managed::Ref<OrvelEngine::Texture>);
    ORVEL_DECLARE_FIELD(sizeSettings, managed::Ref<skrimCollectionSize>);
    ORVEL_DECLARE_FIELD(anchor, skrimSpriteAnchor);
    ORVEL_DECLARE_FIELD_WITH(generatedCollection, (.NotSerialized().Private()), managed::Ref<skrimSpriteCollectionData>);
    ORVEL_DECLARE_FIELD_WITH(cachedSprite, (.NotSerialized().Private()), managed::Ref<skrimBaseSprite>);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_Sprite, managed::Ref<skrimBaseSprite>());
    ORVEL_DECLARE_METHOD(get_HasCollection, bool());
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    ORVEL_DECLARE_METHOD(Create, void(skrimCollectionSize* size, OrvelEngine::Texture* texture, skrimSpriteAnchor anchorPoint));
    ORVEL_DECLARE_METHOD(Clear, void());
    ORVEL_DECLARE_METHOD(ForceBuild, void());

private:
    void DestroyGenerated();
};
} // namespace Skrimkit
