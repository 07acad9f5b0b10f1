#pragma once
// The "Sprite Kinds" level's report. On start it makes the run-time sprites: one from a generated 64 x 32 texture
// (red left half, teal right half), the stored sprite-from-texture component's over a yellow 32 x 32 texture, and
// "Packer Star" from a collection built from the level's packer text and sheet. Two frames later it casts a ray
// at the sliced panel and queries a 2D point over the tiled floor, then logs the fin marker's position on the
// fish's first two animation frames.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/TextAsset.h"
#include "Toolkits/Skrimkit/Sprites/skrimSlicedSprite.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteFromTexture.h"
#include "Toolkits/Skrimkit/Sprites/skrimTiledSprite.h"

class SampleSpriteKindsReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleSpriteKindsReport)
public:
    ORVEL_DECLARE_FIELD(panel, managed::Ref<Skrimkit::skrimSlicedSprite>);
    ORVEL_DECLARE_FIELD(floor, managed::Ref<Skrimkit::skrimTiledSprite>);
    ORVEL_DECLARE_FIELD(fish, managed::Ref<Skrimkit::skrimBaseSprite>);
    ORVEL_DECLARE_FIELD(finMarker, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(textureSprite, managed::Ref<Skrimkit::skrimSpriteFromTexture>);
    ORVEL_DECLARE_FIELD(packerText, managed::Ref<OrvelEngine::TextAsset>);
    ORVEL_DECLARE_FIELD(packerSheet, managed::Ref<OrvelEngine::TextAsset>);
    ORVEL_DECLARE_FIELD_WITH(framesSeen, (.NotSerialized().Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(lastFishSprite, (.NotSerialized().Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(fishFramesLogged, (.NotSerialized().Private()), int32_t);

    void Ctor() { lastFishSprite = -1; }
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());

private:
    void MakeRunTimeSprites();
    void QueryColliders();
    void LogFishFrame();
};
