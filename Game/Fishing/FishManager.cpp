#include "Game/Fishing/FishManager.h"

#include "Game/Data/GameState.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Fishing/TableOrientation.h"
#include "Game/Shell/ScreenShaker.h"
#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"

using managed::Ref;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using WaypointKit::WaypointPath;

ORVEL_DEFINE_CLASS(FishManager, MonoSingleton<FishManager>, "Assembly-CSharp.dll", "", "FishManager")
{
}

namespace
{
constexpr int32_t kBindPathsInGroupA = 37;
constexpr int32_t kBindShiftedPathFirst = 57;
constexpr int32_t kBindShiftedPathSideways = 58;

Ref<Transform> BindFindPathChild(Transform* parent, const char* prefix, int32_t number)
{
    std::string name = std::string(prefix) + std::to_string(number);
    return parent->Find(System::String::New(name).Get());
}

Ref<WaypointPath> BindPathOf(Transform* holder)
{
    if (!OrvelEngine::Object::op_Implicit(holder))
        return nullptr;
    return holder->GetComponent<WaypointPath>();
}
} // namespace

void FishManager::Ctor()
{
    fish = managed::New<FishMap>();
    paths = Paths::New(kSinglePaths);
    groupPaths = Paths::New(kGroupRows * kGroupColumns);
}

Ref<FishManager::FishMap> FishManager::get_Fish()
{
    return fish;
}

int32_t FishManager::StepFishId(int32_t id, int32_t step)
{
    const int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(id) + static_cast<uint32_t>(step));
    return managed::Rem(sum, kFishIdSpan);
}

void FishManager::Start()
{
    BindPaths();
}

void FishManager::BindPath(WaypointPath* path, int32_t index, bool flipped)
{
    if (path == nullptr || !flipped)
        return;
    // The view is turned for seats 2 and 3: the paths are mirrored so that fish still cross the same way.
    Ref<Transform> body = path->get_transform();
    const Vector3 euler = body->get_localEulerAngles();
    body->set_localEulerAngles(Vector3(-euler.x, euler.y, euler.z));
    if (index >= kBindShiftedPathFirst)
    {
        Vector3 at = body->get_localPosition();
        at.z += 25.0f;
        if (index == kBindShiftedPathSideways)
            at.x += 35.0f;
        body->set_localPosition(at);
    }
}

void FishManager::BindPaths()
{
    gameState = GameState::get_Instance();
    shaker = ScreenShaker::get_Instance();
    Ref<OrvelEngine::GameObject> rootObject = OrvelEngine::GameObject::Find(ORVEL_STR(TableNames::kFishPathRoot));
    if (!OrvelEngine::Object::op_Implicit(rootObject.Get()))
    {
        OrvelEngine::Debug::LogError(ORVEL_STR("FishManager: the scene has no fish path root."));
        return;
    }
    Ref<Transform> root = rootObject->get_transform();
    Ref<Transform> groupA = root->Find(ORVEL_STR(TableNames::kFishPathGroupA));
    Ref<Transform> groupB = root->Find(ORVEL_STR(TableNames::kFishPathGroupB));
    const bool flipped = TableOrientation::Flipped;
    for (int32_t i = 0; i < kSinglePaths; ++i)
    {
        Ref<Transform> group = i < kBindPathsInGroupA ? groupA : groupB;
        const int32_t number = i < kBindPathsInGroupA ? i : i - kBindPathsInGroupA;
        Ref<WaypointPath> path;
        if (OrvelEngine::Object::op_Implicit(group.Get()))
            path = BindPathOf(BindFindPathChild(group.Get(), TableNames::kFishPathPrefix, number).Get());
        (*paths)[i] = path;
        BindPath(path.Get(), i, flipped);
    }
    for (int32_t row = 0; row < kGroupRows; ++row)
    {
        Ref<Transform> rowObject = BindFindPathChild(root.Get(), TableNames::kFishGroupRowPrefix, row);
        for (int32_t column = 0; column < kGroupColumns; ++column)
        {
            Ref<WaypointPath> path;
            if (OrvelEngine::Object::op_Implicit(rowObject.Get()))
                path = BindPathOf(BindFindPathChild(rowObject.Get(), TableNames::kFishPathPrefix, column + 1).Get());
            (*groupPaths)[row * kGroupColumns + column] = path;
            BindPath(path.Get(), -1, flipped);
        }
    }
}
