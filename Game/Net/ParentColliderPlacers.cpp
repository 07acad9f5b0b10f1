#include "Game/Net/ParentColliderPlacers.h"

#include "Game/Fishing/TableOrientation.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Transform.h"

using managed::Ref;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(UnderlayPlacer, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "UnderlayPlacer") {}
ORVEL_DEFINE_CLASS(OverlayPlacer, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "OverlayPlacer") {}

namespace
{
// The flipped view turns the flat object half a turn about y, as it turns the whole table.
void PlaceAtCollider(OrvelEngine::Transform* self, OrvelEngine::Collider* collider, float height)
{
    const Vector3 centre = collider->get_bounds().get_center();
    self->set_position(Vector3(centre.x, centre.y + height, centre.z));
    self->set_eulerAngles(Vector3(90.0f, TableOrientation::Flipped ? 180.0f : 0.0f, 0.0f));
}

void PlaceAtParentCollider(OrvelEngine::Transform* self, float height)
{
    Ref<OrvelEngine::Transform> parent = self->get_parent();
    Ref<OrvelEngine::Collider> collider = managed::NullCheck(parent.Get())->GetComponent<OrvelEngine::Collider>();
    PlaceAtCollider(self, managed::NullCheck(collider.Get()), height);
}

// Each frame's placing passes over an object without a parent collider: its enabling has reported it already.
void KeepAtParentCollider(OrvelEngine::Transform* self, float height)
{
    Ref<OrvelEngine::Transform> parent = self->get_parent();
    if (parent == nullptr)
        return;
    Ref<OrvelEngine::Collider> collider = parent->GetComponent<OrvelEngine::Collider>();
    if (OrvelEngine::Object::op_Implicit(collider.Get()))
        PlaceAtCollider(self, collider.Get(), height);
}
} // namespace

void UnderlayPlacer::OnEnable()
{
    PlaceAtParent();
}

void UnderlayPlacer::LateUpdate()
{
    KeepAtParentCollider(get_transform().Get(), kDrop);
}

void UnderlayPlacer::PlaceAtParent()
{
    PlaceAtParentCollider(get_transform().Get(), kDrop);
}

void OverlayPlacer::OnEnable()
{
    PlaceAtParent();
}

void OverlayPlacer::LateUpdate()
{
    KeepAtParentCollider(get_transform().Get(), kLift);
}

void OverlayPlacer::PlaceAtParent()
{
    PlaceAtParentCollider(get_transform().Get(), kLift);
}
