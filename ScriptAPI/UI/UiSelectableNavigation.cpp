// How a selectable hands the selection on when a move event reaches it: to an explicit neighbour, or to the
// best-placed other control found by a geometric search over every enabled selectable.
#include <algorithm>
#include <cmath>
#include <limits>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/UI/UiEventSystem.h"
#include "ScriptAPI/UI/UiSelectable.h"

namespace OrvelEngine::UI
{
using managed::Ref;

namespace selectablenavigation
{
// Bit 0 of the mode searches left and right, bit 1 up and down.
constexpr int32_t kHorizontalBit = 1, kVerticalBit = 2;

bool Searches(UiNavigationMode mode, int32_t bit)
{
    return mode != UiNavigationMode::Explicit && (static_cast<int32_t>(mode) & bit) != 0;
}

Vector3 LocalCentre(Transform* transform)
{
    if (RectTransform* rect = managed::As<RectTransform>(transform))
    {
        const Vector2 centre = rect->get_rect().get_center();
        return Vector3(centre.x, centre.y, 0.0f);
    }
    return Vector3(0.0f, 0.0f, 0.0f);
}
} // namespace selectablenavigation

Vector3 UiSelectable::EdgePointInDirection(RectTransform* rect, Vector2 direction)
{
    if (rect == nullptr)
        return Vector3(0.0f, 0.0f, 0.0f);
    if (direction.x != 0.0f || direction.y != 0.0f)
        direction = direction / std::max(std::fabs(direction.x), std::fabs(direction.y));
    const Rect r = rect->get_rect();
    const Vector2 centre = r.get_center();
    return Vector3(centre.x + r.width * direction.x * 0.5f, centre.y + r.height * direction.y * 0.5f, 0.0f);
}

Ref<UiSelectable> UiSelectable::FindNeighbour(Vector3 direction)
{
    Ref<UiSelectable> keep(this);
    const Vector3 dir = direction.get_normalized();
    Ref<Transform> own = get_transform();
    const Vector3 localDir = Quaternion::Inverse(own->get_rotation()) * dir;
    const Vector3 edge = EdgePointInDirection(managed::As<RectTransform>(own.Get()), Vector2(localDir.x, localDir.y));
    const Vector3 origin = own->TransformPoint(edge);
    Ref<UiSelectable> best;
    float bestScore = -std::numeric_limits<float>::infinity();
    Ref<SelectableList> candidates = get_EnabledSelectables();
    const int32_t count = candidates->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<UiSelectable> candidate = candidates->get_Item(i);
        if (candidate.Get() == this || !OrvelEngine::Object::op_Implicit(candidate.Get()))
            continue;
        if (!candidate->CanInteract() || candidate->navigation.mode == UiNavigationMode::None)
            continue;
        Ref<Transform> at = candidate->get_transform();
        const Vector3 target = at->TransformPoint(selectablenavigation::LocalCentre(at.Get()));
        const Vector3 v = target - origin;
        const float dot = Vector3::Dot(dir, v);
        if (dot <= 0.0f)
            continue;
        const float score = dot / v.get_sqrMagnitude();
        if (score > bestScore)
        {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

Ref<UiSelectable> UiSelectable::NeighbourLeft_Impl()
{
    if (navigation.mode == UiNavigationMode::Explicit)
        return navigation.neighbourLeft;
    if (!selectablenavigation::Searches(navigation.mode, selectablenavigation::kHorizontalBit))
        return nullptr;
    Ref<Transform> own = get_transform();
    return FindNeighbour(own->get_rotation() * Vector3(-1.0f, 0.0f, 0.0f));
}

Ref<UiSelectable> UiSelectable::NeighbourRight_Impl()
{
    if (navigation.mode == UiNavigationMode::Explicit)
        return navigation.neighbourRight;
    if (!selectablenavigation::Searches(navigation.mode, selectablenavigation::kHorizontalBit))
        return nullptr;
    Ref<Transform> own = get_transform();
    return FindNeighbour(own->get_rotation() * Vector3(1.0f, 0.0f, 0.0f));
}

Ref<UiSelectable> UiSelectable::NeighbourUp_Impl()
{
    if (navigation.mode == UiNavigationMode::Explicit)
        return navigation.neighbourUp;
    if (!selectablenavigation::Searches(navigation.mode, selectablenavigation::kVerticalBit))
        return nullptr;
    Ref<Transform> own = get_transform();
    return FindNeighbour(own->get_rotation() * Vector3(0.0f, 1.0f, 0.0f));
}

Ref<UiSelectable> UiSelectable::NeighbourDown_Impl()
{
    if (navigation.mode == UiNavigationMode::Explicit)
        return navigation.neighbourDown;
    if (!selectablenavigation::Searches(navigation.mode, selectablenavigation::kVerticalBit))
        return nullptr;
    Ref<Transform> own = get_transform();
    return FindNeighbour(own->get_rotation() * Vector3(0.0f, -1.0f, 0.0f));
}

void UiSelectable::HandleMove_Impl(UiAxisEventData* eventData)
{
    Ref<UiSelectable> keep(this);
    Ref<UiSelectable> neighbour;
    switch (managed::NullCheck(eventData)->get_moveDirection())
    {
    case UiMoveDirection::Left: neighbour = NeighbourLeft(); break;
    case UiMoveDirection::Up: neighbour = NeighbourUp(); break;
    case UiMoveDirection::Right: neighbour = NeighbourRight(); break;
    case UiMoveDirection::Down: neighbour = NeighbourDown(); break;
    default: return;
    }
    MoveSelectionTo(eventData, neighbour.Get());
}

void UiSelectable::MoveSelectionTo(UiAxisEventData* eventData, UiSelectable* neighbour)
{
    Ref<UiSelectable> target(neighbour);
    if (!OrvelEngine::Object::op_Implicit(target.Get()) || !target->IsActive())
        return;
    Ref<UiEventSystem> events(managed::As<UiEventSystem>(eventData->eventSystem().Get()));
    if (events == nullptr)
        events = UiEventSystem::get_Current();
    if (events == nullptr)
        return;
    Ref<GameObject> object = target->get_gameObject();
    events->SetSelectedObject(object.Get(), eventData);
}
} // namespace OrvelEngine::UI
