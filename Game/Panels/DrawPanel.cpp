#include "Game/Panels/DrawPanel.h"

#include <cmath>
#include <iterator>
#include <string>

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Net/GameRequest.h"
#include "Game/Panels/DrawPanelLayout.h"
#include "Game/Panels/DrawResultPopup.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Shell/AtlasManager.h"
#include "Platform/Bcl/DateTime.h"
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTextLog.h"
#include "Toolkits/UI/PexaTweenMotion.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
namespace drawnames = DrawPanelLayout;

ORVEL_DEFINE_CLASS(DrawPanel, PanelBase, "Assembly-CSharp.dll", "", "DrawPanel")
{
}

namespace
{
constexpr float kResultAngles[] = {-340.0f, -385.0f, -430.0f, -475.0f, -515.0f, -645.0f, -605.0f, -560.0f};
constexpr float kOtherResultAngle = -360.0f;
constexpr float kDegrees = 3.14159265358979f / 180.0f;
constexpr int32_t kTemplateCount = 3;
constexpr int32_t kChaserCount = 4;
constexpr int32_t kPrizeSlots = 8;
constexpr float kSpinDelaySeconds = 3.0f;
constexpr float kLandingSeconds = 2.0f;
constexpr float kFreeTurnSeconds = 1.5f;
constexpr float kFreeTurnAngle = -720.0f;

Ref<GameObject> DrawChild(DrawPanel* panel, const std::string& path)
{
    return managed::NullCheck(panelchildren::Child(panel, path.c_str()).Get());
}

Ref<String> DrawText(int32_t id)
{
    return GameUtil::GetText(id);
}

int64_t DrawPoints()
{
    Ref<PlayerInfo> player = GameState::get_Instance()->get_MyPlayer();
    return player != nullptr ? player->get_ExchangeBalance() : 0;
}

void SetPrizeSprite(DrawPanel* panel, int32_t slot, const char* part, String* sprite)
{
    const std::string path = drawnames::kPrizePrefix + std::to_string(slot) + part;
    Ref<PexaSprite> target = panelchildren::ChildPart<PexaSprite>(panel, path.c_str());
    if (panelchildren::Exists(target.Get()) && !String::IsNullOrEmpty(sprite))
        AtlasManager::get_Instance()->SetSprite(target.Get(), sprite, false);
}

int32_t RecordValue(Message53* record, int32_t slot)
{
    const int32_t values[kPrizeSlots] = {record->value0, record->value1, record->value2, record->value3,
                                         record->value4, record->value5, record->value6, record->value7};
    return values[slot];
}
} // namespace

void DrawPanel::Ctor()
{
    PanelBase::Ctor();
    itemList = managed::New<System::Collections::Generic::List<GameObject>>();
    itemLights = managed::New<System::Collections::Generic::List<GameObject>>();
    segmentCount = kSegments;
    spinCost = 100;
    spinTimeout = 8.0f;
    feedInterval = 1.0f;
    stepInterval = 0.5f;
    prizeText = String::New("");
    random = managed::New<System::Random>();
}

managed::NullChecked<DrawPanel> DrawPanel::get_Instance()
{
    return LoadedPanel<DrawPanel>(instance, kPrefabName);
}

float DrawPanel::TargetAngle(int32_t result)
{
    return result >= 1 && result <= kPrizeSlots ? kResultAngles[result - 1] : kOtherResultAngle;
}

float DrawPanel::LandingAngle(float z, int32_t result)
{
    float target = TargetAngle(result);
    if (z > 0.0f)
        z -= 360.0f;
    const float beyond = std::fabs(target) - std::fabs(z);
    if (beyond > 0.0f && beyond < 60.0f)
        target = 2.0f * z - 2.0f * beyond;
    return target;
}

