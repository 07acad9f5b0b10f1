#pragma once
// The base of every drawable UI element: colour, pivot, whole-pixel size and depth, membership in one
// panel, its own vertex buffers, and the per-frame steps a panel runs to learn whether the vertices
// must be refilled or only moved. Subclasses produce the vertices in FillGeometry.
#include <cstdint>

#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Rect.h"
#include "Toolkits/UI/PexaRect.h"
#include "Toolkits/UI/PexaWidgetGeometry.h"

class PexaPanel;
class UIDrawCall;

class PexaWidget : public PexaRect
{
    ORVEL_CLASS(PexaWidget)
public:
    using Vector2 = OrvelEngine::Vector2;
    using Vector4 = OrvelEngine::Vector4;
    using Color = OrvelEngine::Color;

    enum class Pivot : int32_t
    {
        TopLeft = 0,
        Top = 1,
        TopRight = 2,
        Left = 3,
        Center = 4,
        Right = 5,
        BottomLeft = 6,
        Bottom = 7,
        BottomRight = 8,
    };
    enum class AspectLock : int32_t
    {
        Free = 0,
        WidthDrives = 1,
        HeightDrives = 2,
    };
    using MovedHandler = managed::Delegate<void()>;
    using HitFilter = managed::Delegate<bool(OrvelEngine::Vector3)>;

