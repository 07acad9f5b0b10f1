#include "Game/Panels/LeaderboardPanel.h"

#include <string>
#include <vector>

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/RankModel.h"
#include "Game/Panels/LeaderboardLayout.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/PlayerInfoBarLayout.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/AtlasManager.h"
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaToggle.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
namespace ranknames = LeaderboardLayout;

ORVEL_DEFINE_CLASS(LeaderboardPanel, PanelBase, "Assembly-CSharp.dll", "", "LeaderboardPanel")
{
}

namespace
{
constexpr int32_t kRankMoreRowsThanScroll = 4;

void RankText(UILabel* label, String* text)
{
    if (panelchildren::Exists(label))
        label->set_text(text);
}

void RankSprite(PexaSprite* sprite, String* name)
{
    if (panelchildren::Exists(sprite))
        AtlasManager::get_Instance()->SetSprite(sprite, name, false);
}

void RankShowPart(GameObject* row, const char* part, bool shown)
{
    panelchildren::SetShown(panelchildren::Child(row, part).Borrow(), shown);
}

// The text split at ',' (the managed Split with one separator: empty pieces kept).
Ref<managed::Array<String>> RankSplitNames(String* text)
{
    const std::string all = text == nullptr ? std::string() : text->ToUtf8();
    std::vector<std::string> pieces(1);
    for (char c : all)
    {
        if (c == ',')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    Ref<managed::Array<String>> names = managed::Array<String>::New(int32_t(pieces.size()));
    for (size_t i = 0; i < pieces.size(); ++i)
        (*names)[int32_t(i)] = String::New(pieces[i].c_str());
    return names;
}

void RankBindTab(PexaToggle* tab, EventDelegate::Callback* handler)
{
    if (!panelchildren::Exists(tab))
        return;
    if (tab->onChange == nullptr)
        tab->onChange = managed::New<EventDelegate::List>();
    EventDelegate::Add(tab->onChange.Get(), handler);
}
} // namespace

void LeaderboardPanel::Ctor()
{
    PanelBase::Ctor();
    rowCount = 20;
}

managed::NullChecked<LeaderboardPanel> LeaderboardPanel::get_Instance()
{
    return LoadedPanel<LeaderboardPanel>(instance, kPrefabName);
}

Ref<GameObject> LeaderboardPanel::Row(int32_t number)
{
    if (!panelchildren::Exists(listObject.Get()))
        return nullptr;
    nameBuilder->Clear();
    nameBuilder->Append(ranknames::kRowPrefix)->Append(number);
    Ref<Transform> found = listObject->get_transform()->Find(nameBuilder->ToString().Borrow());
    return panelchildren::Exists(found.Get()) ? found->get_gameObject() : nullptr;
}

void LeaderboardPanel::OnInit_Impl()
{
    Ref<LeaderboardPanel> keep(this);
    using panelchildren::Child;
    using panelchildren::ChildPart;
    nameBuilder = managed::New<System::Text::StringBuilder>();
    tierNames = RankSplitNames(GameUtil::GetText(kTierNamesText).Borrow());
    titleLabel = ChildPart<UILabel>(this, ranknames::kTitle);
    tab1Toggle = ChildPart<PexaToggle>(this, ranknames::kTab1);
    tab2Toggle = ChildPart<PexaToggle>(this, ranknames::kTab2);
    tab3Toggle = ChildPart<PexaToggle>(this, ranknames::kTab3);
    RankBindTab(tab1Toggle, EventDelegate::Callback::Create<&LeaderboardPanel::OnTab1Changed>(this).Borrow());
    RankBindTab(tab2Toggle, EventDelegate::Callback::Create<&LeaderboardPanel::OnTab2Changed>(this).Borrow());
    RankBindTab(tab3Toggle, EventDelegate::Callback::Create<&LeaderboardPanel::OnTab3Changed>(this).Borrow());
    if (panelchildren::Exists(tab2Toggle.Get()))
        tab2Toggle->get_gameObject()->SetActive(false);
    panelchildren::OnClick<&LeaderboardPanel::OnCloseClick>(Child(this, ranknames::kCloseButton1).Borrow(), this);
    panelchildren::OnClick<&LeaderboardPanel::OnCloseClick>(Child(this, ranknames::kCloseButton2).Borrow(), this);
    emptyNote = Child(this, ranknames::kEmptyNote);
    RankText(ChildPart<UILabel>(this, ranknames::kEmptyNoteLabel).Borrow(), GameUtil::GetText(kEmptyText).Borrow());
    listObject = Child(this, ranknames::kList);
    listScroll = ChildPart<PexaScrollArea>(this, ranknames::kList);
    panelchildren::SetShown(listObject, false);
    rowTemplate = Child(this, ranknames::kRowTemplate);
    if (!panelchildren::Exists(rowTemplate.Get()) || !panelchildren::Exists(listObject.Get()))
        return;
    rowTemplate->SetActive(false);
    for (int32_t i = 0; i < rowCount; ++i)
    {
        Ref<GameObject> row = managed::As<GameObject>(OrvelEngine::Object::Instantiate(rowTemplate.Get()));
        nameBuilder->Clear();
        nameBuilder->Append(ranknames::kRowPrefix)->Append(i + 1);
        row->set_name(nameBuilder->ToString().Borrow());
        Ref<Transform> transform = row->get_transform();
        transform->set_parent(listObject->get_transform().Borrow());
        transform->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
        transform->set_localPosition(Vector3{ranknames::kRowX, ranknames::kRowTopY - ranknames::kRowStepY * float(i), 0.0f});
        if (i < 3)
        {
            nameBuilder->Clear();
            nameBuilder->Append(ranknames::kMedalPrefix)->Append(i + 1);
            RankSprite(panelchildren::ChildPart<PexaSprite>(row.Get(), ranknames::kRankMark).Borrow(), nameBuilder->ToString().Borrow());
            RankShowPart(row, ranknames::kRankLabel, false);
        }
        else
        {
            RankShowPart(row, ranknames::kRankMark, false);
            RankText(panelchildren::ChildPart<UILabel>(row.Get(), ranknames::kRankLabel).Borrow(), bcl::Int32ToString(i + 1).Borrow());
        }
    }
}

void LeaderboardPanel::OnOpen_Impl()
{
    Ref<LeaderboardPanel> keep(this);
    EnsureInit();
    get_gameObject()->SetActive(true);
    if (panelchildren::Exists(tab1Toggle.Get()))
        tab1Toggle->set_value(true);
    Select(1);
}

void LeaderboardPanel::Select(int32_t kind)
{
    Ref<LeaderboardPanel> keep(this);
    if (RankModel::get_Instance()->GetList(kind) != nullptr)
    {
        Show(kind);
        return;
    }
    LobbyPanelTrace::Line("leaderboard: asking for kind %d", kind);
    RankModel::RequestQuery(kind);
    WaitingPanel::get_Instance()->Show(RankModel::kWaitingReason, AppRoot::ResetTimer());
}

void LeaderboardPanel::Show(int32_t kind)
{
    Ref<LeaderboardPanel> keep(this);
    EnsureInit();
    RankText(titleLabel, GameUtil::GetText(kTitleText).Borrow());
    Ref<managed::Array<RankRow>> list = RankModel::get_Instance()->GetList(kind);
    const int32_t count = list == nullptr ? 0 : list->get_Length();
    if (count == 0)
    {
        panelchildren::SetShown(emptyNote, true);
        panelchildren::SetShown(listObject, false);
        LobbyPanelTrace::Line("leaderboard: kind %d is empty", kind);
        return;
    }
    panelchildren::SetShown(emptyNote, false);
    panelchildren::SetShown(listObject, true);
    if (panelchildren::Exists(listScroll.Get()))
    {
        listScroll->ResetPosition();
        listScroll->set_enabled(count > kRankMoreRowsThanScroll);
    }
    const int32_t me = GameState::get_Instance()->get_AccountId();
    int32_t myTier = 0;
    for (int32_t r = 1; r <= rowCount; ++r)
    {
        Ref<GameObject> row = Row(r);
        if (!panelchildren::Exists(row.Get()))
            continue;
        if (r > count)
        {
            row->SetActive(false);
            continue;
        }
        row->SetActive(true);
        Ref<RankRow> entry = (*list)[r - 1];
        if (entry == nullptr)
            continue;
        RankText(panelchildren::ChildPart<UILabel>(row.Get(), ranknames::kNameLabel).Borrow(), entry->name);
        RankShowPart(row, ranknames::kHighlight, false);
        if (Ref<UILabel> gold = panelchildren::ChildPart<UILabel>(row.Get(), ranknames::kGoldLabel))
            GameUtil::SetMoneyLabel(gold, entry->amount);
        Ref<GameObject> badge = panelchildren::Child(row.Get(), ranknames::kBadge);
        if (panelchildren::Exists(badge.Get()))
        {
            RankSprite(badge->GetComponent<PexaSprite>().Borrow(), RankModel::GetKindIcon(entry->kind).Borrow());
            badge->SetActive(false);
        }
        RankSprite(panelchildren::ChildPart<PexaSprite>(row.Get(), ranknames::kAvatar).Borrow(),
                   String::Concat(String::New(PlayerInfoBarLayout::kAvatarPrefix).Borrow(), entry->icon.Get()).Borrow());
        if (entry->userId == me)
            myTier = entry->value;
    }
    if (myTier >= 1 && tierNames != nullptr && myTier <= tierNames->get_Length())
        RankText(titleLabel, bcl::Format(GameUtil::GetText(kTierTitleText).Borrow(), (*tierNames)[myTier - 1]).Borrow());
    LobbyPanelTrace::Line("leaderboard: kind %d shows %d rows, tier %d", kind, count < rowCount ? count : rowCount, myTier);
}

void LeaderboardPanel::OnTabChanged(PexaToggle* tab, int32_t kind)
{
    panelchildren::PlayClick();
    if (panelchildren::Exists(tab) && tab->get_value())
        Select(kind);
}

void LeaderboardPanel::OnTab1Changed()
{
    Ref<LeaderboardPanel> keep(this);
    OnTabChanged(tab1Toggle, 1);
}

void LeaderboardPanel::OnTab2Changed()
{
    Ref<LeaderboardPanel> keep(this);
    OnTabChanged(tab2Toggle, 3);
}

void LeaderboardPanel::OnTab3Changed()
{
    Ref<LeaderboardPanel> keep(this);
    OnTabChanged(tab3Toggle, 2);
}

void LeaderboardPanel::OnCloseClick(GameObject* /*button*/)
{
    panelchildren::PlayClick();
    get_gameObject()->SetActive(false);
}
