#include "Game/Panels/PayChoicePanel.h"

#include "Game/Net/ModelTrace.h"

#include <string>

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/PanelDepths.h"
#include "Game/Data/ShopModel.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/ShopPanelLayout.h"
#include "Game/Panels/WaitingPanel.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;
using System::String;
namespace paylayout = PayChoiceLayout;

ORVEL_DEFINE_CLASS(PayChoicePanel, PanelBase, "Assembly-CSharp.dll", "", "PayChoicePanel")
{
}

namespace
{
void PayPlaceY(GameObject* choice, float y)
{
    if (!panelchildren::Exists(choice))
        return;
    Ref<OrvelEngine::Transform> place = choice->get_transform();
    Vector3 position = place->get_localPosition();
    position.y = y;
    place->set_localPosition(position);
}
} // namespace

managed::NullChecked<PayChoicePanel> PayChoicePanel::get_Instance()
{
    return LoadedPanel<PayChoicePanel>(instance, kPrefabName);
}

void PayChoicePanel::OnInit_Impl()
{
    if (Ref<PexaPanel> panel = get_gameObject()->GetComponent<PexaPanel>())
        panel->set_depth(PanelDepths::Get(paylayout::kPanelDepthEntry));
    panelchildren::OnClick<&PayChoicePanel::OnCloseClick>(panelchildren::Child(this, paylayout::kCloseButton).Get(), this);
    panelchildren::OnClick<&PayChoicePanel::OnCloseClick>(panelchildren::Child(this, paylayout::kCloseButton2).Get(), this);
    panelchildren::OnClick<&PayChoicePanel::OnChoice1Click>(panelchildren::Child(this, paylayout::kChoice1).Get(), this);
    panelchildren::OnClick<&PayChoicePanel::OnChoice2Click>(panelchildren::Child(this, paylayout::kChoice2).Get(), this);
    panelchildren::OnClick<&PayChoicePanel::OnChoice3Click>(panelchildren::Child(this, paylayout::kChoice3).Get(), this);
    priceLabel = panelchildren::ChildPart<UILabel>(this, paylayout::kPriceLabel);
    LayOutChoices(GameState::get_Instance()->get_ClientMode());
}

void PayChoicePanel::LayOutChoices(int32_t clientMode)
{
    Ref<GameObject> choice1 = panelchildren::Child(this, paylayout::kChoice1);
    Ref<GameObject> choice2 = panelchildren::Child(this, paylayout::kChoice2);
    Ref<GameObject> choice3 = panelchildren::Child(this, paylayout::kChoice3);
    if (clientMode == 2)
    {
        PayPlaceY(choice1, -20.0f);
        PayPlaceY(choice2, -130.0f);
        panelchildren::SetShown(choice3, false);
    }
    else if (clientMode == 3)
    {
        PayPlaceY(choice1, 10.0f);
        PayPlaceY(choice2, -80.0f);
        PayPlaceY(choice3, -170.0f);
    }
}

void PayChoicePanel::Show(int32_t price, int32_t newItemId)
{
    get_gameObject()->SetActive(true);
    if (priceLabel != nullptr)
    {
        Ref<String> unit = GameUtil::GetText(kPriceText);
        priceLabel->set_text(String::Concat(String::New(std::to_string(price)).Borrow(), unit.Get()).Borrow());
    }
    itemId = newItemId;
    ModelTrace::Line("pay choice: product %d at %d", itemId, price);
}

void PayChoicePanel::OnCloseClick(GameObject* /*button*/)
{
    get_gameObject()->SetActive(false);
}

void PayChoicePanel::Order(int32_t payKind, String* text)
{
    WaitingPanel::get_Instance()->Show(kWaitingReason, 0.0f);
    ShopModel::get_Instance()->RequestOrder(itemId, payKind, text);
    get_gameObject()->SetActive(false);
}

void PayChoicePanel::OnChoice1Click(GameObject* /*button*/)
{
    Order(5, String::New("2").Borrow());
}

void PayChoicePanel::OnChoice2Click(GameObject* /*button*/)
{
    Order(2, String::New("1").Borrow());
}

void PayChoicePanel::OnChoice3Click(GameObject* /*button*/)
{
    Order(2, String::Empty());
}
