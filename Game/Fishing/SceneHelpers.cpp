#include "Game/Fishing/SceneHelpers.h"

#include "Game/Data/ConfigData.h"
#include "Game/Data/ConfigRows.h"
#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Fishing/CannonController.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Fishing/RoomSceneController.h"
#include "Game/Fishing/TutorialGuide.h"
#include "Game/Fishing/UIRoutine.h"
#include "Game/Shell/AppRoot.h"
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/TextAsset.h"
#include "ScriptAPI/Transform.h"

using managed::Ref;
using OrvelEngine::Vector3;
using System::String;

ORVEL_DEFINE_CLASS(SequenceStep, System::Object, "Assembly-CSharp.dll", "", "SequenceStep") {}
ORVEL_DEFINE_CLASS(SceneHelpers, Singleton<SceneHelpers>, "Assembly-CSharp.dll", "", "SceneHelpers") {}

namespace
{
constexpr char kHelpersResourcePrefix[] = "Tables/";
constexpr int32_t kHelpersStepFields = 4;
constexpr int32_t kHelpersFishScene = 1;
} // namespace

void SceneHelpers::Ctor()
{
    resourcePrefix = String::New(kHelpersResourcePrefix);
    steps = managed::New<Steps>();
    Singleton<SceneHelpers>::Ctor();
}

std::vector<std::string> SceneHelpers::SplitLines(const std::string& text)
{
    std::vector<std::string> found;
    size_t from = 0;
    while (from <= text.size())
    {
        const size_t end = text.find_first_of("\r\n", from);
        const size_t stop = end == std::string::npos ? text.size() : end;
        if (stop > from)
            found.push_back(text.substr(from, stop - from));
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    return found;
}

Ref<SequenceStep> SceneHelpers::ParseStep(const std::string& line)
{
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;)
    {
        const size_t comma = line.find(',', from);
        fields.push_back(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    if (static_cast<int32_t>(fields.size()) < kHelpersStepFields)
        managed::RaiseIndexOutOfRange();
    Ref<SequenceStep> step = managed::New<SequenceStep>();
    step->StepId = bcl::ParseInt32(String::New(fields[0]).Borrow());
    step->StepValue = bcl::ParseInt32(String::New(fields[3]).Borrow());
    step->Target = String::New(fields[1]);
    step->TargetCopy = step->Target;
    return step;
}

void SceneHelpers::StartSequence(String* name)
{
    sequenceName = name;
    stepIndex = 0;
    steps->Clear();
    Ref<String> path = String::Concat(resourcePrefix.Get(), name);
    Ref<OrvelEngine::Object> found = OrvelEngine::Resources::Load(path.Get(), managed::TypeOfClass<OrvelEngine::TextAsset>());
    Ref<OrvelEngine::TextAsset> asset = managed::As<OrvelEngine::TextAsset>(found.Get());
    Ref<String> text = managed::NullCheck(asset.Get())->get_text();
    const std::vector<std::string> split = SplitLines(managed::NullCheck(text.Get())->ToUtf8());
    lines = Lines::New(static_cast<int32_t>(split.size()));
    for (size_t i = 0; i < split.size(); ++i)
        (*lines)[static_cast<int32_t>(i)] = String::New(split[i]);
    if (split.empty())
        return;
    for (const std::string& line : split)
        steps->Add(ParseStep(line));
    NextStep();
}

void SceneHelpers::NextStep()
{
    if (stepIndex >= managed::NullCheck(lines.Get())->get_Length())
        return;
    Ref<SequenceStep> step = steps->get_Item(stepIndex);
    RunStep(step.Get());
    ++stepIndex;
}

void SceneHelpers::RunStep(SequenceStep* step)
{
    Ref<TutorialGuide> guide = TutorialGuide::Instance;
    managed::NullCheck(guide.Get())->StartCoroutine(guide->ShowStepRoutine(managed::NullCheck(step)->Target, kGuideMode));
}

managed::Enumerator SceneHelpers::CreateRoutine(Ref<OrvelEngine::Component> target, bool highlight)
{
    co_yield nullptr;
    SetTutorialGuideLayer(managed::NullCheck(target.Get())->get_gameObject().Get(),
                          highlight ? TutorialGuideLayer::FishHighlight : TutorialGuideLayer::Default);
}

void SceneHelpers::PauseAllFish(bool resume)
{
    Ref<FishManager> manager = FishManager::Instance;
    Ref<FishManager::FishMap> all = managed::NullCheck(manager.Get())->get_Fish();
    for (auto entry : *all)
    {
        Ref<Fish> one = entry.value;
        Ref<WaypointKit::hoMove> mover = managed::NullCheck(one.Get())->get_Mover();
        if (resume)
            managed::NullCheck(mover.Get())->Resume();
        else
            managed::NullCheck(mover.Get())->Pause();
    }
}

void SceneHelpers::MarkFish(int32_t fishId)
{
    Ref<FishManager> manager = FishManager::Instance;
    Ref<Fish> fish = managed::NullCheck(manager.Get())->get_Fish()->get_Item(fishId);
    Ref<OrvelEngine::Collider> collider = fish->GetComponent<OrvelEngine::Collider>();
    const Vector3 centre = managed::NullCheck(collider.Get())->get_bounds().get_center();
    Ref<CannonController> cannons = CannonController::Instance;
    managed::NullCheck(cannons.Get());
    const Vector3 screen = managed::NullCheck(cannons->SceneCamera.Get())->WorldToScreenPoint(centre);
    const Vector3 point =
        managed::NullCheck(cannons->SeatCamera.Get())->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f));
    Ref<TutorialGuide> guide = TutorialGuide::Instance;
    Ref<OrvelEngine::GameObject> first = managed::NullCheck(guide.Get())->lockPointer;
    Ref<OrvelEngine::GameObject> second = guide->thirdPointer;
    managed::NullCheck(first.Get())->get_transform()->set_position(point);
    managed::NullCheck(second.Get())->get_transform()->set_position(point);
    second->SetActive(false);
    first->SetActive(true);
}

