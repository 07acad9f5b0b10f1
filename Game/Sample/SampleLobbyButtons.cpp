#include "Game/Sample/SampleLobbyButtons.h"

#include "Game/Panels/BagPanel.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Shell/BankPanel.h"
#include "Game/Shell/PairedListPanel.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(SampleLobbyButtons, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleLobbyButtons") {}

void SampleLobbyButtons::Start()
{
    Ref<SampleLobbyButtons> keep(this);
    panelchildren::OnClick<&SampleLobbyButtons::OnBag>(panelchildren::Child(this, kBagButton).Borrow(), this);
    panelchildren::OnClick<&SampleLobbyButtons::OnLists>(panelchildren::Child(this, kListsButton).Borrow(), this);
    panelchildren::OnClick<&SampleLobbyButtons::OnBank>(panelchildren::Child(this, kBankButton).Borrow(), this);
}

void SampleLobbyButtons::OnBag(OrvelEngine::GameObject* /*button*/)
{
    managed::NullCheck(BagPanel::get_Instance())->Open();
    panelchildren::PlayClick();
}

void SampleLobbyButtons::OnLists(OrvelEngine::GameObject* /*button*/)
{
    managed::NullCheck(PairedListPanel::get_Instance())->Open();
    panelchildren::PlayClick();
}

void SampleLobbyButtons::OnBank(OrvelEngine::GameObject* /*button*/)
{
    managed::NullCheck(BankPanel::get_Instance())->Open();
    panelchildren::PlayClick();
}
