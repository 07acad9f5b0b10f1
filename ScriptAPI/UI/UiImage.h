#pragma once
// OrvelEngine.UI.UiImage: draws a sprite in its rect as one of four kinds: simple (one quad, optionally keeping
// the sprite's aspect), sliced (fixed corners, stretched edges and centre), tiled (corners fixed, edges and centre
// repeated at their pixel size) and filled (a quad revealed in part, linearly or by a radial sweep). Without a
// sprite it draws the graphic's white quad. Geometry is built into class-wide scratch arrays: not reentrant.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/Sprite.h"
#include "ScriptAPI/UI/UiMaskableGraphic.h"

namespace OrvelEngine::UI
{
enum class UiImageKind : int32_t
{
    Simple = 0,
    Sliced = 1,
    Tiled = 2,
    Filled = 3,
};
ORVEL_DECLARE_ENUM(UiImageKind);

enum class UiFillShape : int32_t
{
    Horizontal = 0,
    Vertical = 1,
    RadialQuarter = 2,
    RadialHalf = 3,
    RadialFull = 4,
};
ORVEL_DECLARE_ENUM(UiFillShape);

class UiImage : public UiMaskableGraphic
{
    ORVEL_CLASS(UiImage)
public:
    using Corners = managed::Array<Vector2>;
    // Tiles per axis of the centre at most (the tile size grows beyond).
    static constexpr int32_t kMaxTilesPerAxis = 100;

