#include "Game/Sample/SamplePracticeStart.h"

#include <cmath>
#include <string>

#include "Game/Fishing/Fish.h"
#include "Game/Fishing/RandomFishSpawner.h"
#include "Game/Fishing/SeatHud.h"
#include "Game/Fishing/RewardEffectsTweens.h"
#include "Game/Panels/NoticeBanner.h"
#include "Game/Panels/PersistentHelperBehaviour.h"
#include "Game/Panels/ResourceSpawner.h"
#include "Platform/Managed/Boxing.h"
#include "Toolkits/HashTween/HashTweenTexts.h"
#include "Toolkits/UI/PexaSprite.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(SamplePracticeStart, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SamplePracticeStart") {}

namespace
{
constexpr float kGaugeSeconds = 2.5f;

void PracticeStartLog(const std::string& line)
{
    OrvelEngine::Debug::Log(System::String::New("SamplePracticeStart: " + line).Borrow());
}

// The table's extras, which the game itself never calls: the notice banner over the sea, the persistent helper,
// and the resource spawner making one decorative fish (kept inactive under it) and finding nothing at a wrong path.
void StartPracticeExtras()
{
    if (Ref<NoticeBanner> banner = NoticeBanner::get_Instance().Get())
    {
        banner->SetText(ORVEL_STR("Practice: the sea is yours"));
        banner->Show();
        PracticeStartLog(std::string("the notice banner is shown (shown once: ") + (NoticeBanner::get_ShownOnce() ? "yes" : "no") +
                         ")");
    }
    Ref<PersistentHelperBehaviour> helper = PersistentHelperBehaviour::get_Instance();
    helper->EnsureStarted();
    PracticeStartLog("the persistent helper is started (" + std::to_string(helper->get_Started()) + ") on '" +
                     helper->get_gameObject()->get_name()->ToUtf8() + "'");
    Ref<ResourceSpawner> spawner = ResourceSpawner::Instance;
    if (!OrvelEngine::Object::op_Implicit(spawner.Get()))
        return;
    const std::string path = std::string(RandomFishSpawner::kPrefabPrefix) + "0";
    if (Ref<OrvelEngine::GameObject> made = spawner->Spawn(System::String::New(path).Borrow()))
        PracticeStartLog("the resource spawner made '" + made->get_name()->ToUtf8() + "' under '" +
                         made->get_transform()->get_parent()->get_name()->ToUtf8() + "', " +
                         (made->get_activeSelf() ? "active" : "inactive"));
    if (spawner->Spawn(ORVEL_STR("DecorFish/NoSuchFish")) == nullptr)
        PracticeStartLog("the resource spawner made nothing of a wrong path");
}

// The big-win wheel, which no catch at the practice table shows: display 0's wheel at its anchor, turned up by hand
// once the HUD's displays have bound.
void ShowPracticeWheel()
{
    Ref<SeatHud> hud = OrvelEngine::Object::FindObjectOfType<SeatHud>();
    if (!OrvelEngine::Object::op_Implicit(hud.Get()) || hud->wheelEffects == nullptr)
        return;
    Ref<SeatWheelEffect> wheel = (*hud->wheelEffects)[0];
    if (wheel == nullptr || !wheel->IsIdle())
        return;
    wheel->Show(SamplePracticeStart::kWheelValue);
    PracticeStartLog("the wheel of display 0 shows " + std::to_string(SamplePracticeStart::kWheelValue) + " in tier " +
                     std::to_string(SeatWheelEffect::TierOf(SamplePracticeStart::kWheelValue) + 1));
}
} // namespace

void SamplePracticeStart::Start()
{
    if (OrvelEngine::Object::op_Implicit(spawner.Get()))
    {
        StartCoroutine(spawner->RunScriptedSequence1());
        PracticeStartLog("the timed spawner's sequence 1 is running");
    }
    Ref<RandomFishSpawner> decor = RandomFishSpawner::instance;
    if (OrvelEngine::Object::op_Implicit(decor.Get()))
    {
        Ref<System::Collections::Generic::List<Fish>> fish = decor->SpawnRandom();
        for (Ref<Fish> each : *fish)
            each->get_gameObject()->SetActive(true);
        PracticeStartLog("the random spawner sent " + std::to_string(fish->get_Count()) + " decorative fish");
    }
    if (OrvelEngine::Object::op_Implicit(gauge.Get()))
    {
        Ref<OrvelEngine::GameObject> bar = gauge->get_gameObject();
        namespace keys = HashTweenTexts;
        HashTweenKit::HashTween::ValueTo(bar, RewardTweens::Args({{keys::kFrom, managed::Box(0.0f)},
                                                                  {keys::kTo, managed::Box(1.0f)},
                                                                  {keys::kDuration, managed::Box(kGaugeSeconds)},
                                                                  {keys::kLooping, managed::Box(HashTweenKit::LoopType::Loop)},
                                                                  {keys::kUpdateMessage, ORVEL_STR("SetFill")},
                                                                  {keys::kUpdateMessageTarget, bar}})
                                                      .Get());
        PracticeStartLog("the gauge's tween is running");
    }
    if (OrvelEngine::Object::op_Implicit(spinner.Get()))
        m_StartRotation = spinner->get_transform()->get_localRotation();
    StartPracticeExtras();
    m_NextReport = OrvelEngine::Time::get_time() + 1.0f;
}

void SamplePracticeStart::Update()
{
    if (!OrvelEngine::Object::op_Implicit(spinner.Get()) || OrvelEngine::Time::get_time() < m_NextReport)
        return;
    m_NextReport += 1.0f;
    if (!m_WheelShown)
    {
        m_WheelShown = true;
        ShowPracticeWheel();
    }
    // Read from the rotation itself: a ring lying flat has its Euler angles at the pole, where z and y blend.
    const OrvelEngine::Quaternion turn =
        OrvelEngine::Quaternion::Inverse(m_StartRotation) * spinner->get_transform()->get_localRotation();
    const double degrees = 2.0 * std::atan2(double(turn.z), double(turn.w)) * 180.0 / 3.14159265358979323846;
    const long whole = (std::lround(degrees) % 360 + 360) % 360;
    std::string line = "the spinner ring has turned to " + std::to_string(whole) + " degrees";
    if (OrvelEngine::Object::op_Implicit(gauge.Get()) && OrvelEngine::Object::op_Implicit(gauge->sprite.Get()))
        line += ", the gauge is filled to " + std::to_string(static_cast<int32_t>(std::lround(gauge->sprite->get_fillAmount() * 100.0f))) + "%";
    PracticeStartLog(line);
}
