#include "Game/Panels/ItemPopupPanel.h"

#include <iterator>

#include "Game/Data/PanelDepths.h"
#include "Game/Panels/ItemActionPanel.h"
#include "Game/Panels/ItemSellPanel.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Shell/AtlasManager.h"
#include "Game/Shell/ItemPanel.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaPanel.h"

using managed::Ref;
using OrvelEngine::GameObject;

ORVEL_DEFINE_CLASS(ItemPopupPanel, PanelBase, "Assembly-CSharp.dll", "", "ItemPopupPanel")
{
}

namespace
{
Ref<GameObject> ItemPopupChild(ItemPopupPanel* panel, const char* name)
{
    Ref<OrvelEngine::Transform> child = panel->get_transform()->Find(System::String::New(name).Borrow());
    return OrvelEngine::Object::op_Implicit(child.Get()) ? child->get_gameObject() : nullptr;
}

void ItemPopupCloseOn(ItemPopupPanel* panel, GameObject* button)
{
    if (OrvelEngine::Object::op_Implicit(button))
        PexaEventSink::For(button)->onClick = PexaEventSink::Handler::Create<&ItemPopupPanel::CloseAll>(panel);
}
} // namespace

void ItemPopupPanel::Ctor()
{
    PanelBase::Ctor();
}

managed::NullChecked<ItemPopupPanel> ItemPopupPanel::get_Instance()
{
    return LoadedPanel<ItemPopupPanel>(instance, kPrefabName);
}

void ItemPopupPanel::OnInit_Impl()
{
    if (Ref<PexaPanel> own = GetComponent<PexaPanel>(); OrvelEngine::Object::op_Implicit(own.Get()))
        own->set_depth(PanelDepths::Get(kDepthEntry));
    closeButton = ItemPopupChild(this, kCloseButtonName);
    secondCloseButton = ItemPopupChild(this, kSecondCloseButtonName);
    ItemPopupCloseOn(this, closeButton.Get());
    ItemPopupCloseOn(this, secondCloseButton.Get());
    if (Ref<GameObject> title = ItemPopupChild(this, kTitleName); title != nullptr)
        titleSprite = title->GetComponent<PexaSprite>();
    shownView = 0;
}

void ItemPopupPanel::Open()
{
    Ref<ItemPopupPanel> keep(this);
    SetVisible(true);
    ShowListView();
}

void ItemPopupPanel::ShowListView()
{
    Ref<ItemPopupPanel> keep(this);
    ShowKind(kListView);
    managed::NullCheck(ItemActionPanel::get_Instance())->Show();
    managed::NullCheck(ItemPanel::get_Instance())->Hide();
    managed::NullCheck(ItemSellPanel::get_Instance())->SetVisible(false);
}

void ItemPopupPanel::ShowGiveView()
{
    Ref<ItemPopupPanel> keep(this);
    managed::NullCheck(ItemActionPanel::get_Instance())->Hide();
    managed::NullCheck(ItemPanel::get_Instance())->Show();
    managed::NullCheck(ItemSellPanel::get_Instance())->SetVisible(false);
}

void ItemPopupPanel::ShowSellView()
{
    Ref<ItemPopupPanel> keep(this);
    managed::NullCheck(ItemActionPanel::get_Instance())->Hide();
    managed::NullCheck(ItemPanel::get_Instance())->Hide();
    managed::NullCheck(ItemSellPanel::get_Instance())->SetVisible(true);
}

void ItemPopupPanel::ShowKind(int32_t view)
{
    if (view < 0 || view >= static_cast<int32_t>(std::size(kTitleSprites)))
        return;
    AtlasManager::get_Instance()->SetSprite(managed::NullCheck(titleSprite.Get()),
                                            System::String::New(kTitleSprites[view]).Borrow(), true);
}

void ItemPopupPanel::CloseAll(GameObject* /*button*/)
{
    Ref<ItemPopupPanel> keep(this);
    managed::NullCheck(ItemActionPanel::get_Instance())->Hide();
    managed::NullCheck(ItemPanel::get_Instance())->Hide();
    managed::NullCheck(ItemSellPanel::get_Instance())->SetVisible(false);
    Hide();
}

void ItemPopupPanel::Hide()
{
    SetVisible(false);
}
