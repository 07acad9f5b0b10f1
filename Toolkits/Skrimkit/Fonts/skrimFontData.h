#pragma once
// A bitmap font built offline: one glyph per character code, kerning pairs, the line advance and the
// material holding the font texture. A font may only list per-platform variants, loaded by name on first use.
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/Skrimkit/Sprites/skrimCollectionSize.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteCollectionData.h"

namespace Skrimkit
{
class skrimFontGlyph : public System::Object
{
    ORVEL_CLASS(skrimFontGlyph)
public:
    ORVEL_DECLARE_FIELD(quadStart, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(quadEnd, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(uvStart, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(uvEnd, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(uvRotated, bool);
    ORVEL_DECLARE_FIELD(gradientUvs, managed::Ref<managed::Array<OrvelEngine::Vector2>>);
    ORVEL_DECLARE_FIELD(penAdvance, float);
    ORVEL_DECLARE_FIELD(channelIndex, int32_t);
};

class skrimFontKerningPair : public System::Object
{
    ORVEL_CLASS(skrimFontKerningPair)
public:
    ORVEL_DECLARE_FIELD(leftCode, int32_t);
    ORVEL_DECLARE_FIELD(rightCode, int32_t);
    ORVEL_DECLARE_FIELD(kerningOffset, float);
};

class skrimFontData : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimFontData)
public:
    using GlyphMap = System::Collections::Generic::Dictionary<int32_t, skrimFontGlyph>;

    ORVEL_DECLARE_FIELD(formatVersion, int32_t);
    ORVEL_DECLARE_FIELD(lineAdvance, float);
    ORVEL_DECLARE_FIELD(glyphTable, managed::Ref<managed::Array<skrimFontGlyph>>);
    ORVEL_DECLARE_FIELD(glyphMapKeys, managed::Ref<System::Collections::Generic::List<int32_t>>);
    ORVEL_DECLARE_FIELD(glyphMapValues, managed::Ref<System::Collections::Generic::List<skrimFontGlyph>>);
    ORVEL_DECLARE_FIELD(platformNames, managed::Ref<managed::Array<System::String>>);
    ORVEL_DECLARE_FIELD(platformFontNames, managed::Ref<managed::Array<System::String>>);
    ORVEL_DECLARE_FIELD_WITH(resolvedFont, (.NotSerialized()), managed::Ref<skrimFontData>);
    ORVEL_DECLARE_FIELD(hasPlatformFonts, bool);
    ORVEL_DECLARE_FIELD(buildIsManaged, bool);  // build-time only
    ORVEL_DECLARE_FIELD(instanceMaterial, bool);
    ORVEL_DECLARE_FIELD(packedChannels, bool);
    ORVEL_DECLARE_FIELD(alphaPremultiplied, bool);
    ORVEL_DECLARE_FIELD(sourceCollection, managed::Ref<skrimSpriteCollectionData>);
    ORVEL_DECLARE_FIELD_WITH(glyphMap, (.NotSerialized()), managed::Ref<GlyphMap>);
    ORVEL_DECLARE_FIELD(useGlyphMap, bool);
    ORVEL_DECLARE_FIELD(kerningPairs, managed::Ref<managed::Array<skrimFontKerningPair>>);
    ORVEL_DECLARE_FIELD(buildSource, managed::Ref<OrvelEngine::Object>);  // build-time only
    ORVEL_DECLARE_FIELD(baseMaterial, managed::Ref<OrvelEngine::Material>);
    ORVEL_DECLARE_FIELD_WITH(materialInUse, (.NotSerialized()), managed::Ref<OrvelEngine::Material>);
    ORVEL_DECLARE_FIELD(gradientTexture, managed::Ref<OrvelEngine::Object>);  // build-time only
    ORVEL_DECLARE_FIELD(hasGradients, bool);
    ORVEL_DECLARE_FIELD(gradientCount, int32_t);
    ORVEL_DECLARE_FIELD(texelScale, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(inverseBuildOrthoSize, float);
    ORVEL_DECLARE_FIELD(halfBuildHeight, float);

    void Ctor();

    ORVEL_DECLARE_METHOD(ResolvePlatformFont, managed::Ref<skrimFontData>());
    ORVEL_DECLARE_METHOD(SetupMaterial, void());
    ORVEL_DECLARE_METHOD(ResetPlatformFont, void());
    ORVEL_DECLARE_METHOD(DestroyMaterialCopy, void());
    ORVEL_DECLARE_METHOD(BuildGlyphMap, void());
    ORVEL_DECLARE_METHOD(StoreGlyphMap, void(GlyphMap* map));

    // The glyph drawn for the code: the font's own, else glyph 0. `mapped` is the code, or 0 when the font
    // lacks it. A font without glyph 0 raises as the table or map does.
    managed::Ref<skrimFontGlyph> LookupGlyph(int32_t code, int32_t& mapped);
    // The first kerning pair's offset for the two codes, else 0.
    float KerningOffset(int32_t left, int32_t right);
};

// The build record of a font; at run time only its format upgrade runs.
class skrimFont : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimFont)
public:
    static constexpr int32_t CurrentFormatVersion = 1;

    ORVEL_DECLARE_FIELD(legacyUseCamera, bool);
    ORVEL_DECLARE_FIELD(legacyTargetHeight, int32_t);
    ORVEL_DECLARE_FIELD(legacyTargetOrthoSize, float);
    ORVEL_DECLARE_FIELD(sizeSettings, managed::Ref<skrimCollectionSize>);
    ORVEL_DECLARE_FIELD(formatVersion, int32_t);

    void Ctor();
    ORVEL_DECLARE_METHOD(Upgrade, void());
};
} // namespace Skrimkit
