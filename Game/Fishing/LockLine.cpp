#include "Game/Fishing/LockLine.h"

#include <algorithm>
#include <cmath>

#include "Game/Data/GameState.h"
#include "Game/Fishing/CannonController.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishManager.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics/Collider.h"
#include "Toolkits/UI/PexaSprite.h"

using managed::Ref;
using OrvelEngine::Camera;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(LockLine, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "LockLine") {}

namespace
{
constexpr int32_t kLineScenePractice = 4;

// The scene and seat cameras of the table's live cannon controller; false when the table has none.
bool LineCameras(Ref<Camera>& scene, Ref<Camera>& seat)
{
    if (GameState::get_Instance()->get_SceneState() == kLineScenePractice)
    {
        Ref<CannonController> cannons = CannonController::Instance;
        if (!OrvelEngine::Object::op_Implicit(cannons.Get()))
            return false;
        scene = cannons->SceneCamera;
        seat = cannons->SeatCamera;
    }
    else
    {
        Ref<CannonControllerAlt> cannons = CannonControllerAlt::Instance;
        if (!OrvelEngine::Object::op_Implicit(cannons.Get()))
            return false;
        scene = cannons->SceneCamera;
        seat = cannons->SeatCamera;
    }
    return OrvelEngine::Object::op_Implicit(scene.Get()) && OrvelEngine::Object::op_Implicit(seat.Get());
}
} // namespace

void LockLine::Ctor()
{
}

void LockLine::SetTarget(Fish* fish)
{
    target = fish;
    get_gameObject()->SetActive(fish != nullptr);
}

float LockLine::FillFor(float distance)
{
    const float d = std::fabs(distance);
    if (!std::isfinite(d))
        return 0.0f;
    const float whole = d - std::fmod(d, static_cast<float>(kLinkLength)) - static_cast<float>(kLinkLength);
    return std::max(0.0f, whole) / kFullLength;
}

void LockLine::Update()
{
    Ref<FishManager> fishes = FishManager::Instance;
    const bool held = target != nullptr && OrvelEngine::Object::op_Implicit(target.Get()) &&
                      OrvelEngine::Object::op_Implicit(fishes.Get()) && fishes->get_Fish()->ContainsKey(target->Id);
    if (!held)
    {
        target = nullptr;
        get_gameObject()->SetActive(false);
        return;
    }
    Ref<OrvelEngine::Collider> collider = target->GetComponentInChildren<OrvelEngine::Collider>();
    Ref<Camera> sceneCamera;
    Ref<Camera> seatCamera;
    if (!OrvelEngine::Object::op_Implicit(collider.Get()) || !LineCameras(sceneCamera, seatCamera))
        return;
    const Vector3 screen = sceneCamera->WorldToScreenPoint(collider->get_bounds().get_center());
    const Vector3 world = seatCamera->ScreenToWorldPoint(screen);
    const Vector3 local = get_transform()->InverseTransformPoint(world);
    Ref<PexaSprite> sprite = GetComponent<PexaSprite>();
    if (OrvelEngine::Object::op_Implicit(sprite.Get()))
        sprite->set_fillAmount(FillFor(local.y));
}