void DrawPanel::OnInit_Impl()
{
    Ref<DrawPanel> keep(this);
    closeButtonA = DrawChild(this, drawnames::kCloseButtonA);
    closeButtonB = DrawChild(this, drawnames::kCloseButtonB);
    spinButton = DrawChild(this, drawnames::kSpinButton);
    panelchildren::OnClick<&DrawPanel::OnCloseClick>(closeButtonA.Get(), this);
    panelchildren::OnClick<&DrawPanel::OnCloseClick>(closeButtonB.Get(), this);
    panelchildren::OnClick<&DrawPanel::OnSpinClick>(spinButton.Get(), this);
    wheel = DrawChild(this, drawnames::kWheel);
    spinLabel = managed::NullCheck(DrawChild(this, drawnames::kSpinLabel)->GetComponent<UILabel>().Get());
    spinLabel->set_text(DrawText(drawnames::kSpinText).Borrow());
    wheelTween = managed::NullCheck(wheel->GetComponent<PexaTweenRotation>().Get());
    wheelTween->set_enabled(false);
    wheelTween->AddFinishedHandler(EventDelegate::Callback::Create<&DrawPanel::OnSpinFinished>(this).Borrow());
    winnersLog = managed::NullCheck(DrawChild(this, drawnames::kWinnersLog)->GetComponent<PexaTextLog>().Get());
    recordLog = managed::NullCheck(DrawChild(this, drawnames::kRecordLog)->GetComponent<PexaTextLog>().Get());
    winnersLog->layout = PexaLogLayout::BottomAligned;
    recordLog->layout = PexaLogLayout::BottomAligned;
    goldLabel = managed::NullCheck(DrawChild(this, drawnames::kGoldLabel)->GetComponent<UILabel>().Get());
    pointsLabel = managed::NullCheck(DrawChild(this, drawnames::kPointsLabel)->GetComponent<UILabel>().Get());
    lightRing = DrawChild(this, drawnames::kLightRing);
    itemHolder = DrawChild(this, drawnames::kItemHolder)->get_transform();
    itemTemplates = managed::Array<GameObject>::New(kTemplateCount);
    for (int32_t i = 0; i < kTemplateCount; ++i)
        (*itemTemplates)[i] = DrawChild(this, drawnames::kItemTemplatePrefix + std::to_string(i + 1));
    chasers = managed::Array<GameObject>::New(kChaserCount);
    for (int32_t i = 0; i < kChaserCount; ++i)
        (*chasers)[i] = DrawChild(this, drawnames::kChaserPrefix + std::to_string(i + 1));
    ringCentre = (*chasers)[0]->get_transform()->get_localPosition();
    segmentAngle = 360.0f / static_cast<float>(segmentCount);
    BuildWheel(segmentCount, kRingRadius);
    coinTemplate = DrawChild(this, drawnames::kCoinTemplate);
    if (Ref<PexaSprite> coin = coinTemplate->GetComponent<PexaSprite>())
        AtlasManager::get_Instance()->SetSprite(coin.Get(), String::New(drawnames::kCoinSprite).Borrow(), false);
    coinTemplate->SetActive(false);
    CollectItems();
}

void DrawPanel::BuildWheel(int32_t count, float radius)
{
    Ref<DrawPanel> keep(this);
    const Vector3 origin = (*itemTemplates)[0]->get_transform()->get_localPosition();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<GameObject> item = managed::As<GameObject>(OrvelEngine::Object::Instantiate((*itemTemplates)[i % kTemplateCount].Get()));
        Ref<Transform> placed = managed::NullCheck(item.Get())->get_transform();
        // Parented before it is activated: a widget finds the panel that draws it when it is enabled.
        placed->set_parent(itemHolder.Get());
        item->SetActive(true);
        item->set_name(String::Concat(String::New(drawnames::kItemPrefix).Borrow(), bcl::Int32ToString(i).Borrow()).Borrow());
        const float a = (360.0f / static_cast<float>(count)) * static_cast<float>(i) * kDegrees;
        placed->set_localPosition(Vector3{origin.x + std::cos(a) * radius, origin.y + std::sin(a) * radius, origin.z});
        placed->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
    }
    for (int32_t i = 0; i < kTemplateCount; ++i)
        (*itemTemplates)[i]->SetActive(false);
}

void DrawPanel::Start()
{
    PanelBase::Start();
    CollectItems();
}

void DrawPanel::CollectItems()
{
    if (!panelchildren::Exists(itemHolder.Get()))
        return;
    itemList->Clear();
    itemLights->Clear();
    const int32_t children = itemHolder->get_childCount();
    for (int32_t i = 0; i < children; ++i)
    {
        Ref<GameObject> item = itemHolder->GetChild(i)->get_gameObject();
        itemList->Add(item);
        // Found once: the frames that put the bulbs out or light them use these.
        itemLights->Add(panelchildren::Child(item.Get(), drawnames::kItemLight));
    }
}

