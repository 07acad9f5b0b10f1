#include "Game/Panels/DailyBonusPanel.h"

#include <cmath>

#include "Game/Data/ColorPalette.h"
#include "Game/Data/ConfigTable.h"
#include "Game/Data/ConstantTables.h"
#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/LoginEntries.h"
#include "Game/Data/PanelDepths.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/WireRecords.h"
#include "Game/Panels/CoinFlight.h"
#include "Game/Panels/DailyBonusLayout.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/AtlasManager.h"
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/HashTween/HashTweenEasing.h"
#include "Toolkits/UI/PexaButton.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaSpriteFrames.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
namespace bonusnames = DailyBonusLayout;

ORVEL_DEFINE_CLASS(DailyBonusPanel, PanelBase, "Assembly-CSharp.dll", "", "DailyBonusPanel")
{
}

namespace
{
constexpr int32_t kBonusDepthEntry = 4;
constexpr int32_t kBonusTextColorEntry = 5;
constexpr Vector3 kBonusClaimPlace{0.0f, -50.0f, 0.0f};
// The flights' base points in world space: the end near the top-left corner and the bend half way.
constexpr Vector3 kBonusCoinEnd{-0.9f, 0.9f, 0.0f};
constexpr Vector3 kBonusCoinMiddle{-0.4f, 0.4f, 0.0f};

// Float to int as the game converts amounts: to the nearest, halves to the even neighbour.
int32_t BonusRound(double value)
{
    return static_cast<int32_t>(std::nearbyint(value));
}

void BonusSetText(UILabel* label, System::String* text)
{
    if (panelchildren::Exists(label))
        label->set_text(text);
}

void BonusSetSprite(PexaSprite* sprite, const char* name)
{
    if (panelchildren::Exists(sprite))
        AtlasManager::get_Instance()->SetSprite(sprite, System::String::New(name).Borrow(), false);
}

Ref<UILabel> BonusLabel(DailyBonusPanel* panel, const char* path, bool tinted)
{
    Ref<UILabel> label = panelchildren::ChildPart<UILabel>(panel, path);
    if (tinted && panelchildren::Exists(label.Get()))
        label->set_color(ColorPalette::Get(kBonusTextColorEntry));
    return label;
}

// The bonus coin table's count for a key; 0 for a missing row or a table that does not load.
int32_t BonusCoinCount(int32_t key)
{
    try
    {
        Ref<ConfigTable> table = managed::New<ConfigTable>(ORVEL_STR(bonusnames::kCoinTable), true);
        if (!table->idIndex->ContainsKey(key))
        {
            LobbyPanelTrace::Line("daily bonus: no coin row for key %d", key);
            return 0;
        }
        return table->ReadInt(key, ORVEL_STR(bonusnames::kCoinColumn));
    }
    catch (const managed::ManagedException&)
    {
        OrvelEngine::Debug::LogWarning(
            System::String::New(std::string("DailyBonusPanel: the table 'Tables/") + bonusnames::kCoinTable +
                                "' cannot be read; no coins fly")
                .Borrow());
        return 0;
    }
}

Ref<managed::Array<System::String>> BonusTexts(int32_t first, int32_t count)
{
    Ref<managed::Array<System::String>> texts = managed::Array<System::String>::New(count);
    for (int32_t i = 0; i < count; ++i)
        (*texts)[i] = GameUtil::GetText(first + i);
    return texts;
}
} // namespace

void DailyBonusPanel::Ctor()
{
    PanelBase::Ctor();
    random = managed::New<System::Random>();
}

managed::NullChecked<DailyBonusPanel> DailyBonusPanel::get_Instance()
{
    return LoadedPanel<DailyBonusPanel>(instance, kPrefabName);
}

bool DailyBonusPanel::IsClaimed()
{
    return GameState::get_Instance()->get_LoginValueRow() == nullptr;
}

int32_t DailyBonusPanel::ScaledAmount(int32_t step, int32_t level)
{
    Ref<managed::Array<int32_t>> bases = GameTables::get_bonusBase();
    Ref<managed::Array<float>> multipliers = GameTables::get_bonusMultipliers();
    if (step < 0 || step >= bases->get_Length() || level < 0 || level >= multipliers->get_Length())
        return 0;
    return BonusRound(static_cast<double>((*bases)[step]) * static_cast<double>((*multipliers)[level]));
}