void SceneHelpers::PlaceMarker(OrvelEngine::GameObject* target, OrvelEngine::GameObject* marker)
{
    if (!OrvelEngine::Object::op_Implicit(target) || !OrvelEngine::Object::op_Implicit(marker))
        return;
    Ref<OrvelEngine::Collider> collider = target->GetComponent<OrvelEngine::Collider>();
    const Vector3 centre = managed::NullCheck(collider.Get())->get_bounds().get_center();
    marker->SetActive(true);
    marker->get_transform()->set_position(centre);
}

void SceneHelpers::RefreshGunUpgradeButton()
{
    Ref<GameState> state = GameState::get_Instance();
    if (state->get_SceneState() != kHelpersFishScene)
        return;
    Ref<FishingSceneController> scene = FishingSceneController::Instance;
    if (state->get_UpgradeHintState() == 0 || state->get_UpgradeHintState() == 1)
    {
        state->set_UpgradeHintState(2);
        managed::NullCheck(scene.Get())->ShowUpgradeParts();
    }
    const uint8_t gunId = state->get_SelectedGunId();
    Ref<GunRow> gun = ConfigData::get_Instance()->GetGunConfig(gunId);
    Ref<GunState> gunState = state->get_GunStates()->get_Item(gunId);
    const int32_t level = managed::NullCheck(gun.Get())->levelBase + gunState->get_Level();
    if (level <= kLastUpgradableLevel)
    {
        Ref<GunLevelRow> next = ConfigData::get_Instance()->GetGunLevelConfig(level + 1);
        Ref<PlayerInfo> me = state->get_MyPlayer();
        if (managed::NullCheck(me.Get())->get_Currency2() < managed::NullCheck(next.Get())->upgradeCost)
            managed::NullCheck(scene.Get())->HideUpgradeBadge();
        else
            managed::NullCheck(scene.Get())->ShowUpgradeBadge();
    }
    else
    {
        managed::NullCheck(scene.Get())->HideUpgradeBadge();
    }
}

void SceneHelpers::StartRoutineOnRoot(OrvelEngine::Component* target, bool highlight)
{
    Ref<OrvelEngine::Component> kept(target);
    AppRoot::get_Instance()->StartCoroutine(get_Instance()->CreateRoutine(kept, highlight));
}

void SceneHelpers::StartRoomRoutine(System::Object* target)
{
    Ref<System::Object> kept(target);
    Ref<RoomSceneController> room = RoomSceneController::Instance;
    managed::NullCheck(room.Get())->StartCoroutine(UIRoutine::Create(kept, kGuideMode));
}
