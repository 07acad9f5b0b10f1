#pragma once
// Shows a string in a toolkit font as a mesh on its object. Setters only record what changed and queue
// the mesh once; the update manager commits it, rebuilding only what changed.
#include <cstdint>

#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/MeshFilter.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Renderer.h"
#include "Toolkits/Skrimkit/Text/skrimTextMeshSettings.h"

namespace Skrimkit
{
class skrimTextMesh : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimTextMesh)
public:
    // Bits of pendingUpdate.
    static constexpr int32_t GeometryDirty = 1;
    static constexpr int32_t ColorDirty = 2;
    static constexpr int32_t CapacityDirty = 4;

    ORVEL_DECLARE_FIELD_WITH(fontInUse, (.NotSerialized().Private()), managed::Ref<skrimFontData>);
    ORVEL_DECLARE_FIELD_WITH(formattedText, (.NotSerialized().Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(legacyFont, managed::Ref<skrimFontData>);
    ORVEL_DECLARE_FIELD(legacyText, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(legacyColor, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(legacyBottomColor, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(legacyGradientEnabled, bool);
    ORVEL_DECLARE_FIELD(legacyGradientIndex, int32_t);
    ORVEL_DECLARE_FIELD(legacyAnchor, int32_t);
    ORVEL_DECLARE_FIELD(legacyScale, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(legacyKerning, bool);
    ORVEL_DECLARE_FIELD(legacyCapacity, int32_t);
    ORVEL_DECLARE_FIELD(legacyInlineStyles, bool);
    ORVEL_DECLARE_FIELD(legacyWrapEnabled, bool);
    ORVEL_DECLARE_FIELD(legacyWrapWidth, int32_t);
    ORVEL_DECLARE_FIELD(legacyLetterSpacing, float);
    ORVEL_DECLARE_FIELD(legacyLineGap, float);
    ORVEL_DECLARE_FIELD(settings, managed::Ref<skrimTextMeshSettings>);
    ORVEL_DECLARE_FIELD_WITH(vertices, (.NotSerialized().Private()), managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD_WITH(uvs, (.NotSerialized().Private()), managed::Ref<managed::Array<OrvelEngine::Vector2>>);
    ORVEL_DECLARE_FIELD_WITH(uv2s, (.NotSerialized().Private()), managed::Ref<managed::Array<OrvelEngine::Vector2>>);
    ORVEL_DECLARE_FIELD_WITH(colors, (.NotSerialized().Private()), managed::Ref<managed::Array<OrvelEngine::Color32>>);
    ORVEL_DECLARE_FIELD_WITH(rawColors, (.NotSerialized().Private()), managed::Ref<managed::Array<OrvelEngine::Color32>>);
    ORVEL_DECLARE_FIELD_WITH(pendingUpdate, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(mesh, (.NotSerialized().Private()), managed::Ref<OrvelEngine::Mesh>);
    ORVEL_DECLARE_FIELD_WITH(meshFilter, (.NotSerialized().Private()), managed::Ref<OrvelEngine::MeshFilter>);
    ORVEL_DECLARE_FIELD_WITH(rendererCache, (.NotSerialized().Private()), managed::Ref<OrvelEngine::Renderer>);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_text, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(set_text, void(System::String* value));
    ORVEL_DECLARE_METHOD(get_color, OrvelEngine::Color());
    ORVEL_DECLARE_METHOD(set_color, void(OrvelEngine::Color value));
    ORVEL_DECLARE_METHOD(get_bottomColor, OrvelEngine::Color());
    ORVEL_DECLARE_METHOD(set_bottomColor, void(OrvelEngine::Color value));
    ORVEL_DECLARE_METHOD(get_gradientEnabled, bool());
    ORVEL_DECLARE_METHOD(set_gradientEnabled, void(bool value));
    ORVEL_DECLARE_METHOD(get_anchor, int32_t());
    ORVEL_DECLARE_METHOD(set_anchor, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_scale, OrvelEngine::Vector3());
    ORVEL_DECLARE_METHOD(set_scale, void(OrvelEngine::Vector3 value));
    ORVEL_DECLARE_METHOD(get_kerning, bool());
    ORVEL_DECLARE_METHOD(set_kerning, void(bool value));
    ORVEL_DECLARE_METHOD(get_capacity, int32_t());
    ORVEL_DECLARE_METHOD(set_capacity, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_gradientIndex, int32_t());
    ORVEL_DECLARE_METHOD(set_gradientIndex, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_inlineStyles, bool());
    ORVEL_DECLARE_METHOD(set_inlineStyles, void(bool value));
    ORVEL_DECLARE_METHOD(get_wrapEnabled, bool());
    ORVEL_DECLARE_METHOD(set_wrapEnabled, void(bool value));
    ORVEL_DECLARE_METHOD(get_wrapWidth, int32_t());
    ORVEL_DECLARE_METHOD(set_wrapWidth, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_letterSpacing, float());
    ORVEL_DECLARE_METHOD(set_letterSpacing, void(float value));
    ORVEL_DECLARE_METHOD(get_lineGap, float());
    ORVEL_DECLARE_METHOD(set_lineGap, void(float value));
    ORVEL_DECLARE_METHOD(get_font, managed::Ref<skrimFontData>());
    ORVEL_DECLARE_METHOD(set_font, void(skrimFontData* value));
    ORVEL_DECLARE_METHOD(get_drawOrder, int32_t());
    ORVEL_DECLARE_METHOD(set_drawOrder, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_formattedText, managed::Ref<System::String>());

    ORVEL_DECLARE_METHOD(MarkForUpdate, void(int32_t bits));
    ORVEL_DECLARE_METHOD(UpgradeSettings, void());
    ORVEL_DECLARE_METHOD(ResolveFont, void());
    ORVEL_DECLARE_METHOD(RefreshFormattedText, void());
    ORVEL_DECLARE_METHOD(ApplyFormatting, managed::Ref<System::String>(System::String* text));
    ORVEL_DECLARE_METHOD(UpdateMaterial, void());
    ORVEL_DECLARE_METHOD(BuildAll, void());
    ORVEL_DECLARE_METHOD(ApplyPendingChanges, void());
    ORVEL_DECLARE_METHOD(BuildMesh, void(bool forceRebuild));
    ORVEL_DECLARE_METHOD(RebuildNow, void());
    ORVEL_DECLARE_METHOD(CountVisibleCharacters, int32_t());
    ORVEL_DECLARE_METHOD(CountDrawnCharacters, int32_t());
    ORVEL_DECLARE_METHOD(MeasureString, OrvelEngine::Vector2(System::String* text));
    ORVEL_DECLARE_METHOD(GetEstimatedMeshBoundsForString, OrvelEngine::Bounds(System::String* text));
    // One font texel per screen pixel, through the toolkit camera of this layer or else the main camera.
    ORVEL_DECLARE_METHOD(SnapScaleToPixels, void());
    ORVEL_DECLARE_METHOD(UsesCollection, bool(skrimSpriteCollectionData* collection));
    ORVEL_DECLARE_METHOD(InlineGradientsAvailable, bool());
    ORVEL_DECLARE_STATIC_METHOD(FlushPendingCommits, void());
    ORVEL_DECLARE_STATIC_METHOD(StyleCodeLength, int32_t(char16_t letter));

    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());

private:
    void TintColors();
    void StoreBounds();
    managed::Ref<OrvelEngine::Renderer> CachedRenderer();
};
} // namespace Skrimkit
