#pragma once
// Scrolls a content object behind a fixed window along one axis. Its state is a value from 0 (content at its
// start) to 1 (at its end) with the content and window lengths; code, a paired scrollbar, the wheel over the
// background item and swipes on it drive the value. A swipe follows the finger with a rubber band past either
// end, coasts with inertia after release and springs back into range. Layouts can keep the lengths in step.
#include <cstdint>

#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/Transform.h"

namespace Skrimkit
{
class skrimUIItem;
class skrimUILayout;
class skrimUIBaseLayoutContainer;
class skrimUIScrollbar;

class skrimUIScrollableArea : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimUIScrollableArea)
public:
    static constexpr int32_t kHorizontal = 0;
    static constexpr int32_t kVertical = 1;
    static constexpr float kSwipeDeadZone = 0.02f;

    ORVEL_DECLARE_FIELD(contentLength, float);
    ORVEL_DECLARE_FIELD(visibleAreaLength, float);
    ORVEL_DECLARE_FIELD(contentContainer, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(scrollBar, managed::Ref<skrimUIScrollbar>);
    ORVEL_DECLARE_FIELD(backgroundUIItem, managed::Ref<skrimUIItem>);
    ORVEL_DECLARE_FIELD(scrollAxes, int32_t);
    ORVEL_DECLARE_FIELD(allowSwipeScrolling, bool);
    ORVEL_DECLARE_FIELD(allowScrollWheel, bool);
    ORVEL_DECLARE_FIELD_WITH(areaLayout, (.Private().template Attribute<OrvelEngine::SerializeField>()),
                             managed::Ref<skrimUILayout>);
    ORVEL_DECLARE_FIELD_WITH(contentLayoutContainer, (.Private().template Attribute<OrvelEngine::SerializeField>()),
                             managed::Ref<skrimUIBaseLayoutContainer>);
    ORVEL_DECLARE_FIELD_WITH(isBackgroundButtonDown, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(isBackgroundButtonOver, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(swipePressStartLocalPos, (.NotSerialized()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(swipeContentStartLocalPos, (.NotSerialized()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(swipeContentDestLocalPos, (.NotSerialized()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(isSwipeInProgress, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(swipePrevPressLocalPos, (.NotSerialized()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(swipeVelocity, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(snapBackVelocity, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD(scrollMessageName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(percent, float);
    ORVEL_DECLARE_FIELD(OnScroll, managed::Event<void(skrimUIScrollableArea*)>);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_ContentLength, float());
    ORVEL_DECLARE_METHOD(set_ContentLength, void(float v));
    ORVEL_DECLARE_METHOD(get_VisibleAreaLength, float());
    ORVEL_DECLARE_METHOD(set_VisibleAreaLength, void(float v));
    ORVEL_DECLARE_METHOD(get_Value, float());
    ORVEL_DECLARE_METHOD(set_Value, void(float v));
    ORVEL_DECLARE_METHOD(SetValueSilently, void(float v));
    ORVEL_DECLARE_METHOD(get_ContentContainerOffset, OrvelEngine::Vector3());
    ORVEL_DECLARE_METHOD(set_ContentContainerOffset, void(OrvelEngine::Vector3 v));
    ORVEL_DECLARE_METHOD(MeasureContentLength, float());
    // Grows lo/hi by the mesh bounds' corners of the node and, while the node is active, of its children, in the
    // space worldToContent maps to.
    static void GetRendererBoundsInChildren(const OrvelEngine::Matrix4x4& worldToContent, OrvelEngine::Vector3& lo,
                                            OrvelEngine::Vector3& hi, OrvelEngine::Transform* node);
    ORVEL_DECLARE_METHOD(get_MessageTarget, managed::Ref<OrvelEngine::GameObject>());
    ORVEL_DECLARE_METHOD(set_MessageTarget, void(OrvelEngine::GameObject* target));
    ORVEL_DECLARE_METHOD(get_AreaLayout, managed::Ref<skrimUILayout>());
    ORVEL_DECLARE_METHOD(set_AreaLayout, void(skrimUILayout* layout));
    ORVEL_DECLARE_METHOD(get_ContentLayoutContainer, managed::Ref<skrimUIBaseLayoutContainer>());
    ORVEL_DECLARE_METHOD(set_ContentLayoutContainer, void(skrimUIBaseLayoutContainer* container));
    ORVEL_DECLARE_METHOD(UpdateLengths, void(float oldContent, float newContent, float oldVisible, float newVisible));
    ORVEL_DECLARE_METHOD(UpdateScrollbarActiveState, void());
    // The world point under the item's touch at the item's depth; the item's own place when no UI camera covers
    // the area's layer (the press is then ignored).
    ORVEL_DECLARE_METHOD(CalculateClickWorldPos, OrvelEngine::Vector3(skrimUIItem* item));

    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(ScrollBarChanged, void(skrimUIScrollbar* bar));
    ORVEL_DECLARE_METHOD(ScrollWheelChanged, void(float wheel));
    ORVEL_DECLARE_METHOD(BackgroundButtonDown, void());
    ORVEL_DECLARE_METHOD(BackgroundButtonRelease, void());
    ORVEL_DECLARE_METHOD(BackgroundHoverOver, void());
    ORVEL_DECLARE_METHOD(BackgroundHoverOut, void());
    ORVEL_DECLARE_METHOD(AreaLayoutReshaped, void(OrvelEngine::Vector3 dMin, OrvelEngine::Vector3 dMax));
    ORVEL_DECLARE_METHOD(ContentLayoutChanged, void());
    ORVEL_DECLARE_METHOD(SwipeUpdate, void());

private:
    void ApplyValueToContent();
    void SendScrollMessage();
    void UpdateSwipePosition();
    // Ends a press or swipe: leaves the manager's input update (when a manager exists) and clears both flags.
    void StopSwipe();
    // The press point in the area's local space; false when no camera can place it.
    bool LocalPressPoint(OrvelEngine::Vector3& local);
    // The scrollbar follows without notifying.
    void ScrollbarFollows(float v);
};
} // namespace Skrimkit
