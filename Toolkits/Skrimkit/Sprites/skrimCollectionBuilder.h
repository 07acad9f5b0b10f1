#pragma once
// Makes a complete sprite collection at run time from one texture and rectangular regions of it: the
// collection component, a material showing the texture and one quad record per region. Regions come directly,
// as a single one, or from a line-based packer description text.
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Texture.h"
#include "Toolkits/Skrimkit/Sprites/skrimCollectionSize.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteCollectionData.h"

namespace Skrimkit
{
class skrimCollectionBuilder : public System::Object
{
    ORVEL_CLASS(skrimCollectionBuilder)
public:
    using Rect = OrvelEngine::Rect;
    using Vector2 = OrvelEngine::Vector2;
    template <typename T>
    using Array = managed::Array<T>;

    // The names chosen for what the builder makes.
    static constexpr const char* kObjectName = "Runtime Sprite Collection";
    static constexpr const char* kShaderName = "Skrimkit/Blend Vertex Color";
    static constexpr const char* kSingleSpriteName = "sprite";

    // The general form: trims and rotated may be null or empty; without a parent a new object holds it. Null,
    // with an error, when the shader is not loaded.
    ORVEL_DECLARE_STATIC_METHOD(CreateFromTexture,
                                managed::Ref<skrimSpriteCollectionData>(OrvelEngine::GameObject* parent,
                                                                        OrvelEngine::Texture* texture,
                                                                        skrimCollectionSize* size,
                                                                        Array<System::String>* names, Array<Rect>* regions,
                                                                        Array<Rect>* trims, Array<Vector2>* anchors,
                                                                        int32_t textureWidth, int32_t textureHeight,
                                                                        Array<bool>* rotated));
    ORVEL_DECLARE_STATIC_METHOD(CreateFromRegionsSized,
                                managed::Ref<skrimSpriteCollectionData>(OrvelEngine::Texture* texture,
                                                                        skrimCollectionSize* size,
                                                                        Array<System::String>* names, Array<Rect>* regions,
                                                                        Array<Rect>* trims, Array<Vector2>* anchors,
                                                                        Array<bool>* rotated, int32_t textureWidth,
                                                                        int32_t textureHeight));
    ORVEL_DECLARE_STATIC_METHOD(CreateFromRegions,
                                managed::Ref<skrimSpriteCollectionData>(OrvelEngine::Texture* texture,
                                                                        skrimCollectionSize* size,
                                                                        Array<System::String>* names, Array<Rect>* regions,
                                                                        Array<Vector2>* anchors));
    ORVEL_DECLARE_STATIC_METHOD(CreateSingle,
                                managed::Ref<skrimSpriteCollectionData>(OrvelEngine::Texture* texture,
                                                                        skrimCollectionSize* size, int32_t x, int32_t y,
                                                                        int32_t w, int32_t h, int32_t anchorX,
                                                                        int32_t anchorY));
    // Null, with an error, when the text gives no positive texture size.
    ORVEL_DECLARE_STATIC_METHOD(CreateFromPackerData,
                                managed::Ref<skrimSpriteCollectionData>(skrimCollectionSize* size, System::String* text,
                                                                        OrvelEngine::Texture* texture));
    ORVEL_DECLARE_STATIC_METHOD(BuildSpriteInfo,
                                managed::Ref<skrimSpriteInfo>(System::String* name, bool rotated, int32_t textureWidth,
                                                              int32_t textureHeight, float pixelSize, Rect region,
                                                              Rect trim, Vector2 anchor));
};
} // namespace Skrimkit