void DailyBonusPanel::OnInit_Impl()
{
    Ref<DailyBonusPanel> keep(this);
    using panelchildren::Child;
    using panelchildren::ChildPart;
    tipsA = BonusTexts(bonusnames::kFirstTipAText, bonusnames::kTipCount);
    tipsB = BonusTexts(bonusnames::kFirstTipBText, bonusnames::kTipCount);
    if (Ref<PexaPanel> own = get_gameObject()->GetComponent<PexaPanel>())
        own->set_depth(PanelDepths::Get(kBonusDepthEntry));
    panelchildren::OnClick<&DailyBonusPanel::OnCloseClick>(Child(this, bonusnames::kCloseButton).Borrow(), this);
    todayIcon = ChildPart<PexaSprite>(this, bonusnames::kTodayIcon);
    todayAmountLabel = BonusLabel(this, bonusnames::kTodayAmount, true);
    claimedMark = Child(this, bonusnames::kClaimedMark);
    levelIcon = ChildPart<PexaSprite>(this, bonusnames::kLevelIcon);
    levelText = BonusLabel(this, bonusnames::kLevelText, false);
    panelchildren::SetShown(Child(this, bonusnames::kDecoration).Borrow(), false);
    if (Ref<GameObject> claim = Child(this, bonusnames::kClaimButton))
    {
        panelchildren::OnClick<&DailyBonusPanel::OnClaimClick>(claim.Get(), this);
        claim->get_transform()->set_localPosition(kBonusClaimPlace);
        claimButtonControl = claim->GetComponent<PexaButton>();
    }
    tipLabel = BonusLabel(this, bonusnames::kTip, true);
    nextIcon = ChildPart<PexaSprite>(this, bonusnames::kNextIcon);
    nextText = BonusLabel(this, bonusnames::kNextText, false);
    coinTemplate = Child(this, bonusnames::kCoinTemplate);
    if (panelchildren::Exists(coinTemplate.Get()))
    {
        coinSound = coinTemplate->GetComponent<OrvelEngine::AudioSource>();
        // The first frame from the atlas that holds the frames, so the clones' frame animation finds the others.
        BonusSetSprite(coinTemplate->GetComponent<PexaSprite>().Borrow(), bonusnames::kFirstCoinFrame);
        coinTemplate->SetActive(false);
    }
}

void DailyBonusPanel::OnOpen_Impl()
{
    Show();
}

void DailyBonusPanel::Show()
{
    Ref<DailyBonusPanel> keep(this);
    if (!isInitialized)
        OnInit();
    Refresh();
    SetVisible(true);
}

void DailyBonusPanel::Hide()
{
    SetVisible(false);
}

void DailyBonusPanel::Refresh()
{
    Ref<DailyBonusPanel> keep(this);
    Ref<GameState> game = GameState::get_Instance();
    int32_t step = AppRoot::get_Instance()->get_RewardCycleIndex();
    Ref<PlayerInfo> player = game->get_MyPlayer();
    int32_t level = player != nullptr ? player->get_Level() : 0;
    // The server's step and level pick table entries: outside the tables they are logged and taken as 0.
    if (step < 0 || step >= GameTables::kBonusSteps)
    {
        LobbyPanelTrace::Line("daily bonus: step %d is outside the cycle, step 0 is shown", step);
        step = 0;
    }
    if (level < 0 || level >= GameTables::kBonusLevels)
    {
        LobbyPanelTrace::Line("daily bonus: level %d has no multiplier, level 0 is shown", level);
        level = 0;
    }
    const float multiplier = (*GameTables::get_bonusMultipliers())[level];
    const int32_t today = ScaledAmount(step, level);
    const int32_t next = ScaledAmount(step == GameTables::kBonusSteps - 1 ? 0 : step + 1, level);
    BonusSetSprite(todayIcon.Get(), bonusnames::AmountSprite(today));
    BonusSetSprite(nextIcon.Get(), bonusnames::AmountSprite(next));
    BonusSetText(todayAmountLabel.Get(),
                 System::String::Concat(bcl::Int32ToString(today).Borrow(), GameUtil::GetText(bonusnames::kAmountUnitText).Borrow()).Borrow());
    BonusSetSprite(levelIcon.Get(), (std::string(bonusnames::kLevelIconPrefix) + std::to_string(level)).c_str());
    if (multiplier - 1.0f <= 0.0f)
        BonusSetText(levelText.Get(), GameUtil::GetText(bonusnames::kNoLevelBonusText).Borrow());
    else
        BonusSetText(levelText.Get(), bcl::Format(GameUtil::GetText(bonusnames::kLevelBonusText).Borrow(), level,
                                                  BonusRound((static_cast<double>(multiplier) - 1.0) * 100.0))
                                          .Borrow());
    Ref<managed::Array<System::String>> tips = game->get_AccountKind() == 1 ? tipsA : tipsB;
    const int32_t r = managed::NullCheck(random.Get())->Next(0, bonusnames::kTipCount);
    if (tips != nullptr)
        BonusSetText(tipLabel.Get(), (*tips)[r].Get());
    BonusSetText(nextText.Get(), bcl::Format(GameUtil::GetText(bonusnames::kNextLineText).Borrow(), next).Borrow());
    const bool claimed = IsClaimed();
    if (panelchildren::Exists(claimButtonControl.Get()))
        claimButtonControl->set_IsInteractive(!claimed);
    panelchildren::SetShown(claimedMark.Get(), claimed);
    LobbyPanelTrace::Line("daily bonus: step %d, today %d, next %d, %s", step, today, next, claimed ? "claimed" : "to claim");
}

