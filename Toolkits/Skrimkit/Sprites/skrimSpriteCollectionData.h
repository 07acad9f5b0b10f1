#pragma once
// A sprite collection: atlas textures, the materials that draw them and one record per sprite. A
// collection may only list per-platform variants; `Active` resolves the one to draw with, once, and
// initialises its materials and decoded textures once.
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Managed/Array.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/TextAsset.h"
#include "ScriptAPI/Texture2D.h"
#include "Toolkits/Skrimkit/Sprites/skrimCollectionSize.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteInfo.h"

namespace Skrimkit
{
class skrimSpriteCollectionData : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimSpriteCollectionData)
public:
    using NameLookup = System::Collections::Generic::Dictionary<System::String, int32_t>;

    ORVEL_DECLARE_FIELD(formatVersion, int32_t);
    ORVEL_DECLARE_FIELD(materialIdsResolved, bool);
    ORVEL_DECLARE_FIELD(instanceMaterials, bool);
    ORVEL_DECLARE_FIELD(sprites, managed::Ref<managed::Array<skrimSpriteInfo>>);
    ORVEL_DECLARE_FIELD_WITH(nameLookup, (.NotSerialized()), managed::Ref<NameLookup>);
    ORVEL_DECLARE_FIELD(premultipliedAlpha, bool);
    ORVEL_DECLARE_FIELD(material, managed::Ref<OrvelEngine::Material>);
    ORVEL_DECLARE_FIELD(materials, managed::Ref<managed::Array<OrvelEngine::Material>>);
    ORVEL_DECLARE_FIELD_WITH(materialCopies, (.NotSerialized()), managed::Ref<managed::Array<OrvelEngine::Material>>);
    ORVEL_DECLARE_FIELD_WITH(textureCopies, (.NotSerialized()), managed::Ref<managed::Array<OrvelEngine::Texture2D>>);
    ORVEL_DECLARE_FIELD(textures, managed::Ref<managed::Array<OrvelEngine::Texture>>);
    ORVEL_DECLARE_FIELD(pngTextures, managed::Ref<managed::Array<OrvelEngine::TextAsset>>);
    ORVEL_DECLARE_FIELD(pngTextureIndex, managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD(textureFilterMode, int32_t);
    ORVEL_DECLARE_FIELD(textureMipMaps, bool);
    // Build metadata, kept as stored and never read at run time.
    ORVEL_DECLARE_FIELD(sourceAssetName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(collectionName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(invOrthoSize, float);
    ORVEL_DECLARE_FIELD(halfTargetHeight, float);
    ORVEL_DECLARE_FIELD(buildKey, int32_t);
    ORVEL_DECLARE_FIELD(buildNote, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(loadable, bool);
    ORVEL_DECLARE_FIELD(hasPlatformData, bool);
    ORVEL_DECLARE_FIELD(platformNames, managed::Ref<managed::Array<System::String>>);
    ORVEL_DECLARE_FIELD(platformCollectionIds, managed::Ref<managed::Array<System::String>>);
    ORVEL_DECLARE_FIELD_WITH(platformCollection, (.NotSerialized()), managed::Ref<skrimSpriteCollectionData>);
    ORVEL_DECLARE_FIELD(ownsAssets, bool);
    // Set once an unloadable variant was reported, so that it is reported once.
    ORVEL_DECLARE_FIELD_WITH(missingVariantLogged, (.NotSerialized().Private()), bool);

    void Ctor();

    // The collection to draw with, resolved and initialised on first use; null when a listed variant
    // cannot be loaded (logged once).
    ORVEL_DECLARE_METHOD(get_Active, managed::Ref<skrimSpriteCollectionData>());
    ORVEL_DECLARE_METHOD(get_Count, int32_t());
    int32_t FindSpriteId(System::String* name, int32_t defaultId);
    ORVEL_EXPOSE_AS(FindSpriteId, int32_t (skrimSpriteCollectionData::*)(System::String*, int32_t));
    int32_t FindSpriteId(System::String* name) { return FindSpriteId(name, 0); }
    ORVEL_EXPOSE_AS(FindSpriteId, int32_t (skrimSpriteCollectionData::*)(System::String*));
    ORVEL_DECLARE_METHOD(GetSpriteInfo, managed::Ref<skrimSpriteInfo>(System::String* name));
    ORVEL_DECLARE_METHOD(IsValidSpriteId, bool(int32_t id));
    ORVEL_DECLARE_METHOD(get_FirstValidSprite, managed::Ref<skrimSpriteInfo>());
    ORVEL_DECLARE_METHOD(get_FirstValidSpriteId, int32_t());
    ORVEL_DECLARE_METHOD(ResolveMaterialIds, void());
    ORVEL_DECLARE_METHOD(Init, void());
    ORVEL_DECLARE_METHOD(ReleasePlatformData, void());
    ORVEL_DECLARE_METHOD(DestroyTextureCopies, void());
    ORVEL_DECLARE_METHOD(UnloadTextures, void());
    ORVEL_DECLARE_METHOD(get_ownsAssets, bool());
    ORVEL_DECLARE_METHOD(set_ownsAssets, void(bool value));
    ORVEL_DECLARE_METHOD(OnDestroy, void());

    // Collections made at run time (on a new game object each), through the collection builder.
    ORVEL_DECLARE_STATIC_METHOD(CreateFromTexture,
                                managed::Ref<skrimSpriteCollectionData>(OrvelEngine::Texture* texture, skrimCollectionSize* size,
                                                                        managed::Array<System::String>* names,
                                                                        managed::Array<OrvelEngine::Rect>* regions,
                                                                        managed::Array<OrvelEngine::Vector2>* anchors));
    ORVEL_DECLARE_STATIC_METHOD(CreateFromPackerData,
                                managed::Ref<skrimSpriteCollectionData>(skrimCollectionSize* size, System::String* text,
                                                                        OrvelEngine::Texture* texture));

private:
    void DecodePngTextures();
    void BuildNameLookup();
};

// Class-wide hooks around initialisation and release; nothing fills them in this system.
class skrimCollectionHooks : public System::Object
{
    ORVEL_CLASS(skrimCollectionHooks)
public:
    ORVEL_DECLARE_STATIC_METHOD(AfterInit, void(skrimSpriteCollectionData* collection));
    ORVEL_DECLARE_STATIC_METHOD(BeforeRelease, void(skrimSpriteCollectionData* collection));
};
} // namespace Skrimkit
