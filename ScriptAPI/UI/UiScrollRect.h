#pragma once
// OrvelEngine.UI.UiScrollRect: moves a content rect inside the view (its own rect) by drags and the scroll wheel,
// with free, elastic or clamped edges, inertia after a flick and two optional scrollbars that show and set the
// position. Positions are the content's anchored position in the view's local units; the content moves once a
// frame in LateUpdate, and the position event is raised only on frames where something moved.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "ScriptAPI/Events/EngineAction.h"
#include "ScriptAPI/Events/EngineEvent.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/UI/UiBehaviourBase.h"
#include "ScriptAPI/UI/UiCanvasElement.h"
#include "ScriptAPI/UI/UiPointerEventData.h"
#include "ScriptAPI/UI/UiScrollbar.h"

namespace OrvelEngine::UI
{
enum class UiScrollMovementType : int32_t
{
    Free = 0,
    Elastic = 1,
    Clamped = 2,
};
ORVEL_DECLARE_ENUM(UiScrollMovementType);

class UiScrollPositionEvent : public Events::EngineEvent<Vector2>
{
    ORVEL_CLASS(UiScrollPositionEvent)
public:
    void Ctor() { Events::EngineEvent<Vector2>::Ctor(); }
};

class UiScrollRect : public UiBehaviourBase
{
    ORVEL_CLASS(UiScrollRect)
public:
    using CornerArray = managed::Array<Vector3>;
    using BarCallback = Events::EngineAction<float>;
    static constexpr float kDefaultSpringTime = 0.1f;
    static constexpr float kDefaultRetainPerSecond = 0.135f;
    static constexpr float kDefaultWheelScale = 1.0f;

