#pragma once
// The component that turns the widgets under it into few engine meshes: it keeps its widgets in draw
// order, groups consecutive widgets sharing material, texture and shader into one draw call each,
// refills only what changed, places the draw calls and numbers their render queues. One pass a frame
// drives every panel. The panel also clips, fades and culls what it holds (PexaPanelClip.cpp).
#include <cstdint>

#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector4.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "Toolkits/UI/PexaRect.h"
#include "Toolkits/UI/UIDrawCall.h"

class PexaWidget;

enum class PexaQueueMode : int32_t
{
    Auto = 0,
    FromBase = 1,
    Fixed = 2,
};
ORVEL_DECLARE_ENUM(PexaQueueMode);

class PexaPanel : public PexaRect
{
    ORVEL_CLASS(PexaPanel)
public:
    using Vector2 = OrvelEngine::Vector2;
    using Vector4 = OrvelEngine::Vector4;
    using Color32 = OrvelEngine::Color32;
    using ClipKind = UIDrawCall::ClipKind;
    using GeometryChanged = managed::Delegate<void()>;

    static constexpr int32_t kFirstQueue = 3000;
    static constexpr float kClipShiftStep = 0.001f;
    static constexpr float kClipRegionStep = 0.49f;
    static constexpr float kForcedVisibleSeconds = 0.15f;
    // The spring that eases a target back inside.
    static constexpr float kKeepInsideStrength = 13.0f;

