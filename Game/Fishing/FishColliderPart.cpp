#include "Game/Fishing/FishColliderPart.h"

#include "Game/Fishing/Fish.h"

ORVEL_DEFINE_CLASS(FishColliderPart, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "FishColliderPart") {}

void FishColliderPart::Ctor()
{
}

managed::Ref<Fish> FishColliderPart::FishOf(OrvelEngine::Collider* collider)
{
    if (collider == nullptr)
        return nullptr;
    managed::Ref<Fish> fish = collider->GetComponent<Fish>();
    if (fish != nullptr)
        return fish;
    managed::Ref<FishColliderPart> part = collider->GetComponent<FishColliderPart>();
    return part != nullptr ? part->Owner : nullptr;
}
