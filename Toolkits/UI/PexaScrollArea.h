#pragma once
// Makes the widgets of a clipping panel scrollable: it sits beside the panel, moves the panel's object and
// shifts the clip offset the other way, so the clip window stays put while the content slides under it. Drag
// relays on the items feed Press, Drag and Scroll; momentum decays after release, the content is kept inside
// (at once or by a panel spring) and optional scroll bars follow and drive the position.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Plane.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaList.h"

class PexaPanel;
class PexaProgressBar;

enum class PexaScrollAxes : int32_t
{
    Horizontal = 0,
    Vertical = 1,
    Free = 2,
    Custom = 3,  // both axes, each weighted by axisWeights
};
ORVEL_DECLARE_ENUM(PexaScrollAxes);

enum class PexaReleaseEffect : int32_t
{
    None = 0,
    Coast = 1,           // momentum; out-of-bounds content is put back at once while dragging
    CoastAndSpring = 2,  // momentum; the content springs back on release
};
ORVEL_DECLARE_ENUM(PexaReleaseEffect);

enum class PexaBarVisibility : int32_t
{
    Always = 0,
    WhenScrollable = 1,
    WhileMoving = 2,
};
ORVEL_DECLARE_ENUM(PexaBarVisibility);

class PexaScrollArea : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaScrollArea)
public:
    using Vector2 = OrvelEngine::Vector2;
    using Vector3 = OrvelEngine::Vector3;
    using Bounds = OrvelEngine::Bounds;
    using DragNotify = managed::Delegate<void()>;

    // No pointer owns the drag.
    static constexpr int32_t kNoTouch = -10;
    static constexpr float kSpringStrength = 13.0f;

    ORVEL_DECLARE_FIELD(axes, PexaScrollAxes);
    ORVEL_DECLARE_FIELD(releaseEffect, PexaReleaseEffect);
    ORVEL_DECLARE_FIELD(keepContentInside, bool);
    ORVEL_DECLARE_FIELD(lockWhenFits, bool);
    ORVEL_DECLARE_FIELD(deferDragStart, bool);
    ORVEL_DECLARE_FIELD(rubberBand, bool);
    ORVEL_DECLARE_FIELD(wheelFactor, float);
    ORVEL_DECLARE_FIELD(inertia, float);
    ORVEL_DECLARE_FIELD(horizontalBar, managed::Ref<PexaProgressBar>);
    ORVEL_DECLARE_FIELD(verticalBar, managed::Ref<PexaProgressBar>);
    ORVEL_DECLARE_FIELD(barVisibility, PexaBarVisibility);
    ORVEL_DECLARE_FIELD(axisWeights, Vector2);
    ORVEL_DECLARE_FIELD(contentAnchor, int32_t);
    ORVEL_DECLARE_FIELD_WITH(dragEnded, (.NotSerialized()), managed::Ref<DragNotify>);
    ORVEL_DECLARE_FIELD(legacyScale, Vector3);
    ORVEL_DECLARE_FIELD(legacyResetPosition, Vector2);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(panel, (.NotSerialized()), managed::Ref<PexaPanel>);
    ORVEL_DECLARE_FIELD_WITH(dragPlane, (.NotSerialized()), OrvelEngine::Plane);
    ORVEL_DECLARE_FIELD_WITH(lastHitPoint, (.NotSerialized()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(pressed, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(momentum, (.NotSerialized()), Vector3);
    ORVEL_DECLARE_FIELD_WITH(wheelImpulse, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(contentBounds, (.NotSerialized()), Bounds);
    ORVEL_DECLARE_FIELD_WITH(boundsValid, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(canScroll, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(suppressBarEvents, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(dragTouchId, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(dragStartOffset, (.NotSerialized()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(dragStarted, (.NotSerialized()), bool);
    // The part of the last clip-offset change the panel left out as too small.
    ORVEL_DECLARE_FIELD_WITH(clipRemainder, (.NotSerialized()), Vector2);
    // Every enabled scroll view.
    ORVEL_DECLARE_STATIC_FIELD(activeViews, managed::Ref<PexaList<PexaScrollArea>>);

    void Ctor();

    ORVEL_DECLARE_VIRTUAL(get_overflowsHorizontally, bool());
    ORVEL_DECLARE_VIRTUAL(get_overflowsVertically, bool());
    ORVEL_DECLARE_VIRTUAL(get_canDrag, bool());
    ORVEL_DECLARE_VIRTUAL(RefreshBars, void(bool recalculateBounds));
    ORVEL_DECLARE_VIRTUAL(ScrollTo, void(float x, float y, bool updateBars));
    ORVEL_DECLARE_VIRTUAL(ShiftLocal, void(Vector3 offset));

    PexaPanel* get_panel() { return panel.Get(); }
    ORVEL_EXPOSE(get_panel);
    bool get_dragInProgress() { return pressed && dragStarted; }
    ORVEL_EXPOSE(get_dragInProgress);
    ORVEL_DECLARE_METHOD(get_movesHorizontally, bool());
    ORVEL_DECLARE_METHOD(get_movesVertically, bool());
    Vector3 get_coastVelocity() { return momentum; }
    ORVEL_EXPOSE(get_coastVelocity);
    ORVEL_DECLARE_METHOD(set_coastVelocity, void(Vector3 value));
    ORVEL_DECLARE_STATIC_METHOD(get_activeViewList, PexaList<PexaScrollArea>*());

    ORVEL_DECLARE_METHOD(GetBounds, Bounds());
    bool PullInside(bool instant) { return PullInside(instant, true, true); }
    ORVEL_EXPOSE_AS(PullInside, bool (PexaScrollArea::*)(bool));
    bool PullInside(bool instant, bool horizontal, bool vertical);
    ORVEL_EXPOSE_AS(PullInside, bool (PexaScrollArea::*)(bool, bool, bool));
    ORVEL_DECLARE_METHOD(StopSpring, void());
    ORVEL_DECLARE_METHOD(ResetPosition, void());
    ORVEL_DECLARE_METHOD(SyncFromBars, void());
    ORVEL_DECLARE_METHOD(OnBarChanged, void());
    ORVEL_DECLARE_METHOD(ShiftWorld, void(Vector3 worldOffset));
    ORVEL_DECLARE_METHOD(Press, void(bool isPressed));
    ORVEL_DECLARE_METHOD(Drag, void());
    ORVEL_DECLARE_METHOD(Scroll, void(float delta));

    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(LateUpdate, void());

private:
    // Value and handle size of one bar from the content's hidden parts before and after the view.
    void RefreshBar(PexaProgressBar* bar, float contentMin, float contentMax, float contentSize, float viewSize,
                    bool inverted);
    // The wheel or drag offset reduced to the scrolling axes, in the transform's local directions.
    Vector3 ApplyAxes(Vector3 local);
    bool PanelClips();
};
