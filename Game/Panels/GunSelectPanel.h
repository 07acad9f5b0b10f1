#pragma once
// GunSelectPanel: the table's gun selection. One item per gun of the gun table, owned guns marked with their level,
// the selected one highlighted; a tap switches to an owned gun, the info button opens the upgrade panel for an
// owned gun or offers an unowned one for gold (the shop when gold is short). GunBuyConfirm is the offer's
// purchase part.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

class GameState;
class UILabel;

class GunSelectPanel : public PanelBase
{
    ORVEL_CLASS(GunSelectPanel)
public:
    static constexpr char kPrefabName[] = "GunSelectPanel";
    static constexpr int32_t kWaitingReason = 0;

    ORVEL_DECLARE_FIELD_WITH(gameState, (.NotSerialized()), managed::Ref<GameState>);
    ORVEL_DECLARE_FIELD(gunGrid, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(popup, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(itemTemplate, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(closeButton, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(infoPart, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(pendingGunId, int32_t);
    ORVEL_DECLARE_FIELD(infoLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(shopOfferPart, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<GunSelectPanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<GunSelectPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);

    ORVEL_DECLARE_METHOD(Refresh, void());
    // A bought gun: its item turns owned; the level label and the other items stay as they are.
    ORVEL_DECLARE_METHOD(OnMessage20, void(int32_t gunId, int32_t level));
    int32_t get_PendingGunId() { return pendingGunId; }
    ORVEL_EXPOSE(get_PendingGunId);
    ORVEL_DECLARE_METHOD(FindItem, managed::Ref<OrvelEngine::GameObject>(int32_t gunId));
    ORVEL_DECLARE_STATIC_METHOD(SetSelectedLook, void(OrvelEngine::Transform* item));
    ORVEL_DECLARE_STATIC_METHOD(SetNormalLook, void(OrvelEngine::Transform* item));
    ORVEL_DECLARE_METHOD(HidePopup, void());
    ORVEL_DECLARE_METHOD(OnGunClick, void(OrvelEngine::GameObject* item));
    ORVEL_DECLARE_METHOD(OnGunInfoClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnGoShopClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnCancelClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    ORVEL_OVERRIDE(OnInit, void());
    // Opening redraws the items and starts with the pop-up closed.
    ORVEL_OVERRIDE(OnOpen, void());
    ORVEL_OVERRIDE(OnClose, void());
};

class GunBuyConfirm : public PanelBase
{
    ORVEL_CLASS(GunBuyConfirm)
public:
    ORVEL_DECLARE_FIELD(confirmButton, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(cancelButton, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(cachedTransform, managed::Ref<OrvelEngine::Transform>);

    void Ctor() { PanelBase::Ctor(); }
    ORVEL_DECLARE_METHOD(Bind, void());
    ORVEL_DECLARE_METHOD(Show, void());
    ORVEL_DECLARE_METHOD(Hide, void());
    // Gold at least the price buys the offered gun; less shows the shop offer.
    ORVEL_DECLARE_METHOD(OnConfirmClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnCancelClick, void(OrvelEngine::GameObject* button));
    ORVEL_OVERRIDE(OnInit, void());
};
