#pragma once
// ItemSellPanel: the bag window's sell view of one item: its icon, the owned count, the rate line, the quantity
// typed (cut to the owned count as it is typed) and the total it fetches. Only a whole quantity from 1 to the owned
// count is sent; anything else shows the quantity text.
#include <cstdint>

#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "Platform/Managed/String.h"

class PexaSprite;
class UIInput;
class UILabel;

class ItemSellPanel : public PanelBase
{
    ORVEL_CLASS(ItemSellPanel)
public:
    static constexpr char kPrefabName[] = "ItemSellPanel";
    // Child names.
    static constexpr char kIconName[] = "Icon";
    static constexpr char kOwnedName[] = "Owned";
    static constexpr char kQuantityName[] = "Quantity";
    static constexpr char kRateName[] = "Rate";
    static constexpr char kTotalName[] = "Total";
    static constexpr char kSellButtonName[] = "SellButton";
    static constexpr char kBackButtonName[] = "BackButton";
    static constexpr char kMaxButtonName[] = "MaxButton";
    static constexpr char kZeroText[] = "0";
    // Text rows: the rate line (the item's name and rate), no quantity, sold.
    static constexpr int32_t kRateText = 5653;
    static constexpr int32_t kNoQuantityText = 5655;
    static constexpr int32_t kSoldText = 5659;
    static constexpr int32_t kOwnedColorEntry = 0;
    static constexpr float kRateFactor = 10000.0f;

    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<ItemSellPanel>);
    ORVEL_DECLARE_FIELD_WITH(icon, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(ownedLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(quantityInput, (.NotSerialized()), managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD_WITH(rateLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(totalLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(sellButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(backButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(maxButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(itemRef, (.NotSerialized()), int32_t);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<ItemSellPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    // The sell view of an item-table row.
    ORVEL_DECLARE_METHOD(Show, void(int32_t itemRef));
    ORVEL_DECLARE_METHOD(Hide, void());
    // The sale went through: the owned count again and the sold text, while the lobby shows the view.
    ORVEL_DECLARE_METHOD(OnMessage60, void());
    ORVEL_DECLARE_METHOD(OnQuantityChanged, void());
    ORVEL_DECLARE_METHOD(OnSellClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnBackClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnMaxClick, void(OrvelEngine::GameObject* button));
    // No button is wired to it: hides the view and the frame.
    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* button));
};
