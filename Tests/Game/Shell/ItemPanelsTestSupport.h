#pragma once
// The bag window's panels as their level holds them: each panel's children by their names, so the panels bind at
// start-up as they do in the game. Each Fill* adds the children to a panel's object that has none yet.
#include <initializer_list>

#include "Game/Panels/ItemActionPanel.h"
#include "Game/Panels/ItemGiveConfirmPanel.h"
#include "Game/Panels/ItemPopupPanel.h"
#include "Game/Panels/ItemSlotView.h"
#include "Game/Shell/ItemPanel.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UILabel.h"

namespace itempanelstest
{
inline managed::Ref<OrvelEngine::GameObject> Part(OrvelEngine::GameObject* parent, const char* name, bool active = true)
{
    managed::Ref<OrvelEngine::GameObject> child = managed::New<OrvelEngine::GameObject>(System::String::New(name));
    child->get_transform()->SetParent(parent->get_transform().Borrow(), false);
    child->SetActive(active);
    return child;
}

template <typename T>
managed::Ref<T> PartWith(OrvelEngine::GameObject* parent, const char* name)
{
    return Part(parent, name)->template AddComponent<T>();
}

inline void FillPopup(OrvelEngine::GameObject* panel)
{
    Part(panel, ItemPopupPanel::kCloseButtonName);
    PartWith<PexaSprite>(panel, ItemPopupPanel::kTitleName);
    Part(panel, ItemPopupPanel::kSecondCloseButtonName);
}

// The list's slot template with every part a slot binds.
inline void FillActionList(OrvelEngine::GameObject* panel)
{
    PartWith<PexaSprite>(panel, ItemActionPanel::kFrameName);
    PartWith<PexaSprite>(panel, ItemActionPanel::kBandName);
    PartWith<PexaScrollArea>(panel, ItemActionPanel::kGridName);
    managed::Ref<OrvelEngine::GameObject> slot = Part(panel, ItemActionPanel::kTemplateName);
    for (const char* sprite : {ItemSlotView::kBackName, ItemSlotView::kIconName, ItemSlotView::kSecondIconName,
                               ItemSlotView::kNameBackName, ItemSlotView::kCountBackName})
        PartWith<PexaSprite>(slot, sprite);
    for (const char* button : {ItemSlotView::kSellButtonName, ItemSlotView::kGiveButtonName, ItemSlotView::kUseButtonName})
        Part(slot, button);
    PartWith<UILabel>(slot, ItemSlotView::kNameLabelName);
    PartWith<UILabel>(slot, ItemSlotView::kCountLabelName);
    slot->AddComponent<ItemSlotView>();
}

inline void FillGiveView(OrvelEngine::GameObject* panel)
{
    for (const char* sprite : {ItemPanel::kFrame1Name, ItemPanel::kFrame2Name, ItemPanel::kIconName, ItemPanel::kFrame3Name,
                               ItemPanel::kFrame4Name})
        PartWith<PexaSprite>(panel, sprite);
    PartWith<UILabel>(panel, ItemPanel::kOwnedName);
    managed::Ref<OrvelEngine::GameObject> target = Part(panel, ItemPanel::kTargetInputName);
    target->AddComponent<PexaSprite>();
    target->AddComponent<UIInput>();
    PartWith<UILabel>(panel, ItemPanel::kHintName);
    PartWith<UIInput>(panel, ItemPanel::kCountInputName);
    for (const char* object : {ItemPanel::kSubmitButtonName, ItemPanel::kMaxButtonName, ItemPanel::kCloseButtonName,
                               ItemPanel::kSpareName})
        Part(panel, object);
}

inline void FillGiveConfirm(OrvelEngine::GameObject* panel)
{
    Part(panel, ItemGiveConfirmPanel::kCloseButtonName);
    PartWith<PexaSprite>(panel, ItemGiveConfirmPanel::kFrameName);
    PartWith<UILabel>(panel, ItemGiveConfirmPanel::kMessageName);
    Part(panel, ItemGiveConfirmPanel::kConfirmButtonName);
    Part(panel, ItemGiveConfirmPanel::kSecondCloseButtonName);
}

// A hidden panel of the class with its children, kept as the class's loaded panel and initialised.
template <typename T>
managed::Ref<T> PlaceFilled(OrvelEngine::GameObject* parent, void (*fill)(OrvelEngine::GameObject*))
{
    managed::Ref<OrvelEngine::GameObject> holder = managed::New<OrvelEngine::GameObject>(System::String::New(T::kPrefabName));
    if (parent != nullptr)
        holder->get_transform()->SetParent(parent->get_transform().Borrow(), false);
    fill(holder);
    holder->SetActive(false);
    T::instance = holder->template AddComponent<T>();
    T::instance->EnsureInit();
    return T::instance;
}

// The frame, its list and its give view with its confirmation, under the parent (none: at the top).
inline void PlaceBagWindow(OrvelEngine::GameObject* parent)
{
    PlaceFilled<ItemPopupPanel>(parent, FillPopup);
    PlaceFilled<ItemActionPanel>(parent, FillActionList);
    PlaceFilled<ItemPanel>(parent, FillGiveView);
    PlaceFilled<ItemGiveConfirmPanel>(parent, FillGiveConfirm);
}

inline void ClearBagWindow()
{
    ItemPopupPanel::instance = nullptr;
    ItemActionPanel::instance = nullptr;
    ItemPanel::instance = nullptr;
    ItemGiveConfirmPanel::instance = nullptr;
}
} // namespace itempanelstest
