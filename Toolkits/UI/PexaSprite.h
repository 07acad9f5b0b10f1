#pragma once
// The widget drawing one named sprite of an atlas: whole, nine-sliced by its borders, tiled, partly
// filled (linear or radial) or sliced with a fill rule per edge. Fills are in PexaSpriteFill.cpp.
#include <cstdint>

#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaAtlasSprite.h"
#include "Toolkits/UI/PexaWidget.h"

enum class PexaSpriteKind : int32_t
{
    Plain = 0,
    NineSlice = 1,
    Tiled = 2,
    Filled = 3,
    PerEdge = 4,
};
enum class PexaFillShape : int32_t
{
    Horizontal = 0,
    Vertical = 1,
    QuarterCircle = 2,
    HalfCircle = 3,
    FullCircle = 4,
};
enum class PexaMirror : int32_t
{
    None = 0,
    MirrorX = 1,
    MirrorY = 2,
    MirrorXY = 3,
};
enum class PexaEdgeFill : int32_t
{
    Hidden = 0,
    Stretched = 1,
    Repeated = 2,
};
ORVEL_DECLARE_ENUM(PexaSpriteKind);
ORVEL_DECLARE_ENUM(PexaFillShape);
ORVEL_DECLARE_ENUM(PexaMirror);
ORVEL_DECLARE_ENUM(PexaEdgeFill);

class PexaSprite : public PexaWidget
{
    ORVEL_CLASS(PexaSprite)
public:
    using Vector3 = OrvelEngine::Vector3;
    using Color32 = OrvelEngine::Color32;
    using Rect = OrvelEngine::Rect;
    using Corners = managed::Array<Vector2>;
    // One sprite never produces more quads than this (65,532 vertices): hostile tiles cannot exhaust memory.
    static constexpr int32_t kQuadLimit = 16383;

