#include "Game/Panels/DrawResultPopup.h"

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Panels/DrawPanel.h"
#include "Game/Panels/DrawPanelLayout.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
namespace drawnames = DrawPanelLayout;

ORVEL_DEFINE_CLASS(DrawResultPopup, PanelBase, "Assembly-CSharp.dll", "", "DrawResultPopup")
{
}

namespace
{
// The apex the collected coins bend through, in world space.
constexpr OrvelEngine::Vector3 kCollectApex{-0.4f, 0.4f, 0.0f};

int32_t ShownKindArg(managed::Array<System::Object>* args, int32_t at)
{
    if (args == nullptr || at >= args->get_Length() || (*args)[at] == nullptr)
        return -1;
    return managed::Unbox<int32_t>((*args)[at].Get());
}

bool TooFewPoints()
{
    Ref<PlayerInfo> player = GameState::get_Instance()->get_MyPlayer();
    Ref<DrawPanel> draw = KeptPanel(DrawPanel::instance);
    const int64_t points = player != nullptr ? player->get_ExchangeBalance() : 0;
    return points < (draw != nullptr ? draw->spinCost : 100);
}
} // namespace

void DrawResultPopup::Ctor()
{
    PanelBase::Ctor();
    prizeText = String::New("");
}

DrawResultPopup* DrawResultPopup::get_Instance()
{
    return SceneChildPanel(instance, drawnames::kResultPopup);
}

void DrawResultPopup::ShowKind(int32_t kind, int32_t result)
{
    Ref<managed::Array<System::Object>> args = managed::Array<System::Object>::New(2);
    (*args)[0] = managed::Box(kind);
    (*args)[1] = managed::Box(result);
    managed::NullCheck(get_Instance())->Show(args.Get());
}

void DrawResultPopup::OnInit_Impl()
{
    resultLabel = managed::NullCheck(panelchildren::ChildPart<UILabel>(this, drawnames::kResultLabel).Get());
    closeButton = managed::NullCheck(panelchildren::Child(this, drawnames::kResultClose).Get());
    collectButton = managed::NullCheck(panelchildren::Child(this, drawnames::kResultCollect).Get());
    againButton = managed::NullCheck(panelchildren::Child(this, drawnames::kResultAgain).Get());
    panelchildren::OnClick<&DrawResultPopup::OnCloseClick>(closeButton.Get(), this);
    panelchildren::OnClick<&DrawResultPopup::OnCollectClick>(collectButton.Get(), this);
    panelchildren::OnClick<&DrawResultPopup::OnAgainClick>(againButton.Get(), this);
}

void DrawResultPopup::Show(managed::Array<System::Object>* args)
{
    Ref<DrawResultPopup> keep(this);
    EnsureInit();
    SetVisible(true);
    prizeText = String::New("");
    // Once hidden for too few points, the again button stays hidden and the collect button alone in the middle.
    if (TooFewPoints())
    {
        againButton->SetActive(false);
        Ref<OrvelEngine::Transform> collect = collectButton->get_transform();
        OrvelEngine::Vector3 at = collect->get_localPosition();
        at.x = kLoneCollectX;
        collect->set_localPosition(at);
    }
    const int32_t kind = ShownKindArg(args, 0);
    if (kind == kTooFewPoints)
        resultLabel->set_text(GameUtil::GetText(drawnames::kTooFewPointsText).Borrow());
    else if (kind == kPrizeWon)
    {
        prizeText = GameUtil::GetValueText(ShownKindArg(args, 1));
        resultLabel->set_text(String::Concat(GameUtil::GetText(drawnames::kWonText).Borrow(), prizeText.Get()).Borrow());
    }
    else if (kind == kNothingWon)
        resultLabel->set_text(GameUtil::GetText(drawnames::kNothingText).Borrow());
    LobbyPanelTrace::Line("draw result: kind %d", kind);
}

void DrawResultPopup::OnCloseClick(GameObject* /*button*/)
{
    Ref<DrawResultPopup> keep(this);
    panelchildren::PlayClick();
    if (Ref<DrawPanel> draw = KeptPanel(DrawPanel::instance))
        draw->RefreshBalances();
    SetVisible(false);
}

void DrawResultPopup::OnCollectClick(GameObject* /*button*/)
{
    Ref<DrawResultPopup> keep(this);
    panelchildren::PlayClick();
    Ref<DrawPanel> draw = KeptPanel(DrawPanel::instance);
    if (draw != nullptr && prizeText != nullptr && prizeText->Contains(GameUtil::GetText(drawnames::kCoinUnitText).Borrow()))
        draw->FlyCoins(draw->CoinTargetPosition(), kCollectApex);
    if (draw != nullptr)
        draw->RefreshBalances();
    SetVisible(false);
    LobbyPanelTrace::Line("draw result: collected");
}

void DrawResultPopup::OnAgainClick(GameObject* button)
{
    Ref<DrawResultPopup> keep(this);
    if (Ref<DrawPanel> draw = KeptPanel(DrawPanel::instance))
        draw->OnSpinClick(button);
    OnCollectClick(button);
}
