#include <algorithm>
#include <vector>

#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"

// The order rebuild of a canvas: its draw entries in hierarchy order, masks closed after their subtree,
// one placeholder where each nested canvas first appears, and the absolute depths of every renderer.

using Orvel::GameObject;
using Orvel::Transform;

namespace
{
void CanvasCollectRenderers(Transform& transform, std::vector<CanvasRenderer*>& out)
{
    if (GameObject* gameObject = transform.GetGameObjectPtr())
        for (int32_t i = 0; i < gameObject->GetComponentCount(); i++)
        {
            Orvel::Component* component = gameObject->GetComponentAtIndex(i);
            if (component != nullptr && component->GetCachedClassID() == CanvasRenderer::kClassID)
                out.push_back(static_cast<CanvasRenderer*>(component));
        }
    for (int32_t i = 0; i < transform.GetChildrenCount(); i++)
        if (Transform* child = transform.GetChild(i))
            CanvasCollectRenderers(*child, out);
}

Transform* CanvasOrderTransformOf(const Orvel::Component& component)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}

// Whether the ancestor lies strictly above the transform.
bool CanvasHasStrictAncestor(Transform* transform, Transform* ancestor)
{
    if (transform == nullptr || ancestor == nullptr)
        return false;
    for (Transform* walk = transform->GetParent(); walk != nullptr; walk = walk->GetParent())
        if (walk == ancestor)
            return true;
    return false;
}

void CanvasFillPlaceholder(Canvas& owner, Canvas& nested, CanvasDrawEntry& entry)
{
    entry = CanvasDrawEntry();
    entry.nestedPlaceholder = true;
    Transform* transform = CanvasOrderTransformOf(nested);
    if (transform == nullptr)
        return;
    MultiplyMatrices3x4f(owner.GetBatchData().worldToLocal, transform->GetLocalToWorldMatrix(), entry.matrix);
    Rectf rect;
    if (transform->GetCachedClassID() == RectTransform::kClassID)
        rect = static_cast<RectTransform*>(transform)->GetRect();
    entry.boundsMin = Vector3f(rect.x, rect.y, 0.0f);
    entry.boundsMax = Vector3f(rect.x + rect.width, rect.y + rect.height, 0.0f);
    entry.rect = CanvasRectOfBox(entry.matrix, entry.boundsMin, entry.boundsMax);
}

bool CompareNestedCanvases(const Canvas* a, const Canvas* b)
{
    if (Canvas::GetRenderMode(*a) != kCanvasScreenSpaceOverlay &&
        a->GetCachedSortingLayerIndex() != b->GetCachedSortingLayerIndex())
        return a->GetCachedSortingLayerIndex() < b->GetCachedSortingLayerIndex();
    if (a->GetSortingOrder() != b->GetSortingOrder())
        return a->GetSortingOrder() < b->GetSortingOrder();
    if (a->GetPlaceholderSequence() == -1.0f)
        return false;
    return a->GetPlaceholderSequence() < b->GetPlaceholderSequence() || b->GetPlaceholderSequence() == -1.0f;
}

void CanvasNumberDepths(Canvas& canvas, int32_t& counter)
{
    CanvasBatchData& data = canvas.GetBatchData();
    const std::vector<Canvas*> nested = canvas.GetNestedCanvases();
    int32_t position = -1;
    size_t next = 0;
    const std::vector<CanvasRendererSlot*> slots = data.slots;
    for (CanvasRendererSlot* slot : slots)
    {
        position++;
        if (slot == nullptr)
            continue;
        while (slot->entryIndex > position && next < nested.size())
        {
            CanvasNumberDepths(*nested[next], counter);
            next++;
            position++;
        }
        slot->absoluteDepth = counter++;
    }
    for (; next < nested.size(); next++)
        CanvasNumberDepths(*nested[next], counter);
}
} // namespace

void Canvas::RebuildDrawOrder(Canvas& canvas)
{
    Transform* own = CanvasOrderTransformOf(canvas);
    std::vector<CanvasRenderer*> renderers;
    if (own != nullptr)
        CanvasCollectRenderers(*own, renderers);
    CanvasBatchData& data = canvas.m_BatchData;
    data.DetachAll();
    for (Canvas* nested : canvas.m_NestedCanvases)
        nested->m_PlaceholderSequence = -1.0f;
    std::vector<CanvasRenderer*> masks;
    float placeholders = 0.0f;
    for (CanvasRenderer* renderer : renderers)
    {
        Transform* transform = CanvasOrderTransformOf(*renderer);
        while (!masks.empty() && masks.back() != renderer &&
               !CanvasHasStrictAncestor(transform, CanvasOrderTransformOf(*masks.back())))
        {
            masks.back()->RegisterInCanvas(canvas, true);
            masks.pop_back();
        }
        if (renderer->GetIsMask())
            masks.push_back(renderer);
        Canvas* owner = renderer->RegisterInCanvas(canvas, false);
        if (owner == nullptr || owner == &canvas)
            continue;
        Canvas* nested = owner;
        while (nested != nullptr && nested->m_ParentCanvas != &canvas)
            nested = nested->m_ParentCanvas;
        if (nested == nullptr || nested->m_PlaceholderSequence != -1.0f)
            continue;
        data.entries.emplace_back();
        CanvasFillPlaceholder(canvas, *nested, data.entries.back());
        nested->m_PlaceholderSequence = placeholders;
        placeholders += 1.0f;
    }
    while (!masks.empty())
    {
        masks.back()->RegisterInCanvas(canvas, true);
        masks.pop_back();
    }
    std::stable_sort(canvas.m_NestedCanvases.begin(), canvas.m_NestedCanvases.end(), &CompareNestedCanvases);
    AssignAbsoluteDepths(canvas);
    data.batchDirty = true;
    data.orderDirty = false;
}

void Canvas::AssignAbsoluteDepths(Canvas& canvas)
{
    Canvas& root = canvas.GetSortingCanvas();
    int32_t counter = 0;
    CanvasNumberDepths(root, counter);
}