    ORVEL_DECLARE_FIELD_WITH(onGeometryChanged, (.NotSerialized()), managed::Ref<GeometryChanged>);
    ORVEL_DECLARE_FIELD(withNormals, bool);
    ORVEL_DECLARE_FIELD(staticWidgets, bool);
    ORVEL_DECLARE_FIELD(cullWhileMoving, bool);
    ORVEL_DECLARE_FIELD(keepOnScreen, bool);
    ORVEL_DECLARE_FIELD(offsetAnchors, bool);
    ORVEL_DECLARE_FIELD(queueMode, PexaQueueMode);
    ORVEL_DECLARE_FIELD(queueBase, int32_t);
    ORVEL_DECLARE_FIELD_WITH(widgetList, (.NotSerialized()), managed::Ref<PexaList<PexaWidget>>);
    ORVEL_DECLARE_FIELD_WITH(batchList, (.NotSerialized()), managed::Ref<PexaList<UIDrawCall>>);
    ORVEL_DECLARE_FIELD_WITH(worldToLocal, (.NotSerialized()), OrvelEngine::Matrix4x4);
    ORVEL_DECLARE_FIELD_WITH(panelAlpha, (.Private().template Attribute<OrvelEngine::SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(clipModeValue, (.Private().template Attribute<OrvelEngine::SerializeField>()), ClipKind);
    ORVEL_DECLARE_FIELD_WITH(clipRegionValue, (.Private().template Attribute<OrvelEngine::SerializeField>()), Vector4);
    ORVEL_DECLARE_FIELD_WITH(softnessValue, (.Private().template Attribute<OrvelEngine::SerializeField>()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(depthValue, (.Private().template Attribute<OrvelEngine::SerializeField>()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(rebuildAll, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(dirtyBounds, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(viewCamera, (.NotSerialized()), managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD_WITH(clipShiftValue, (.Private().template Attribute<OrvelEngine::SerializeField>()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(cullUntil, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(lastUpdateTime, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(matrixFrame, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(alphaFrame, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(cachedLayer, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(boundsMin, (.NotSerialized()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(boundsMax, (.NotSerialized()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(halfTexelShift, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(needsSort, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(forcedVisible, (.NotSerialized()), bool);

    ORVEL_DECLARE_STATIC_FIELD_WITH(panelList, (.Private()), managed::Ref<PexaList<PexaPanel>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(sharedVerts, (.Private()), managed::Ref<PexaList<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(sharedNormals, (.Private()), managed::Ref<PexaList<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(sharedTangents, (.Private()), managed::Ref<PexaList<Vector4>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(sharedUVs, (.Private()), managed::Ref<PexaList<Vector2>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(sharedColors, (.Private()), managed::Ref<PexaList<Color32>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(cornerBuffer, (.Private()), managed::Ref<Points>);
    // The frame of the last pass; -1 lets the next pass run whatever the frame.
    ORVEL_DECLARE_STATIC_FIELD_WITH(lastFrame, (.NotSerialized()), int32_t);

    void Ctor();
    // Every initialised, enabled panel in depth order.
    ORVEL_DECLARE_STATIC_METHOD(get_allPanels, PexaList<PexaPanel>*());
    int32_t get_depth() { return depthValue; }
    ORVEL_EXPOSE(get_depth);
    ORVEL_DECLARE_METHOD(set_depth, void(int32_t value));
    ORVEL_DECLARE_STATIC_METHOD(NextFreeDepth, int32_t());

    // The frame pass and its steps.
    ORVEL_DECLARE_METHOD(LateUpdate, void());
    ORVEL_DECLARE_METHOD(UpdateSelf, void());
    ORVEL_DECLARE_METHOD(UpdateWidgets, void());
    ORVEL_DECLARE_METHOD(BuildAllBatches, void());
    ORVEL_DECLARE_METHOD(BuildBatch, bool(UIDrawCall* dc));
    ORVEL_DECLARE_METHOD(FlushBatch, void(UIDrawCall* dc));
    ORVEL_DECLARE_METHOD(UpdateBatches, void());
    ORVEL_DECLARE_METHOD(UpdateTransformMatrix, void());
    ORVEL_DECLARE_METHOD(UpdateLayers, void());
    ORVEL_DECLARE_METHOD(FindCamera, void());
    ORVEL_DECLARE_METHOD(get_batchOffset, OrvelEngine::Vector3());
    ORVEL_DECLARE_METHOD(GetWindowSize, Vector2());
    ORVEL_DECLARE_METHOD(get_usesOrthographicCamera, bool());

    // Widgets joining, leaving and finding their draw call.
    ORVEL_DECLARE_METHOD(AddWidget, void(PexaWidget* w));
    ORVEL_DECLARE_METHOD(RemoveWidget, void(PexaWidget* w));
    ORVEL_DECLARE_METHOD(FindBatchFor, managed::Ref<UIDrawCall>(PexaWidget* w));
    ORVEL_DECLARE_METHOD(SortWidgets, void());
    ORVEL_DECLARE_METHOD(RequestFullRebuild, void());
    ORVEL_DECLARE_METHOD(MarkBatchesDirty, void());
    ORVEL_DECLARE_METHOD(Refresh, void());
    ORVEL_DECLARE_STATIC_METHOD(ComparePanels, int32_t(PexaPanel* a, PexaPanel* b));

    // Alpha, clipping and culling.
    ORVEL_OVERRIDE(get_alpha, float());
    ORVEL_OVERRIDE(set_alpha, void(float value));
    ORVEL_OVERRIDE(ComputeEffectiveAlpha, float(int32_t frame));
    ORVEL_OVERRIDE(MarkStale, void(bool includeChildren));
    ClipKind get_clipMode() { return clipModeValue; }
    ORVEL_EXPOSE(get_clipMode);
    ORVEL_DECLARE_METHOD(set_clipMode, void(ClipKind value));
    bool get_hasClipRegion() { return clipModeValue != ClipKind::None; }
    ORVEL_EXPOSE(get_hasClipRegion);
    ORVEL_DECLARE_METHOD(get_clipsContent, bool());
    Vector2 get_ClipShift() { return clipShiftValue; }
    ORVEL_EXPOSE(get_ClipShift);
    ORVEL_DECLARE_METHOD(set_ClipShift, void(Vector2 value));
    Vector4 get_baseClipRegion() { return clipRegionValue; }
    ORVEL_EXPOSE(get_baseClipRegion);
    ORVEL_DECLARE_METHOD(set_baseClipRegion, void(Vector4 value));
    // The older name of baseClipRegion.
    ORVEL_DECLARE_METHOD(get_clipRegion, Vector4());
    ORVEL_DECLARE_METHOD(set_clipRegion, void(Vector4 value));
    ORVEL_DECLARE_METHOD(get_finalClipRegion, Vector4());
    Vector2 get_edgeSoftness() { return softnessValue; }
    ORVEL_EXPOSE(get_edgeSoftness);
    ORVEL_DECLARE_METHOD(set_edgeSoftness, void(Vector2 value));
    ORVEL_DECLARE_METHOD(GetViewSize, Vector2());
    ORVEL_DECLARE_METHOD(get_viewWidth, float());
    ORVEL_DECLARE_METHOD(get_viewHeight, float());
    ORVEL_OVERRIDE(get_localQuad, managed::Ref<Points>());
    ORVEL_OVERRIDE(get_worldQuad, managed::Ref<Points>());
    ORVEL_OVERRIDE(EdgePoints, managed::Ref<Points>(OrvelEngine::Transform* relativeTo));
    ORVEL_OVERRIDE(ApplyAnchors, void());
    bool IsVisible(OrvelEngine::Vector3 a, OrvelEngine::Vector3 b, OrvelEngine::Vector3 c, OrvelEngine::Vector3 d);
    ORVEL_EXPOSE_AS(IsVisible, bool (PexaPanel::*)(OrvelEngine::Vector3, OrvelEngine::Vector3, OrvelEngine::Vector3,
                                                   OrvelEngine::Vector3));
    bool IsVisible(PexaWidget* w);
    ORVEL_EXPOSE_AS(IsVisible, bool (PexaPanel::*)(PexaWidget*));
    // Whether a world point lies inside the clip rectangle (bounds included); a faded-out panel shows nothing.
    bool IsVisible(OrvelEngine::Vector3 worldPoint);
    ORVEL_EXPOSE_AS(IsVisible, bool (PexaPanel::*)(OrvelEngine::Vector3));
    ORVEL_DECLARE_VIRTUAL(ComputeConstrainShift, OrvelEngine::Vector3(Vector2 min, Vector2 max));
    bool KeepInside(OrvelEngine::Transform* target, OrvelEngine::Bounds bounds, bool immediate);
    ORVEL_EXPOSE_AS(KeepInside, bool (PexaPanel::*)(OrvelEngine::Transform*, OrvelEngine::Bounds, bool));
    bool KeepInside(OrvelEngine::Transform* target, bool immediate);
    ORVEL_EXPOSE_AS(KeepInside, bool (PexaPanel::*)(OrvelEngine::Transform*, bool));

    static managed::Ref<PexaPanel> FindPanel(OrvelEngine::Transform* t);
    ORVEL_EXPOSE_AS(FindPanel, managed::Ref<PexaPanel> (*)(OrvelEngine::Transform*));
    static managed::Ref<PexaPanel> FindPanel(OrvelEngine::Transform* t, bool create);
    ORVEL_EXPOSE_AS(FindPanel, managed::Ref<PexaPanel> (*)(OrvelEngine::Transform*, bool));
    static managed::Ref<PexaPanel> FindPanel(OrvelEngine::Transform* t, bool create, int32_t layer);
    ORVEL_EXPOSE_AS(FindPanel, managed::Ref<PexaPanel> (*)(OrvelEngine::Transform*, bool, int32_t));

    // Life cycle.
    ORVEL_OVERRIDE(Initialise, void());
    ORVEL_OVERRIDE(AfterStart, void());
    ORVEL_OVERRIDE(OnDisable, void());
    // Widgets whose Update rests wake: their panel is gone.
    ORVEL_DECLARE_METHOD(OnDestroy, void());

private:
    // Opens the forced-visible window after a clip change (none after the first one).
    void NoteClipMoved();
    void ClearSharedBuffers();
    // Appends the widget's geometry to the shared buffers.
    void AppendWidget(PexaWidget* w);
    // Uploads the shared buffers into the draw call and clears them.
    void Upload(UIDrawCall* dc);
    // The view rectangle (x0, y0, x1, y1) in panel space.
    Vector4 ViewRect();
};
