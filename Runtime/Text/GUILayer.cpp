// The element registry and the GUI layer that draws and hit-tests its elements for one camera.
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Text/GUIElements.h"

namespace
{
constexpr uint32_t kGUILayerIgnoreRaycastMask = 1u << 2;

// Registered elements by instance ID, and the changes the next layer render applies, in order.
struct GUIElementRegistry
{
    std::set<int32_t> elements;
    std::vector<std::pair<bool, int32_t>> pending;
};
GUIElementRegistry* s_GUIElementRegistry = nullptr;

void QueueElementChange(bool add, int32_t instanceID)
{
    if (s_GUIElementRegistry != nullptr)
        s_GUIElementRegistry->pending.emplace_back(add, instanceID);
}

void ApplyPendingElementChanges()
{
    for (const std::pair<bool, int32_t>& change : s_GUIElementRegistry->pending)
    {
        if (change.first)
            s_GUIElementRegistry->elements.insert(change.second);
        else
            s_GUIElementRegistry->elements.erase(change.second);
    }
    s_GUIElementRegistry->pending.clear();
}

GUIElement* ResolveGUIElement(int32_t instanceID)
{
    PPtr<GUIElement> element;
    element.SetInstanceID(instanceID);
    return element.Get();
}

float GUIElementDepth(GUIElement& element)
{
    const Orvel::Transform* transform = element.QueryComponent<Orvel::Transform>();
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0f;
}

bool ElementOnCameraLayer(GUIElement& element, uint32_t mask)
{
    const Orvel::GameObject* gameObject = element.GetGameObjectPtr();
    return gameObject != nullptr && (gameObject->GetLayerMask() & mask) != 0;
}

void RenderCameraGUILayer(Camera& camera)
{
    GUILayer* layer = camera.QueryComponent<GUILayer>();
    if (layer != nullptr && layer->GetEnabled())
        layer->Render();
}
} // namespace

void GUIElement::JoinManagers() { QueueElementChange(true, GetInstanceID()); }

void GUIElement::LeaveManagers() { QueueElementChange(false, GetInstanceID()); }

void GUILayer::InitializeClass()
{
    if (s_GUIElementRegistry == nullptr)
        s_GUIElementRegistry = ORVEL_NEW(GUIElementRegistry, kMemManager)();
    GetCameraGUILayerSlots().renderGUILayer = &RenderCameraGUILayer;
}

void GUILayer::CleanupClass()
{
    GetCameraGUILayerSlots().renderGUILayer = nullptr;
    ORVEL_DELETE(s_GUIElementRegistry, kMemManager);
    s_GUIElementRegistry = nullptr;
}

void GUILayer::Render()
{
    if (s_GUIElementRegistry == nullptr)
        return;
    ApplyPendingElementChanges();
    if (s_GUIElementRegistry->elements.empty())
        return;
    std::vector<std::pair<float, GUIElement*>> order;
    order.reserve(s_GUIElementRegistry->elements.size());
    for (int32_t id : s_GUIElementRegistry->elements)
        if (GUIElement* element = ResolveGUIElement(id))
            order.emplace_back(GUIElementDepth(*element), element);
    // Equal depths keep instance-ID order, so a frame draws the same way every time.
    std::stable_sort(order.begin(), order.end(),
                     [](const std::pair<float, GUIElement*>& a, const std::pair<float, GUIElement*>& b) {
                         return a.first < b.first;
                     });
    Camera* camera = QueryComponent<Camera>();
    if (camera == nullptr)
        return;
    const uint32_t mask = camera->GetCullingMask();
    const Rectf rect = camera->GetPixelRect();
    for (const std::pair<float, GUIElement*>& entry : order)
        if (ElementOnCameraLayer(*entry.second, mask))
            entry.second->Draw(rect);
}

GUIElement* GUILayer::HitTest(const Vector2f& screenPosition)
{
    Camera* camera = QueryComponent<Camera>();
    if (camera == nullptr || s_GUIElementRegistry == nullptr)
        return nullptr;
    const Vector3f viewport =
        camera->ScreenToViewportPoint(Vector3f(screenPosition.x, screenPosition.y, camera->GetNear()));
    if (!(viewport.x >= 0.0f && viewport.x < 1.0f && viewport.y >= 0.0f && viewport.y < 1.0f))
        return nullptr;
    const Rectf rect = camera->GetPixelRect();
    const Rectf& window = GetRenderManager().GetWindowRect();
    const Vector2f point(viewport.x * window.width, viewport.y * window.height);
    const uint32_t mask = camera->GetCullingMask() & ~kGUILayerIgnoreRaycastMask;
    GUIElement* best = nullptr;
    float bestDepth = 0.0f;
    for (int32_t id : s_GUIElementRegistry->elements)
    {
        GUIElement* element = ResolveGUIElement(id);
        if (element == nullptr || !ElementOnCameraLayer(*element, mask) || !element->HitTest(point, rect))
            continue;
        const float depth = GUIElementDepth(*element);
        if (best == nullptr || depth > bestDepth)
        {
            best = element;
            bestDepth = depth;
        }
    }
    return best;
}