void DailyBonusPanel::OnCloseClick(GameObject* /*button*/)
{
    panelchildren::PlayClick();
    SetVisible(false);
}

void DailyBonusPanel::OnClaimClick(GameObject* /*button*/)
{
    Ref<DailyBonusPanel> keep(this);
    panelchildren::PlayClick();
    Ref<ValueRow> pending = GameState::get_Instance()->get_LoginValueRow();
    if (pending == nullptr)
        return;
    Ref<SettingEntry> record = managed::New<SettingEntry>();
    record->id = pending->get_Value();
    record->kind = 0;
    record->value1 = pending->get_Flag();
    GameRequest::get_Instance()->SendRecord(record.Get());
    LobbyPanelTrace::Line("daily bonus: claim sent (%d, 0, %d)", record->id, static_cast<int32_t>(record->value1));
    PlayClaimEffect();
    panelchildren::PlayClick();
}

float DailyBonusPanel::RandomRange(float from, float to)
{
    return from + static_cast<float>(managed::NullCheck(random.Get())->NextDouble()) * (to - from);
}

void DailyBonusPanel::PlayClaimEffect()
{
    Ref<DailyBonusPanel> keep(this);
    if (!get_gameObject()->get_activeSelf())
        return;
    const int32_t count = BonusCoinCount(AppRoot::get_Instance()->get_RewardCycleIndex() + 1);
    if (count > 0 && !panelchildren::Exists(coinTemplate.Get()))
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<GameObject> coin = managed::As<GameObject>(OrvelEngine::Object::Instantiate(coinTemplate.Get()));
        if (Ref<PexaSpriteFrames> frames = coin->GetComponent<PexaSpriteFrames>())
            frames->FrameRate = random->Next(10, 20);
        // Parented before it is activated: a widget finds the panel that draws it when it is enabled.
        Ref<Transform> from = coinTemplate->get_transform();
        Ref<Transform> transform = coin->get_transform();
        transform->set_parent(from->get_parent().Borrow());
        coin->SetActive(true);
        const float scale = RandomRange(0.8f, 1.0f);
        transform->set_localScale(Vector3{scale, scale, scale});
        Vector3 start = from->get_position();
        start.x += RandomRange(-0.2f, 0.2f);
        start.y += RandomRange(-0.2f, 0.2f);
        transform->set_position(start);
        // The end and the bend lie in the panel's own plane: a UI root placed away from z 0 keeps its coins in view.
        Vector3 end = kBonusCoinEnd;
        end.x += RandomRange(-0.1f, 0.1f);
        end.z = start.z;
        Vector3 middle = kBonusCoinMiddle;
        middle.x += RandomRange(-0.2f, 0.2f);
        middle.y += RandomRange(-0.2f, 0.2f);
        middle.z = start.z;
        coinflight::FlyCoin(coin.Get(), end, middle, get_gameObject().Borrow(), "OnCoinArrived", HashTweenKit::EaseType::Linear);
    }
    if (panelchildren::Exists(coinSound.Get()))
        panelchildren::PlayEffect(kCoinSound, 1.0f);
    LobbyPanelTrace::Line("daily bonus: %d coins fly", count);
    Refresh();
}

void DailyBonusPanel::OnCoinArrived(GameObject* coin)
{
    Ref<DailyBonusPanel> keep(this);
    if (panelchildren::Exists(coin))
    {
        coin->SetActive(false);
        OrvelEngine::Object::DestroyImmediate(coin, false);
    }
    if (get_gameObject()->get_activeSelf())
        LobbyPanelTrace::Line("daily bonus: the first coin arrived, the panel closes");
    SetVisible(false);
}