void DrawPanel::OnOpen_Impl()
{
    Ref<DrawPanel> keep(this);
    EnsureInit();
    SetVisible(true);
    if (Ref<SoundManager> sounds = MonoSingleton<SoundManager>::Instance)
        sounds->PlayDrawMusic();
    spinning = false;
    SendDrawRequest(String::New(drawnames::kOpenRequestText).Borrow());
    RefreshBalances();
    wheel->get_transform()->set_localRotation(OrvelEngine::Quaternion::get_identity());
    LobbyPanelTrace::Line("draw: open with %lld points", static_cast<long long>(DrawPoints()));
}

void DrawPanel::OnMessage53(Message53* record)
{
    Ref<DrawPanel> keep(this);
    if (!get_gameObject()->get_activeSelf() || record == nullptr)
        return;
    int32_t shown = 0;
    for (int32_t slot = 1; slot <= kPrizeSlots; ++slot)
    {
        const int32_t id = RecordValue(record, slot - 1);
        Ref<PrizeRow> row = GameUtil::GetValueRow(id);
        // An id the prize table does not hold leaves its slot as it was.
        if (row == nullptr || String::IsNullOrEmpty(row->iconName.Get()))
        {
            LobbyPanelTrace::Line("draw: prize %d of slot %d is not in the prize table", id, slot);
            continue;
        }
        SetPrizeSprite(this, slot, drawnames::kPrizeIcon, row->iconName.Get());
        SetPrizeSprite(this, slot, drawnames::kPrizeFrame, row->iconName2.Get());
        ++shown;
    }
    LobbyPanelTrace::Line("draw: %d prizes on the wheel", shown);
}

void DrawPanel::OnMessage54(Message54* record)
{
    // A result for a panel that never bound its wheel (never opened) has nothing to land.
    if (record == nullptr || !isInitialized || wheelTween == nullptr)
    {
        LobbyPanelTrace::Line("draw: a result for a wheel that is not open");
        return;
    }
    SpinTo(record->value);
}

void DrawPanel::RefreshIfShown()
{
    if (get_gameObject()->get_activeSelf() && panelchildren::Exists(pointsLabel.Get()))
        pointsLabel->set_text(bcl::Int64ToString(DrawPoints()).Borrow());
}

void DrawPanel::RefreshBalances()
{
    Ref<PlayerInfo> player = GameState::get_Instance()->get_MyPlayer();
    GameUtil::SetMoneyLabel(managed::NullCheck(goldLabel.Get()), player != nullptr ? player->get_Gold() : 0);
    managed::NullCheck(pointsLabel.Get())->set_text(bcl::Int64ToString(DrawPoints()).Borrow());
}

void DrawPanel::SendDrawRequest(String* text)
{
    GameRequest::get_Instance()->SendDrawText(text);
}

void DrawPanel::OnSpinClick(GameObject* /*button*/)
{
    Ref<DrawPanel> keep(this);
    panelchildren::PlayClick();
    if (spinning)
        return;
    if (DrawPoints() < spinCost)
    {
        LobbyPanelTrace::Line("draw: too few points to spin");
        DrawResultPopup::ShowKind(DrawResultPopup::kTooFewPoints, 0);
        return;
    }
    spinning = true;
    wheel->get_transform()->set_localRotation(OrvelEngine::Quaternion::get_identity());
    wheelTween->from = Vector3{0.0f, 0.0f, 0.0f};
    wheelTween->to = Vector3{0.0f, 0.0f, kFreeTurnAngle};
    wheelTween->duration = kFreeTurnSeconds;
    wheelTween->easing = PexaEasing::Linear;
    wheelTween->loopMode = PexaLoopMode::Repeat;
    wheelTween->PlayForward();
    wheelTween->set_enabled(true);
    StartCoroutine(SpinDelayRoutine(kSpinDelaySeconds));
    LobbyPanelTrace::Line("draw: spinning");
}

