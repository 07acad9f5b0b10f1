// A culled legacy Animation component follows the visibility of the renderers below it: it leaves its update
// list while none is visible and is posed at once in the frame one of them comes into view.
#include <algorithm>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/Legacy/AnimationManager.h"
#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace
{
constexpr int32_t kCullingRendererClass = 25;

void CollectRenderers(Orvel::Transform& node, Animation& component, std::vector<Object*>& out)
{
    if (Orvel::GameObject* gameObject = node.GetGameObjectPtr())
        if (Object* renderer = gameObject->FindComponentByClass(kCullingRendererClass))
        {
            out.push_back(renderer);
            renderer->AddEvent(&Animation::OnRendererEvent, &component);
        }
    for (int32_t i = 0; i < node.GetChildrenCount(); ++i)
        if (Orvel::Transform* child = node.GetChild(i))
            CollectRenderers(*child, component, out);
}
} // namespace

void Animation::ClearCullingRenderers()
{
    for (Object* renderer : m_CullingRenderers)
        renderer->RemoveEvent(&Animation::OnRendererEvent, this);
    m_CullingRenderers.clear();
}

void Animation::RebuildCullingRenderers()
{
    ClearCullingRenderers();
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (Orvel::Transform* root = gameObject != nullptr ? gameObject->QueryComponent<Orvel::Transform>() : nullptr)
        CollectRenderers(*root, *this, m_CullingRenderers);
    UpdateVisibility();
}

void Animation::UpdateVisibility()
{
    bool visible = false;
    for (Object* renderer : m_CullingRenderers)
        if (auto* r = dynamic_cast<Renderer*>(renderer); r != nullptr && r->IsVisibleInScene())
            visible = true;
    SetVisible(visible);
}

void Animation::SetVisible(bool visible)
{
    m_Visible = visible;
    const bool wasListed = m_ManagerNode.IsLinked();
    AddToManager();
    if (!wasListed && m_ManagerNode.IsLinked())
        UpdateAnimation(LegacyAnimationCurrentTime());
}

void Animation::OnRendererEvent(void* userData, Object* sender, int32_t eventCode)
{
    Animation& self = *static_cast<Animation*>(userData);
    if (eventCode == 0)
    {
        self.SetVisible(true);
        return;
    }
    if (eventCode == 2)
    {
        // Destroyed: the last renderer takes its place, and the callback goes with it.
        sender->RemoveEvent(&Animation::OnRendererEvent, userData);
        std::vector<Object*>& list = self.m_CullingRenderers;
        auto found = std::find(list.begin(), list.end(), sender);
        if (found != list.end())
        {
            *found = list.back();
            list.pop_back();
        }
    }
    if (eventCode == 1 || eventCode == 2)
        self.UpdateVisibility();
}
