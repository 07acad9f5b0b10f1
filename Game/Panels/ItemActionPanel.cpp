#include "Game/Panels/ItemActionPanel.h"

#include "Game/Data/BagModel.h"
#include "Game/Data/ConfigData.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/Singleton.h"
#include "Game/Net/MainRoadTrace.h"
#include "Game/Panels/ItemPopupPanel.h"
#include "Game/Panels/ItemSlotView.h"
#include "Game/Panels/PanelInstance.h"
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaScrollArea.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using System::String;

ORVEL_DEFINE_CLASS(ItemActionPanel, PanelBase, "Assembly-CSharp.dll", "", "ItemActionPanel")
{
}

namespace
{
Ref<GameObject> ItemActionChild(ItemActionPanel* panel, const char* name)
{
    Ref<Transform> child = panel->get_transform()->Find(String::New(name).Borrow());
    return managed::NullCheck(child.Get())->get_gameObject();
}

Ref<PexaSprite> ItemActionSprite(ItemActionPanel* panel, const char* name)
{
    Ref<Transform> child = panel->get_transform()->Find(String::New(name).Borrow());
    return OrvelEngine::Object::op_Implicit(child.Get()) ? child->get_gameObject()->GetComponent<PexaSprite>() : nullptr;
}
} // namespace

void ItemActionPanel::Ctor()
{
    PanelBase::Ctor();
}

managed::NullChecked<ItemActionPanel> ItemActionPanel::get_Instance()
{
    return LoadedPanel<ItemActionPanel>(instance, kPrefabName);
}

void ItemActionPanel::OnInit_Impl()
{
    frameSprite = ItemActionSprite(this, kFrameName);
    bandSprite = ItemActionSprite(this, kBandName);
    slotGrid = ItemActionChild(this, kGridName);
    slotTemplate = ItemActionChild(this, kTemplateName);
    slotTemplate->SetActive(false);
    Build();
}

void ItemActionPanel::Build()
{
    Ref<ItemActionPanel> keep(this);
    const int32_t rows = ConfigData::get_Instance()->CountItemLinks();
    if (Ref<PexaScrollArea> scroll = slotGrid->GetComponent<PexaScrollArea>(); OrvelEngine::Object::op_Implicit(scroll.Get()))
        scroll->set_enabled(rows > 2);
    Ref<Transform> grid = slotGrid->get_transform();
    for (int32_t i = 1; i <= rows; ++i)
    {
        Ref<GameObject> slot = managed::As<GameObject>(OrvelEngine::Object::Instantiate(slotTemplate.Get()));
        if (slot == nullptr)
            return;
        slot->SetActive(true);
        Ref<Transform> placed = slot->get_transform();
        placed->set_parent(grid.Get());
        placed->set_localPosition(OrvelEngine::Vector3{kFirstSlotX + kSlotStep * static_cast<float>(i - 1), 0.0f, 0.0f});
        placed->set_localScale(OrvelEngine::Vector3{1.0f, 1.0f, 1.0f});
        slot->set_name(String::Concat(String::New(kSlotPrefix).Borrow(), bcl::Int32ToString(i).Borrow()).Borrow());
        if (Ref<ItemSlotView> view = slot->GetComponent<ItemSlotView>(); OrvelEngine::Object::op_Implicit(view.Get()))
            view->SetItem(i);
    }
}

void ItemActionPanel::Layout()
{
    Ref<ItemActionPanel> keep(this);
    Ref<BagModel> bag = Singleton<BagModel>::get_Instance();
    Ref<Transform> grid = managed::NullCheck(slotGrid.Get())->get_transform();
    const int32_t children = grid->get_childCount();
    for (int32_t k = 0; k < children; ++k)
    {
        Ref<ItemSlotView> view = grid->GetChild(k)->get_gameObject()->GetComponent<ItemSlotView>();
        if (!OrvelEngine::Object::op_Implicit(view.Get()) || !OrvelEngine::Object::op_Implicit(view->countLabel.Get()))
            continue;
        const int32_t owned = bag->GetItemCount(GameUtil::GetItemValue(k + 1));
        view->countLabel->set_text(bcl::Int32ToString(owned).Borrow());
    }
    MainRoadTrace::BagListShown(children);
}

void ItemActionPanel::Show()
{
    Ref<ItemActionPanel> keep(this);
    SetVisible(true);
    Layout();
}

void ItemActionPanel::Open()
{
    Show();
}

void ItemActionPanel::Hide()
{
    SetVisible(false);
}

void ItemActionPanel::CloseWindow()
{
    Ref<ItemActionPanel> keep(this);
    get_gameObject()->SetActive(false);
    managed::NullCheck(ItemPopupPanel::get_Instance())->Hide();
}
