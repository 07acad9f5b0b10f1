// A swimming fish: its tilt with the heading, its lock marker, and its way out at the path's end.
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/TableOrientation.h"
#include "ScriptAPI/GameObject.h"

using managed::Ref;
using OrvelEngine::Vector3;

float Fish::HeadingRoll(float headingY, bool flipped)
{
    float y = headingY;
    if (y > 180.0f)
        y -= 360.0f;
    else if (y < -180.0f)
        y += 360.0f;
    float roll;
    if (y >= -90.0f && y <= 90.0f)
        roll = 2.0f * y / 3.0f;
    else if (y > 90.0f)
        roll = -2.0f * y / 3.0f + 120.0f;
    else
        roll = -2.0f * y / 3.0f - 120.0f;
    return flipped ? -roll : roll;
}

void Fish::Update()
{
    UpdateOrientation();
}

void Fish::UpdateOrientation()
{
    Ref<OrvelEngine::Transform> body = get_Body();
    const Vector3 euler = body->get_eulerAngles();
    // Kinds 20 to 22 lie flat whatever their heading; so does a fish that is not alive.
    if (!Alive || (Kind >= 20 && Kind <= 22))
        body->set_eulerAngles(Vector3(90.0f, euler.y, 90.0f));
    else
        body->set_eulerAngles(Vector3(euler.x, euler.y, HeadingRoll(euler.y, TableOrientation::Flipped)));
    if (OrvelEngine::Object::op_Implicit(LockMarker.Get()) && CannonControllerAlt::Instance != nullptr)
        UpdateLockMarker();
}

void Fish::UpdateLockMarker()
{
    Ref<managed::Array<int32_t>> locked = CannonControllerAlt::Instance->LockedFishIds;
    bool shown = false;
    if (locked != nullptr)
        for (int32_t seat = 0; seat < 4 && seat < locked->get_Length(); ++seat)
            shown = shown || (*locked)[seat] == Id;
    LockMarker->get_gameObject()->SetActive(shown);
}

void Fish::OnPathEnd()
{
    Ref<Fish> keep(this);
    Ref<FishManager> manager = FishManager::Instance;
    Ref<Fish> tracked;
    // Only this fish's own entry: its id may already belong to a newer fish.
    if (manager != nullptr && manager->fish->TryGetValue(Id, tracked) && tracked.Get() == this)
        manager->fish->Remove(Id);
    ReleaseLocks();
    HideMarks();
    StartCoroutine(FishRemoveRoutine());
}

managed::Enumerator Fish::FishRemoveRoutine()
{
    co_yield nullptr;
    ReturnToPool();
}
