#include "ScriptAPI/UI/UiGraphicRaycaster.h"

#include <limits>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Physics/Physics2D.h"
#include "ScriptAPI/Physics/RaycastHit.h"
#include "ScriptAPI/Physics/RaycastHit2D.h"
#include "ScriptAPI/RectTransformUtility.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiGraphic.h"
#include "ScriptAPI/UI/UiGraphicRegistry.h"
#include "ScriptAPI/UI/UiPointerEventData.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_ENUM(UiRaycastBlockers, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiRaycastBlockers");

ORVEL_DEFINE_CLASS(UiGraphicRaycaster, UiRaycasterBase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiGraphicRaycaster")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kGraphicRaycasterMenu>);
    c.Attribute<RequiredComponentsAttribute>(&uiattributes::RequiresCanvas);
}

namespace
{
// Highest depth first.
int32_t DeeperFirst(managed::Ref<UiGraphic> a, managed::Ref<UiGraphic> b)
{
    const int32_t da = a->get_Depth(), db = b->get_Depth();
    return db < da ? -1 : (db > da ? 1 : 0);
}
} // namespace

void UiGraphicRaycaster::Ctor()
{
    ignoreReversedGraphics = true;
    blockingObjects = UiRaycastBlockers::None;
    blockingMask = LayerMask::FromInt(-1);
    hitGraphics = managed::New<GraphicList>();
}

managed::Ref<Canvas> UiGraphicRaycaster::OwnCanvas()
{
    if (!OrvelEngine::Object::op_Implicit(cachedCanvas.Get()))
        cachedCanvas = GetComponent<Canvas>();
    return cachedCanvas;
}