managed::Enumerator DrawPanel::SpinDelayRoutine(float seconds)
{
    Ref<DrawPanel> owner(this);
    co_yield managed::New<OrvelEngine::WaitForSeconds>(seconds);
    SendDrawRequest(String::New(drawnames::kSpinRequestText).Borrow());
    LobbyPanelTrace::Line("draw: the result is asked for");
}

void DrawPanel::SpinTo(int32_t result)
{
    Ref<DrawPanel> keep(this);
    if (result < 1 || result > kPrizeSlots)
        LobbyPanelTrace::Line("draw: result %d is not on the wheel, it stops at -360", result);
    resultIndex = result;
    const float z = wheel->get_transform()->get_localEulerAngles().z;
    const float start = z > 0.0f ? z - 360.0f : z;
    const float target = LandingAngle(z, result);
    wheelTween->from = Vector3{0.0f, 0.0f, start};
    wheelTween->to = Vector3{0.0f, 0.0f, target};
    wheelTween->duration = kLandingSeconds;
    wheelTween->easing = PexaEasing::SlowEnd;
    wheelTween->loopMode = PexaLoopMode::Single;
    wheelTween->Rewind();
    wheelTween->PlayForward();
    LobbyPanelTrace::Line("draw: result %d, the wheel lands at %d", result, static_cast<int32_t>(std::lround(target)));
}

void DrawPanel::OnSpinFinished()
{
    Ref<DrawPanel> keep(this);
    spinning = false;
    spinWaitTimer = 0.0f;
    if (resultIndex < 1 || resultIndex > kPrizeSlots)
        return;
    wheelTween->set_enabled(false);
    const int32_t result = resultIndex;
    resultIndex = 0;
    if (result == 1)
    {
        LobbyPanelTrace::Line("draw: nothing won");
        DrawResultPopup::ShowKind(DrawResultPopup::kNothingWon, result);
        return;
    }
    prizeText = GameUtil::GetValueText(result);
    if (prizeText == nullptr)
        return;
    DrawResultPopup::ShowKind(DrawResultPopup::kPrizeWon, result);
    Ref<PlayerInfo> player = GameState::get_Instance()->get_MyPlayer();
    AddWinnerLine(player != nullptr ? player->get_Name().Get() : String::New("").Get(), prizeText.Get());
    AddNewMarker(DrawChild(this, drawnames::kWinnerMarkers)->get_transform().Borrow());
    AddRecordLine(System::DateTime::get_Now().ToString(String::New(drawnames::kRecordTimeFormat).Borrow()).Borrow(),
                  prizeText.Get());
    AddNewMarker(DrawChild(this, drawnames::kRecordMarkers)->get_transform().Borrow());
    LobbyPanelTrace::Line("draw: won prize %d", result);
}

void DrawPanel::StopSpin()
{
    spinning = false;
    wheelTween->loopMode = PexaLoopMode::Single;
    wheelTween->Rewind();
    spinWaitTimer = 0.0f;
}

void DrawPanel::Update()
{
    Ref<DrawPanel> keep(this);
    if (!isInitialized)
        return;
    const float dt = OrvelEngine::Time::get_deltaTime();
    if (spinning)
    {
        SetAllLights(false);
        spinWaitTimer += dt;
        if (spinWaitTimer > spinTimeout)
        {
            StopSpin();
            LobbyPanelTrace::Line("draw: no result in time");
            managed::NullCheck(MessageBox::get_Instance())->ShowText(DrawText(drawnames::kTimeoutText).Borrow(), false);
        }
        stepInterval = std::fmax(0.0f, stepInterval - 0.01f);
        if (stepTimer >= stepInterval)
            StepChasers();
    }
    stepTimer += dt;
    feedTimer += dt;
    if (feedTimer >= feedInterval)
        FeedStep();
    twinkleTimer += dt;
    if (twinkleTimer >= 1.0f && !spinning)
        TwinkleStep();
}

void DrawPanel::OnCloseClick(GameObject* /*button*/)
{
    Ref<DrawPanel> keep(this);
    panelchildren::PlayClick();
    if (spinning)
        return;
    if (Ref<SoundManager> sounds = MonoSingleton<SoundManager>::Instance)
        sounds->ResumeBackgroundMusic();
    StopSpin();
    SetVisible(false);
    LobbyPanelTrace::Line("draw: closed");
}