    ORVEL_DECLARE_FIELD_WITH(sprite, (.Private().template Attribute<SerializeField>().template
                                      Attribute<Serialization::FormerlySerializedAsAttribute>(&OrvelFormerSpriteName)),
                             managed::Ref<Sprite>);
    ORVEL_DECLARE_FIELD_WITH(spriteOverride, (.Private().NotSerialized()), managed::Ref<Sprite>);
    ORVEL_DECLARE_FIELD_WITH(kind, (.Private().template Attribute<SerializeField>()), UiImageKind);
    ORVEL_DECLARE_FIELD_WITH(keepAspect, (.Private().template Attribute<SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(drawCentre, (.Private().template Attribute<SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(fillShape, (.Private().template Attribute<SerializeField>()), UiFillShape);
    ORVEL_DECLARE_FIELD_WITH(fillFraction, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(clockwise, (.Private().template Attribute<SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(fillStart, (.Private().template Attribute<SerializeField>()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(hitAlphaThreshold, (.Private().NotSerialized()), float);
    ORVEL_DECLARE_STATIC_FIELD_WITH(sliceEdges, (.Private()), managed::Ref<Corners>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(sliceUvs, (.Private()), managed::Ref<Corners>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(fillPositions, (.Private()), managed::Ref<Corners>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(fillUvs, (.Private()), managed::Ref<Corners>);

    static void OrvelFormerSpriteName(System::Object* attribute);

    void Ctor();
    managed::Ref<Sprite> get_Sprite() { return sprite; }
    ORVEL_EXPOSE(get_Sprite);
    ORVEL_DECLARE_METHOD(set_Sprite, void(Sprite* value));
    ORVEL_DECLARE_METHOD(get_DisplayedSprite, managed::Ref<Sprite>());
    ORVEL_DECLARE_METHOD(set_DisplayedSprite, void(Sprite* value));
    UiImageKind get_Kind() { return kind; }
    ORVEL_EXPOSE(get_Kind);
    ORVEL_DECLARE_METHOD(set_Kind, void(UiImageKind value));
    bool get_KeepAspect() { return keepAspect; }
    ORVEL_EXPOSE(get_KeepAspect);
    ORVEL_DECLARE_METHOD(set_KeepAspect, void(bool value));
    bool get_DrawCentre() { return drawCentre; }
    ORVEL_EXPOSE(get_DrawCentre);
    ORVEL_DECLARE_METHOD(set_DrawCentre, void(bool value));
    UiFillShape get_FillShape() { return fillShape; }
    ORVEL_EXPOSE(get_FillShape);
    // A new shape also sets the fill start back to 0.
    ORVEL_DECLARE_METHOD(set_FillShape, void(UiFillShape value));
    float get_FillFraction() { return fillFraction; }
    ORVEL_EXPOSE(get_FillFraction);
    // Clamped to [0, 1] first.
    ORVEL_DECLARE_METHOD(set_FillFraction, void(float value));
    bool get_Clockwise() { return clockwise; }
    ORVEL_EXPOSE(get_Clockwise);
    ORVEL_DECLARE_METHOD(set_Clockwise, void(bool value));
    int32_t get_FillStart() { return fillStart; }
    ORVEL_EXPOSE(get_FillStart);
    // Not range-checked: a radial fill with a start outside 0 to 3 raises IndexOutOfRangeException when built.
    ORVEL_DECLARE_METHOD(set_FillStart, void(int32_t value));
    float get_HitAlphaThreshold() { return hitAlphaThreshold; }
    ORVEL_EXPOSE(get_HitAlphaThreshold);
    void set_HitAlphaThreshold(float value) { hitAlphaThreshold = value; }
    ORVEL_EXPOSE(set_HitAlphaThreshold);
    ORVEL_DECLARE_METHOD(get_HasBorder, bool());
    ORVEL_DECLARE_METHOD(get_SpritePixelRatio, float());
    ORVEL_DECLARE_METHOD(OnBeforeSerialize, void());
    // Repairs stored fill values: a start outside its shape's range becomes 0, the fraction is clamped.
    ORVEL_DECLARE_METHOD(OnAfterDeserialize, void());

    ORVEL_OVERRIDE(get_MainTexture, managed::Ref<Texture>());
    ORVEL_OVERRIDE(FillVertices, void(UiVertexList* vertices));
    ORVEL_OVERRIDE(Awake, void());
    // The sprite's size in canvas units, with the anchors collapsed to one point.
    ORVEL_OVERRIDE(ResizeToNativeSize, void());

    // Below a threshold of 1, refuses points whose sprite texel is more transparent than the threshold; an
    // unreadable texture logs an error and takes the hit.
    ORVEL_DECLARE_METHOD(AcceptsRaycastAt, bool(Vector2 screenPoint, Camera* eventCamera));
    // A point of the rect (from its lower-left corner) in sprite pixels, through the kind's layout.
    ORVEL_DECLARE_METHOD(MapToSprite, Vector2(Vector2 local, Rect rect));

    // As a layout element: the sprite's size (its borders' for sliced and tiled kinds) in canvas units.
    void ComputeHorizontalInput() {}
    ORVEL_EXPOSE(ComputeHorizontalInput);
    void ComputeVerticalInput() {}
    ORVEL_EXPOSE(ComputeVerticalInput);
    float get_minWidth() { return 0.0f; }
    ORVEL_EXPOSE(get_minWidth);
    ORVEL_DECLARE_METHOD(get_preferredWidth, float());
    float get_flexibleWidth() { return -1.0f; }
    ORVEL_EXPOSE(get_flexibleWidth);
    float get_minHeight() { return 0.0f; }
    ORVEL_EXPOSE(get_minHeight);
    ORVEL_DECLARE_METHOD(get_preferredHeight, float());
    float get_flexibleHeight() { return -1.0f; }
    ORVEL_EXPOSE(get_flexibleHeight);
    int32_t get_priority() { return 0; }
    ORVEL_EXPOSE(get_priority);

    ORVEL_DECLARE_METHOD(DrawingBounds, Vector4(bool keep));
    ORVEL_DECLARE_METHOD(BuildSimple, void(UiVertexList* vertices, bool keep));
    ORVEL_DECLARE_METHOD(BuildSliced, void(UiVertexList* vertices));
    ORVEL_DECLARE_METHOD(BuildTiled, void(UiVertexList* vertices));
    ORVEL_DECLARE_METHOD(BuildFilled, void(UiVertexList* vertices, bool keep));
    ORVEL_DECLARE_STATIC_METHOD(AppendQuad, void(UiVertexList* vertices, UIVertex vertex, Vector2 posMin, Vector2 posMax,
                                                 Vector2 uvMin, Vector2 uvMax));
    ORVEL_DECLARE_STATIC_METHOD(FitBorders, Vector4(Vector4 border, Rect rect));
    ORVEL_DECLARE_STATIC_METHOD(CutRadial, bool(Corners* positions, Corners* uvs, float fraction, bool isClockwise,
                                                int32_t corner));
    ORVEL_DECLARE_STATIC_METHOD(CutCorner, void(Corners* points, float cosine, float sine, bool inverted, int32_t corner));

protected:
    // The sprite pixel ratio the geometry divides by: 1 where the sprite's or canvas's density gives none.
    float GeometryPixelRatio();

private:
    static Corners* Scratch(managed::Ref<Corners>& slot);
    void AppendFillQuad(UiVertexList* vertices, const UIVertex& vertex);
    float PreferredSize(int32_t axis);
};
} // namespace OrvelEngine::UI