managed::Ref<Camera> UiGraphicRaycaster::get_eventCamera_Impl()
{
    managed::Ref<Canvas> canvas = OwnCanvas();
    if (!OrvelEngine::Object::op_Implicit(canvas.Get()))
        return nullptr;
    const RenderMode mode = canvas->get_renderMode();
    managed::Ref<Camera> camera = canvas->get_worldCamera();
    if (mode == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    if (mode == RenderMode::ScreenSpaceCamera && !OrvelEngine::Object::op_Implicit(camera.Get()))
        return nullptr;
    if (OrvelEngine::Object::op_Implicit(camera.Get()))
        return camera;
    return Camera::get_main();
}

int32_t UiGraphicRaycaster::get_sortOrderPriority_Impl()
{
    managed::Ref<Canvas> canvas = OwnCanvas();
    if (OrvelEngine::Object::op_Implicit(canvas.Get()) && canvas->get_renderMode() == RenderMode::ScreenSpaceOverlay)
        return canvas->get_sortingOrder();
    return std::numeric_limits<int32_t>::min();
}

int32_t UiGraphicRaycaster::get_renderOrderPriority_Impl()
{
    managed::Ref<Canvas> canvas = OwnCanvas();
    if (OrvelEngine::Object::op_Implicit(canvas.Get()) && canvas->get_renderMode() == RenderMode::ScreenSpaceOverlay)
        return canvas->get_renderOrder();
    return std::numeric_limits<int32_t>::min();
}

float UiGraphicRaycaster::BlockingDistance(Canvas* canvas, Camera* eventCamera, const Ray& ray)
{
    float hitDistance = std::numeric_limits<float>::max();
    // Without a camera there are no clip planes to bound the ray: nothing blocks.
    if (canvas->get_renderMode() == RenderMode::ScreenSpaceOverlay || blockingObjects == UiRaycastBlockers::None ||
        !OrvelEngine::Object::op_Implicit(eventCamera))
        return hitDistance;
    const float rayLength = eventCamera->get_farClipPlane() - eventCamera->get_nearClipPlane();
    const int32_t mask = blockingMask.m_Mask;
    if (blockingObjects == UiRaycastBlockers::Only3D || blockingObjects == UiRaycastBlockers::Both)
    {
        RaycastHit hit{};
        if (Physics::Raycast(ray, hit, rayLength, mask))
            hitDistance = hit.get_distance();
    }
    if (blockingObjects == UiRaycastBlockers::Only2D || blockingObjects == UiRaycastBlockers::Both)
    {
        const RaycastHit2D hit = Physics2D::Raycast(Vector2(ray.m_Origin.x, ray.m_Origin.y),
                                                    Vector2(ray.m_Direction.x, ray.m_Direction.y), rayLength, mask);
        if (hit.get_collider() != nullptr)
            hitDistance = rayLength * hit.get_fraction();
    }
    return hitDistance;
}

void UiGraphicRaycaster::Raycast_Impl(UiPointerEventData* eventData, ResultList* resultAppendList)
{
    managed::Ref<UiGraphicRaycaster> keep(this);
    managed::NullCheck(eventData);
    managed::NullCheck(resultAppendList);
    managed::Ref<Canvas> canvas = OwnCanvas();
    if (!OrvelEngine::Object::op_Implicit(canvas.Get()))
        return;
    managed::Ref<Camera> camera = get_eventCamera();
    const bool hasCamera = OrvelEngine::Object::op_Implicit(camera.Get());
    const Vector2 position = eventData->get_position();
    Vector2 viewport;
    if (!hasCamera)
        viewport = Vector2(position.x / float(Screen::get_width()), position.y / float(Screen::get_height()));
    else
    {
        const Vector3 v = camera->ScreenToViewportPoint(Vector3(position.x, position.y, 0.0f));
        viewport = Vector2(v.x, v.y);
    }
    if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f)
        return;
    Ray ray{};
    if (hasCamera)
        ray = camera->ScreenPointToRay(Vector3(position.x, position.y, 0.0f));
    const float hitDistance = BlockingDistance(canvas.Get(), camera.Get(), ray);
    const bool overlay = canvas->get_renderMode() == RenderMode::ScreenSpaceOverlay;

    managed::Ref<GraphicList> hits = hitGraphics;
    hits->Clear();
    CollectGraphicHits(canvas.Get(), camera.Get(), position, hits.Get());
    const int32_t count = hits->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        managed::Ref<UiGraphic> graphic = hits->get_Item(i);
        managed::Ref<GameObject> go = graphic->get_gameObject();
        managed::Ref<Transform> t = go->get_transform();
        if (ignoreReversedGraphics)
        {
            const Vector3 facing = t->get_rotation() * Vector3(0.0f, 0.0f, 1.0f);
            Vector3 reference(0.0f, 0.0f, 1.0f);
            if (hasCamera)
            {
                managed::Ref<Transform> eye = camera->get_transform();
                reference = eye->get_rotation() * Vector3(0.0f, 0.0f, 1.0f);
            }
            if (Vector3::Dot(reference, facing) <= 0.0f)
                continue;
        }
        float distance = 0.0f;
        if (hasCamera && !overlay)
        {
            const Vector3 n = t->get_forward();
            const Vector3 p = t->get_position();
            distance = Vector3::Dot(n, p - ray.m_Origin) / Vector3::Dot(n, ray.m_Direction);
            if (distance < 0.0f)
                continue;
        }
        if (distance >= hitDistance)
            continue;
        UiRaycastResult result{};
        result.set_hitObject(go.Get());
        result.raycaster = this;
        result.distance = distance;
        result.index = static_cast<float>(resultAppendList->get_Count());
        result.depth = graphic->get_Depth();
        result.sortingLayer = canvas->get_cachedSortingLayerValue();
        result.sortingOrder = canvas->get_sortingOrder();
        result.screenPosition = position;
        resultAppendList->Add(result);
    }
}

void UiGraphicRaycaster::CollectGraphicHits(Canvas* canvas, Camera* eventCamera, Vector2 screenPoint,
                                            GraphicList* results)
{
    managed::Ref<UiGraphicRegistry::GraphicSet> graphics = UiGraphicRegistry::GetGraphics(canvas);
    if (sortedGraphics == nullptr)
        sortedGraphics = managed::New<GraphicList>();
    if (depthComparison == nullptr)
        depthComparison = DepthComparison::Create<&DeeperFirst>();
    managed::Ref<GraphicList> sorted = sortedGraphics;
    managed::Ref<DepthComparison> comparison = depthComparison;
    sorted->Clear();
    const int32_t count = graphics->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        managed::Ref<UiGraphic> graphic = graphics->get_Item(i);
        if (graphic->get_Depth() == -1)
            continue;
        managed::Ref<RectTransform> rect = graphic->get_RectTransform();
        if (!RectTransformUtility::RectangleContainsScreenPoint(rect.Get(), screenPoint, eventCamera))
            continue;
        if (graphic->Raycast(screenPoint, eventCamera))
            sorted->Add(graphic);
    }
    sorted->Sort(comparison.Get());
    const int32_t hits = sorted->get_Count();
    for (int32_t i = 0; i < hits; ++i)
        results->Add(sorted->get_Item(i));
    sorted->Clear();
}
} // namespace OrvelEngine::UI