    // Stored with the scene: a sprite keeps its atlas, sprite name and fill.
    ORVEL_DECLARE_FIELD_WITH(atlasValue, (.Private().template Attribute<OrvelEngine::SerializeField>()), managed::Ref<PexaAtlas>);
    ORVEL_DECLARE_FIELD_WITH(spriteNameValue, (.Private().template Attribute<OrvelEngine::SerializeField>()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(kindValue, (.Private().template Attribute<OrvelEngine::SerializeField>()), PexaSpriteKind);
    ORVEL_DECLARE_FIELD_WITH(fillShapeValue, (.Private().template Attribute<OrvelEngine::SerializeField>()), PexaFillShape);
    ORVEL_DECLARE_FIELD_WITH(fillAmountValue, (.Private().template Attribute<OrvelEngine::SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(invertValue, (.Private().template Attribute<OrvelEngine::SerializeField>()), bool);
    ORVEL_DECLARE_FIELD(mirror, PexaMirror);
    ORVEL_DECLARE_FIELD(legacyCenterFlag, bool);
    ORVEL_DECLARE_FIELD_WITH(cachedSprite, (.NotSerialized()), managed::Ref<PexaAtlasSprite>);
    ORVEL_DECLARE_FIELD_WITH(innerUV, (.NotSerialized()), Rect);
    ORVEL_DECLARE_FIELD_WITH(outerUV, (.NotSerialized()), Rect);
    ORVEL_DECLARE_FIELD_WITH(spriteResolved, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD(centerType, PexaEdgeFill);
    ORVEL_DECLARE_FIELD(leftEdgeType, PexaEdgeFill);
    ORVEL_DECLARE_FIELD(rightEdgeType, PexaEdgeFill);
    ORVEL_DECLARE_FIELD(bottomEdgeType, PexaEdgeFill);
    ORVEL_DECLARE_FIELD(topEdgeType, PexaEdgeFill);
    ORVEL_DECLARE_STATIC_FIELD_WITH(quadCorners, (.Private()), managed::Ref<Corners>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(quadUVs, (.Private()), managed::Ref<Corners>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(limitReported, (.Private()), bool);

    void Ctor();

    PexaAtlas* get_atlas() { return atlasValue.Get(); }
    ORVEL_EXPOSE(get_atlas);
    ORVEL_DECLARE_METHOD(set_atlas, void(PexaAtlas* value));
    System::String* get_spriteName() { return spriteNameValue.Get(); }
    ORVEL_EXPOSE(get_spriteName);
    ORVEL_DECLARE_METHOD(set_spriteName, void(System::String* value));
    PexaSpriteKind get_kind() { return kindValue; }
    ORVEL_EXPOSE(get_kind);
    ORVEL_DECLARE_METHOD(set_kind, void(PexaSpriteKind value));
    PexaFillShape get_fillShape() { return fillShapeValue; }
    ORVEL_EXPOSE(get_fillShape);
    ORVEL_DECLARE_METHOD(set_fillShape, void(PexaFillShape value));
    float get_fillAmount() { return fillAmountValue; }
    ORVEL_EXPOSE(get_fillAmount);
    ORVEL_DECLARE_METHOD(set_fillAmount, void(float value));
    bool get_invert() { return invertValue; }
    ORVEL_EXPOSE(get_invert);
    ORVEL_DECLARE_METHOD(set_invert, void(bool value));
    // Deprecated: "Use 'centerType' instead".
    ORVEL_DECLARE_METHOD(get_drawCenter, bool());
    ORVEL_DECLARE_METHOD(set_drawCenter, void(bool value));
    ORVEL_DECLARE_METHOD(get_hasSprite, bool());
    ORVEL_DECLARE_METHOD(ResolveSprite, managed::Ref<PexaAtlasSprite>());
    ORVEL_DECLARE_METHOD(AssignSprite, void(PexaAtlasSprite* sprite));
    ORVEL_DECLARE_METHOD(get_uvExtents, Vector4());

    ORVEL_OVERRIDE(get_material, managed::Ref<OrvelEngine::Material>());
    ORVEL_OVERRIDE(get_drawBox, Vector4());
    ORVEL_OVERRIDE(get_borderInsets, Vector4());
    ORVEL_OVERRIDE(get_minimumWidth, int32_t());
    ORVEL_OVERRIDE(get_minimumHeight, int32_t());
    ORVEL_OVERRIDE(SnapToPixels, void());
    ORVEL_OVERRIDE(Initialise, void());
    ORVEL_OVERRIDE(AfterAnchorUpdate, void());
    ORVEL_OVERRIDE(FillGeometry, void(PexaList<Vector3>* verts, PexaList<Vector2>* uvs, PexaList<Color32>* cols));

    // Every active sprite on an atlas related to this one sets its atlas again, to look its sprite up anew.
    ORVEL_DECLARE_STATIC_METHOD(ResetAtlasOfRelatedSprites, void(PexaAtlas* atlas));
    // Cuts the quad as a pie slice around one corner; false when nothing is left to draw.
    ORVEL_DECLARE_STATIC_METHOD(CutRadially, bool(Corners* corners, Corners* uvs, float amount, bool invert, int32_t corner));

private:
    bool get_mirroredX() { return mirror == PexaMirror::MirrorX || mirror == PexaMirror::MirrorXY; }
    bool get_mirroredY() { return mirror == PexaMirror::MirrorY || mirror == PexaMirror::MirrorXY; }
    float AtlasPixelSize();
    Color32 DrawColor();
    int32_t MinimumSize(float near, float far, int32_t padNear, int32_t padFar);
    // The fills: four vertices a quad, appended.
    void FillPlain(PexaList<Vector3>* v, PexaList<Vector2>* u, PexaList<Color32>* c);
    void FillNineSlice(PexaList<Vector3>* v, PexaList<Vector2>* u, PexaList<Color32>* c);
    void FillTiled(PexaList<Vector3>* v, PexaList<Vector2>* u, PexaList<Color32>* c);
    void FillPartly(PexaList<Vector3>* v, PexaList<Vector2>* u, PexaList<Color32>* c);
    void FillPerEdge(PexaList<Vector3>* v, PexaList<Vector2>* u, PexaList<Color32>* c);
    // The x and y stops of the nine cells and their texture coordinates.
    void SliceStops(float (&x)[4], float (&y)[4], float (&u)[4], float (&v)[4]);
    // Tile size in widget units; false when it cannot advance a tiling loop.
    bool TileSize(float& tw, float& th);
    bool AddQuad(PexaList<Vector3>* v, PexaList<Vector2>* u, PexaList<Color32>* c, float x0, float x1, float y0, float y1,
                 float ua, float ub, float va, float vb, Color32 colour);
    bool AddCorners(PexaList<Vector3>* v, PexaList<Vector2>* u, PexaList<Color32>* c, Color32 colour);
};