    ORVEL_DECLARE_FIELD_WITH(contentRect, (.Private().template Attribute<SerializeField>()), managed::Ref<RectTransform>);
    ORVEL_DECLARE_FIELD_WITH(scrollHorizontally, (.Private().template Attribute<SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(scrollVertically, (.Private().template Attribute<SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(edgeMode, (.Private().template Attribute<SerializeField>()), UiScrollMovementType);
    ORVEL_DECLARE_FIELD_WITH(springTime, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(inertia, (.Private().template Attribute<SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(retainPerSecond, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(wheelScale, (.Private().template Attribute<SerializeField>()), float);
    ORVEL_DECLARE_FIELD_WITH(horizontalBar, (.Private().template Attribute<SerializeField>()), managed::Ref<UiScrollbar>);
    ORVEL_DECLARE_FIELD_WITH(verticalBar, (.Private().template Attribute<SerializeField>()), managed::Ref<UiScrollbar>);
    ORVEL_DECLARE_FIELD_WITH(positionChanged, (.Private().template Attribute<SerializeField>()),
                             managed::Ref<UiScrollPositionEvent>);
    ORVEL_DECLARE_FIELD_WITH(pointerStartLocal, (.Private().NotSerialized()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(contentStart, (.Private().NotSerialized()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(viewRect, (.Private().NotSerialized()), managed::Ref<RectTransform>);
    ORVEL_DECLARE_FIELD_WITH(contentBounds, (.Private().NotSerialized()), Bounds);
    ORVEL_DECLARE_FIELD_WITH(viewBounds, (.Private().NotSerialized()), Bounds);
    ORVEL_DECLARE_FIELD_WITH(velocity, (.Private().NotSerialized()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(dragging, (.Private().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(previousPosition, (.Private().NotSerialized()), Vector2);
    ORVEL_DECLARE_FIELD_WITH(previousContentBounds, (.Private().NotSerialized()), Bounds);
    ORVEL_DECLARE_FIELD_WITH(previousViewBounds, (.Private().NotSerialized()), Bounds);
    ORVEL_DECLARE_FIELD_WITH(layoutBuilt, (.Private().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(cornerScratch, (.Private().NotSerialized()), managed::Ref<CornerArray>);

    void Ctor();
    managed::Ref<RectTransform> get_contentRect() { return contentRect; }
    ORVEL_EXPOSE(get_contentRect);
    void set_contentRect(RectTransform* value) { contentRect = value; }
    ORVEL_EXPOSE(set_contentRect);
    bool get_scrollHorizontally() { return scrollHorizontally; }
    ORVEL_EXPOSE(get_scrollHorizontally);
    void set_scrollHorizontally(bool value) { scrollHorizontally = value; }
    ORVEL_EXPOSE(set_scrollHorizontally);
    bool get_scrollVertically() { return scrollVertically; }
    ORVEL_EXPOSE(get_scrollVertically);
    void set_scrollVertically(bool value) { scrollVertically = value; }
    ORVEL_EXPOSE(set_scrollVertically);
    UiScrollMovementType get_edgeMode() { return edgeMode; }
    ORVEL_EXPOSE(get_edgeMode);
    void set_edgeMode(UiScrollMovementType value) { edgeMode = value; }
    ORVEL_EXPOSE(set_edgeMode);
    float get_springTime() { return springTime; }
    ORVEL_EXPOSE(get_springTime);
    void set_springTime(float value) { springTime = value; }
    ORVEL_EXPOSE(set_springTime);
    bool get_inertia() { return inertia; }
    ORVEL_EXPOSE(get_inertia);
    void set_inertia(bool value) { inertia = value; }
    ORVEL_EXPOSE(set_inertia);
    float get_retainPerSecond() { return retainPerSecond; }
    ORVEL_EXPOSE(get_retainPerSecond);
    void set_retainPerSecond(float value) { retainPerSecond = value; }
    ORVEL_EXPOSE(set_retainPerSecond);
    float get_wheelScale() { return wheelScale; }
    ORVEL_EXPOSE(get_wheelScale);
    void set_wheelScale(float value) { wheelScale = value; }
    ORVEL_EXPOSE(set_wheelScale);
    managed::Ref<UiScrollbar> get_horizontalBar() { return horizontalBar; }
    ORVEL_EXPOSE(get_horizontalBar);
    // Moves this view's position callback from the old bar to the new one.
    ORVEL_DECLARE_METHOD(set_horizontalBar, void(UiScrollbar* value));
    managed::Ref<UiScrollbar> get_verticalBar() { return verticalBar; }
    ORVEL_EXPOSE(get_verticalBar);
    ORVEL_DECLARE_METHOD(set_verticalBar, void(UiScrollbar* value));
    managed::Ref<UiScrollPositionEvent> get_positionChanged() { return positionChanged; }
    ORVEL_EXPOSE(get_positionChanged);
    void set_positionChanged(UiScrollPositionEvent* value) { positionChanged = value; }
    ORVEL_EXPOSE(set_positionChanged);
    Vector2 get_velocity() { return velocity; }
    ORVEL_EXPOSE(get_velocity);
    void set_velocity(Vector2 value) { velocity = value; }
    ORVEL_EXPOSE(set_velocity);
    void StopMovement() { velocity = Vector2(0.0f, 0.0f); }
    ORVEL_EXPOSE(StopMovement);
    Bounds get_contentBounds() { return contentBounds; }
    ORVEL_EXPOSE(get_contentBounds);
    Bounds get_viewBounds() { return viewBounds; }
    ORVEL_EXPOSE(get_viewBounds);

    // 0 at the content's left (bottom) limit, 1 at its right (top) limit.
    float get_horizontalScrollPosition() { return NormalizedPosition(0); }
    ORVEL_EXPOSE(get_horizontalScrollPosition);
    void set_horizontalScrollPosition(float value) { SetScrollPosition(value, 0); }
    ORVEL_EXPOSE(set_horizontalScrollPosition);
    float get_verticalScrollPosition() { return NormalizedPosition(1); }
    ORVEL_EXPOSE(get_verticalScrollPosition);
    void set_verticalScrollPosition(float value) { SetScrollPosition(value, 1); }
    ORVEL_EXPOSE(set_verticalScrollPosition);
    ORVEL_DECLARE_METHOD(get_scrollPosition, Vector2());
    ORVEL_DECLARE_METHOD(set_scrollPosition, void(Vector2 value));
    ORVEL_DECLARE_METHOD(NormalizedPosition, float(int32_t axis));
    // Moves the content so that the axis reads the value; moves of 0.01 units or less are ignored.
    ORVEL_DECLARE_METHOD(SetScrollPosition, void(float value, int32_t axis));

    ORVEL_DECLARE_METHOD(RefreshBounds, void());
    ORVEL_DECLARE_METHOD(ContentBoundsInView, Bounds());
    // How far the content, moved by delta, must move back to fill the view (zero when Free).
    ORVEL_DECLARE_METHOD(OverflowOffset, Vector2(Vector2 delta));
    ORVEL_DECLARE_STATIC_METHOD(RubberBand, float(float overshoot, float viewSize));
    ORVEL_DECLARE_VIRTUAL(MoveContentTo, void(Vector2 position));
    ORVEL_DECLARE_METHOD(SyncScrollbars, void(Vector2 offset));
    ORVEL_DECLARE_METHOD(RememberFrameState, void());
    // Runs the canvases' update now when this view's post-layout rebuild has not run yet.
    ORVEL_DECLARE_METHOD(EnsureLayoutBuilt, void());
    ORVEL_DECLARE_METHOD(Rebuild, void(UiCanvasUpdatePhase executing));

    ORVEL_DECLARE_METHOD(HandlePotentialDrag, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleBeginDrag, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleDrag, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleEndDrag, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(HandleScroll, void(UiPointerEventData* eventData));
    ORVEL_DECLARE_METHOD(LateUpdate, void());

    ORVEL_OVERRIDE(IsActive, bool());
    ORVEL_OVERRIDE(OnEnable, void());
    ORVEL_OVERRIDE(OnDisable, void());

private:
    RectTransform* View();
    void FollowHorizontalBar(float value) { SetScrollPosition(value, 0); }
    void FollowVerticalBar(float value) { SetScrollPosition(value, 1); }
    // A delegate equal to every other made for the same axis, so that it can be removed again.
    managed::Ref<BarCallback> BarFollower(int32_t axis);
    // Stored data is outside input: rates and times that are not finite read as their defaults.
    float SpringTime() const;
    float RetainPerSecond() const;
    float WheelScale() const;
};
} // namespace OrvelEngine::UI
