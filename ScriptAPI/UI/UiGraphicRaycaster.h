#pragma once
// OrvelEngine.UI.UiGraphicRaycaster: the raycaster on a canvas. It takes the canvas's graphics from the graphic
// registry, keeps those whose rect holds the pointer and whose filter chain accepts it, orders them by draw depth
// (topmost first), drops those facing away or lying beyond a blocking collider, and appends one result per hit.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/UI/UiGraphic.h"
#include "ScriptAPI/UI/UiRaycasterBase.h"

namespace OrvelEngine::UI
{


// What may hide graphics from the ray.
enum class UiRaycastBlockers : int32_t
{
    None = 0,
    Only2D = 1,
    Only3D = 2,
    Both = 3,
};
ORVEL_DECLARE_ENUM(UiRaycastBlockers);

class UiGraphicRaycaster : public UiRaycasterBase
{
    ORVEL_CLASS(UiGraphicRaycaster)
public:
    using GraphicList = System::Collections::Generic::List<UiGraphic>;
    using DepthComparison = GraphicList::Comparison;

    ORVEL_DECLARE_FIELD_WITH(ignoreReversedGraphics, (.Private().template Attribute<SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(blockingObjects, (.Protected().template Attribute<SerializeField>()), UiRaycastBlockers);
    ORVEL_DECLARE_FIELD_WITH(blockingMask, (.Protected().template Attribute<SerializeField>()), LayerMask);
    ORVEL_DECLARE_FIELD_WITH(cachedCanvas, (.Private().NotSerialized()), managed::Ref<Canvas>);
    ORVEL_DECLARE_FIELD_WITH(hitGraphics, (.Private().NotSerialized().ReadOnly()), managed::Ref<GraphicList>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(sortedGraphics, (.Private()), managed::Ref<GraphicList>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(depthComparison, (.Private()), managed::Ref<DepthComparison>);

    void Ctor();
    ORVEL_OVERRIDE(Raycast, void(UiPointerEventData* eventData, ResultList* resultAppendList));
    ORVEL_OVERRIDE(get_eventCamera, managed::Ref<Camera>());
    ORVEL_OVERRIDE(get_sortOrderPriority, int32_t());
    ORVEL_OVERRIDE(get_renderOrderPriority, int32_t());
    bool get_ignoreReversedGraphics() { return ignoreReversedGraphics; }
    ORVEL_EXPOSE(get_ignoreReversedGraphics);
    void set_ignoreReversedGraphics(bool value) { ignoreReversedGraphics = value; }
    ORVEL_EXPOSE(set_ignoreReversedGraphics);
    UiRaycastBlockers get_blockingObjects() { return blockingObjects; }
    ORVEL_EXPOSE(get_blockingObjects);
    void set_blockingObjects(UiRaycastBlockers value) { blockingObjects = value; }
    ORVEL_EXPOSE(set_blockingObjects);
    // The graphics of the canvas under the point, topmost first, appended to results. Not reentrant: every
    // graphic raycaster sorts in one shared list.
    ORVEL_DECLARE_STATIC_METHOD(CollectGraphicHits,
                                void(Canvas* canvas, Camera* eventCamera, Vector2 screenPoint, GraphicList* results));

private:
    managed::Ref<Canvas> OwnCanvas();
    // The distance up to which graphics stay visible along the ray: the largest float without a blocking hit.
    float BlockingDistance(Canvas* canvas, Camera* eventCamera, const Ray& ray);
};
} // namespace OrvelEngine::UI
