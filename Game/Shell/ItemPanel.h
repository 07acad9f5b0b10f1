#pragma once
// ItemPanel: the bag window's give view. It shows one owned item (icon and owned count) and takes the code of the
// player to give it to and a count; the server looks the code up, and its answer opens the give confirmation.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaSprite.h"

class UIInput;
class UILabel;

class ItemPanel : public PanelBase
{
    ORVEL_CLASS(ItemPanel)
public:
    static constexpr char kPrefabName[] = "ItemPanel";
    // A player's code: this letter, then the player's number. The code input lets only digits and small letters in.
    static constexpr char16_t kTargetPrefix = u'u';
    static constexpr int32_t kNoTargetText = 5651;
    static constexpr int32_t kNoCountText = 5652;
    static constexpr int32_t kHintText = 5654;
    static constexpr int32_t kBadTargetCode = 19;
    static constexpr int32_t kOwnedColourEntry = 0;
    // Child names.
    static constexpr char kFrame1Name[] = "Frame1";
    static constexpr char kFrame2Name[] = "Frame2";
    static constexpr char kIconName[] = "Icon";
    static constexpr char kOwnedName[] = "Owned";
    static constexpr char kFrame3Name[] = "Frame3";
    static constexpr char kTargetInputName[] = "TargetInput";
    static constexpr char kHintName[] = "Hint";
    static constexpr char kCountInputName[] = "CountInput";
    static constexpr char kFrame4Name[] = "Frame4";
    static constexpr char kSubmitButtonName[] = "SubmitButton";
    static constexpr char kMaxButtonName[] = "MaxButton";
    static constexpr char kCloseButtonName[] = "CloseButton";
    static constexpr char kSpareName[] = "Spare";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<ItemPanel>);
    ORVEL_DECLARE_FIELD_WITH(frameSprite1, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(frameSprite2, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(itemIcon, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(ownedLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(frameSprite3, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(targetInput, (.NotSerialized()), managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD_WITH(targetInputSprite, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(hintLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(countInput, (.NotSerialized()), managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD_WITH(frameSprite4, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(button1, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(button2, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(closeButton, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(spareObject, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(itemId, (.NotSerialized()), int32_t);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<ItemPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    // The give view of an item-table row: its icon, the owned count, both inputs emptied.
    ORVEL_DECLARE_METHOD(ShowItem, void(int32_t itemId));
    // The server named the target player: the give confirmation.
    ORVEL_DECLARE_METHOD(OnResult, void(int32_t target, int32_t second, System::String* text));
    ORVEL_DECLARE_METHOD(OnCloseClicked, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnSubmitClicked, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnFillMaxClicked, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnBackClicked, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnCountChanged, void());
    ORVEL_DECLARE_METHOD(Show, void());
    ORVEL_DECLARE_METHOD(Hide, void());
    // The owned count of the shown item.
    int32_t OwnedCount();
};