    ORVEL_DECLARE_FIELD(color, Color);
    ORVEL_DECLARE_FIELD(pivot, Pivot);
    ORVEL_DECLARE_FIELD(width, int32_t);
    ORVEL_DECLARE_FIELD(height, int32_t);
    ORVEL_DECLARE_FIELD(depth, int32_t);
    ORVEL_DECLARE_FIELD_WITH(onMoved, (.NotSerialized()), managed::Ref<MovedHandler>);
    ORVEL_DECLARE_FIELD(fitCollider, bool);
    ORVEL_DECLARE_FIELD(cullWhenClipped, bool);
    ORVEL_DECLARE_FIELD(aspectLock, AspectLock);
    ORVEL_DECLARE_FIELD(aspect, float);
    ORVEL_DECLARE_FIELD_WITH(hitFilter, (.NotSerialized()), managed::Ref<HitFilter>);
    ORVEL_DECLARE_FIELD_WITH(panel, (.NotSerialized()), managed::Ref<PexaPanel>);
    ORVEL_DECLARE_FIELD_WITH(geometry, (.NotSerialized()), managed::Ref<PexaWidgetGeometry>);
    ORVEL_DECLARE_FIELD_WITH(fillsGeometry, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(inPlayMode, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD(drawArea, Vector4);
    ORVEL_DECLARE_FIELD_WITH(localToPanel, (.NotSerialized()), OrvelEngine::Matrix4x4);
    ORVEL_DECLARE_FIELD_WITH(visibleByAlpha, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(visibleByPanel, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(inFront, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(lastEffectiveAlpha, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(moved, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(drawCall, (.NotSerialized()), managed::Ref<UIDrawCall>);
    ORVEL_DECLARE_FIELD_WITH(cornerBuffer, (.NotSerialized()), managed::Ref<Points>);
    ORVEL_DECLARE_FIELD_WITH(alphaFrame, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(matrixFrame, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(lastPanelMin, (.NotSerialized()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(lastPanelMax, (.NotSerialized()), OrvelEngine::Vector3);
    // Set when the effective alpha may change without isChanged (the widget's or a parent's visibility
    // or in-front state moved): the panel's pass must look at the widget. Cleared by that look.
    ORVEL_DECLARE_FIELD_WITH(alphaInputsMoved, (.NotSerialized()), bool);

    void Ctor();

    // Overrides of the rectangle.
    ORVEL_OVERRIDE(get_alpha, float());
    ORVEL_OVERRIDE(set_alpha, void(float value));
    ORVEL_OVERRIDE(ComputeEffectiveAlpha, float(int32_t frame));
    ORVEL_OVERRIDE(get_localQuad, managed::Ref<Points>());
    ORVEL_OVERRIDE(get_worldQuad, managed::Ref<Points>());
    ORVEL_OVERRIDE(MarkStale, void(bool includeChildren));
    ORVEL_OVERRIDE(EdgePoints, managed::Ref<Points>(OrvelEngine::Transform* relativeTo));
    ORVEL_OVERRIDE(PlaceRect, void(float x, float y, float width, float height));
    ORVEL_OVERRIDE(Initialise, void());
    ORVEL_OVERRIDE(OnDisable, void());
    ORVEL_OVERRIDE(ApplyAnchors, void());
    ORVEL_OVERRIDE(RefreshParent, void());
    ORVEL_OVERRIDE(AfterStart, void());
    ORVEL_OVERRIDE(AfterAnchorUpdate, void());

    // Virtual members of the widget.
    ORVEL_DECLARE_VIRTUAL(get_localExtent, Vector2());
    ORVEL_DECLARE_VIRTUAL(get_drawBox, Vector4());
    ORVEL_DECLARE_VIRTUAL(get_material, managed::Ref<OrvelEngine::Material>());
    ORVEL_DECLARE_VIRTUAL(set_material, void(OrvelEngine::Material* value));
    ORVEL_DECLARE_VIRTUAL(get_mainTexture, managed::Ref<OrvelEngine::Texture>());
    ORVEL_DECLARE_VIRTUAL(set_mainTexture, void(OrvelEngine::Texture* value));
    ORVEL_DECLARE_VIRTUAL(get_shader, managed::Ref<OrvelEngine::Shader>());
    ORVEL_DECLARE_VIRTUAL(set_shader, void(OrvelEngine::Shader* value));
    ORVEL_DECLARE_VIRTUAL(MarkChanged, void());
    ORVEL_DECLARE_VIRTUAL(Awake, void());
    ORVEL_DECLARE_VIRTUAL(MigrateLegacyScale, void());
    ORVEL_DECLARE_VIRTUAL(SnapToPixels, void());
    ORVEL_DECLARE_VIRTUAL(get_minimumWidth, int32_t());
    ORVEL_DECLARE_VIRTUAL(get_minimumHeight, int32_t());
    ORVEL_DECLARE_VIRTUAL(get_borderInsets, Vector4());
    ORVEL_DECLARE_VIRTUAL(FillGeometry, void(PexaList<OrvelEngine::Vector3>* verts, PexaList<Vector2>* uvs,
                                             PexaList<OrvelEngine::Color32>* cols));

    // Properties.
    Color get_color() { return color; }
    ORVEL_EXPOSE(get_color);
    ORVEL_DECLARE_METHOD(set_color, void(Color value));
    int32_t get_width() { return width; }
    ORVEL_EXPOSE(get_width);
    ORVEL_DECLARE_METHOD(set_width, void(int32_t value));
    int32_t get_height() { return height; }
    ORVEL_EXPOSE(get_height);
    ORVEL_DECLARE_METHOD(set_height, void(int32_t value));
    ORVEL_DECLARE_METHOD(SetDimensions, void(int32_t w, int32_t h));
    Pivot get_pivot() { return pivot; }
    ORVEL_EXPOSE(get_pivot);
    ORVEL_DECLARE_METHOD(set_pivot, void(Pivot value));
    ORVEL_DECLARE_METHOD(set_pivotNoShift, void(Pivot value));
    int32_t get_depth() { return depth; }
    ORVEL_EXPOSE(get_depth);
    ORVEL_DECLARE_METHOD(set_depth, void(int32_t value));
    Vector4 get_drawArea() { return drawArea; }
    ORVEL_EXPOSE(get_drawArea);
    ORVEL_DECLARE_METHOD(set_drawArea, void(Vector4 value));

    // Queries.
    ORVEL_DECLARE_METHOD(get_isVisible, bool());
    ORVEL_DECLARE_METHOD(get_hasGeometry, bool());
    ORVEL_DECLARE_METHOD(get_hitDepth, int32_t());
    ORVEL_DECLARE_METHOD(get_pivotFraction, Vector2());
    ORVEL_DECLARE_METHOD(get_usesBoxCollider, bool());
    ORVEL_DECLARE_METHOD(get_LocalBounds, OrvelEngine::Bounds());
    ORVEL_DECLARE_METHOD(BoundsIn, OrvelEngine::Bounds(OrvelEngine::Transform* relativeTo));

    // Panel membership and change notification.
    ORVEL_DECLARE_METHOD(AttachToPanel, managed::Ref<PexaPanel>());
    ORVEL_DECLARE_METHOD(DetachFromPanel, void());
    ORVEL_DECLARE_METHOD(MatchPanelLayer, void());
    ORVEL_DECLARE_METHOD(FlagDrawCallDirty, void());
    ORVEL_DECLARE_METHOD(FitCollider, void());
    ORVEL_DECLARE_METHOD(AppendGeometryTo,
                         void(PexaList<OrvelEngine::Vector3>* verts, PexaList<Vector2>* uvs, PexaList<OrvelEngine::Color32>* cols,
                              PexaList<OrvelEngine::Vector3>* normals, PexaList<Vector4>* tangents));

    // The panel's per-frame steps.
    ORVEL_DECLARE_METHOD(TrackTransform, bool(int32_t frame));
    ORVEL_DECLARE_METHOD(SetVisibility, bool(bool byAlpha, bool byPanel));
    ORVEL_DECLARE_METHOD(RebuildGeometry, bool(int32_t frame));
    ORVEL_DECLARE_METHOD(InheritedAlpha, float(int32_t frame));
    ORVEL_DECLARE_METHOD(RefreshEffectiveAlpha, void(int32_t frame));
    // At the end of an Update without anchor targets: the next ones would do nothing either while the panel
    // stays live and the after-update step is the widget's own, so the engine stops calling them until a
    // wake (the anchors resolved, the panel left or destroyed, the behaviour enabled or activated again).
    void RestUpdatesWhileIdle();
    // Whether the panel's per-frame steps could change anything for this widget; false means they would
    // leave it exactly as it is (no flag set, no move, same alpha inputs, the transform unchanged).
    bool NeedsPanelSteps(bool staticWidgets)
    {
        if (isChanged || moved || alphaInputsMoved)
            return true;
        if (staticWidgets)
            return false;
        OrvelEngine::Transform* t = cachedTransform.Get();
        return t == nullptr || t->get_hasChanged();
    }
    // Marks the widget at top (when it is one) and every widget below it through the child rectangles:
    // their effective alpha may change with no change flag of their own.
    static void MarkAlphaInputsMoved(PexaRect* top);

    ORVEL_DECLARE_STATIC_METHOD(CompareForDrawOrder, int32_t(PexaWidget* a, PexaWidget* b));
    ORVEL_DECLARE_STATIC_METHOD(CompareByPanelThenDrawOrder, int32_t(PexaWidget* a, PexaWidget* b));

    // For widgets drawn as one quad of a source image (PexaWidgetQuad.cpp): the quad in widget space, an odd
    // source side leaving out its last pixel, cut by drawArea; the colour with the final alpha (premultiplied
    // when asked) in 8-bit channels; and the four corners appended (none for a box that is not finite).
    Vector4 SourceQuadBox(int32_t sourceWidth, int32_t sourceHeight);
    OrvelEngine::Color32 QuadColour(bool premultiplied);
    static void AppendQuad(PexaList<OrvelEngine::Vector3>* verts, PexaList<Vector2>* uvs, PexaList<OrvelEngine::Color32>* cols,
                           Vector4 box, OrvelEngine::Rect uv, OrvelEngine::Color32 colour);

    ORVEL_DECLARE_METHOD(OnApplicationPause, void(bool paused));
    ORVEL_DECLARE_METHOD(OnDestroy, void());

private:
    // The rectangle in local units: x0, y0, x1, y1.
    Vector4 LocalRect();
    void ResizeAnchoredWidth(int32_t value);
    void ResizeAnchoredHeight(int32_t value);
    void RefreshLocalToPanel(int32_t frame);
};
ORVEL_DECLARE_ENUM(PexaWidget::Pivot);
ORVEL_DECLARE_ENUM(PexaWidget::AspectLock);
