#pragma once
// ItemSlotView: one item of the bag window's list: its icons, name and owned count, and the buttons that fit
// the scene (use at the table; sell and give in the lobby).
#include <cstdint>
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

class ItemSlotView : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ItemSlotView)
public:
    static constexpr char kNamePrefix[] = "";
    static constexpr int32_t kNoItemText = 5656;
    // Special guns the use button selects: item 1 and item 2 of the item table.
    static constexpr int32_t kFirstItemGun = 21;
    static constexpr int32_t kSecondItemGun = 22;
    // Child names.
    static constexpr char kBackName[] = "Back";
    static constexpr char kIconName[] = "Icon";
    static constexpr char kSellButtonName[] = "SellButton";
    static constexpr char kGiveButtonName[] = "GiveButton";
    static constexpr char kUseButtonName[] = "UseButton";
    static constexpr char kSecondIconName[] = "Icon2";
    static constexpr char kNameLabelName[] = "Name";
    static constexpr char kNameBackName[] = "NameBack";
    static constexpr char kCountLabelName[] = "Count";
    static constexpr char kCountBackName[] = "CountBack";
    ORVEL_DECLARE_FIELD_WITH(backSprite, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(icon, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(sellButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(giveButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(useButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(secondIcon, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(nameLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(nameBackSprite, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(countLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(countBackSprite, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(itemRef, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(ownedCount, (.NotSerialized()), int32_t);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Awake, void());
    // Nothing for a row that names no item.
    ORVEL_DECLARE_METHOD(SetItem, void(int32_t itemRef));
    ORVEL_DECLARE_METHOD(OnUseClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnSellClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnGiveClick, void(OrvelEngine::GameObject* button));
};
