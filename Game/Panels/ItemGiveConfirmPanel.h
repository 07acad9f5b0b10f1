#pragma once
// ItemGiveConfirmPanel: the last step of giving an item: it names the player the server found for the typed code,
// the item and the count, and its confirm button sends them.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaSprite.h"

class UILabel;

class ItemGiveConfirmPanel : public PanelBase
{
    ORVEL_CLASS(ItemGiveConfirmPanel)
public:
    static constexpr char kPrefabName[] = "ItemGiveConfirmPanel";
    static constexpr int32_t kMessageText = 5650;
    static constexpr int32_t kNoTargetText = 1015;
    static constexpr int32_t kGivenText = 5660;
    // Child names.
    static constexpr char kCloseButtonName[] = "CloseButton";
    static constexpr char kFrameName[] = "Frame";
    static constexpr char kMessageName[] = "Message";
    static constexpr char kConfirmButtonName[] = "ConfirmButton";
    static constexpr char kSecondCloseButtonName[] = "CloseButton2";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<ItemGiveConfirmPanel>);
    ORVEL_DECLARE_FIELD_WITH(closeButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(frameSprite, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(messageLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(confirmButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(secondCloseButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(targetId, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(giveItemIds, (.NotSerialized()), managed::Ref<System::Collections::Generic::List<int32_t>>);
    ORVEL_DECLARE_FIELD_WITH(giveCounts, (.NotSerialized()), managed::Ref<System::Collections::Generic::List<int32_t>>);
    ORVEL_DECLARE_FIELD_WITH(targetName, (.NotSerialized()), managed::Ref<System::String>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<ItemGiveConfirmPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    // The give view's current item and the count to send to the target; the message names all five values. A count
    // that is not a whole number of at least 1 is not kept: the confirm button then sends nothing.
    ORVEL_DECLARE_METHOD(Show, void(System::String* countText, System::String* itemName, System::String* targetName,
                                    int32_t targetId, int32_t extraValue));
    ORVEL_DECLARE_METHOD(OnConfirmClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* button));
    // The items were sent: the give view redraws its count and the panel goes.
    ORVEL_DECLARE_METHOD(OnGiveDone, void());
    ORVEL_DECLARE_METHOD(Open, void());
    ORVEL_DECLARE_METHOD(Hide, void());
};
