#pragma once
// PlayerInfoBar: the lobby's bar of the local player (avatar, name, level, gold) with its two shop buttons and the
// avatar button. It is no loaded panel: it is the component of a fixed child of the UI root, added there when the
// child lacks it.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"

class PexaSprite;
class UILabel;

class PlayerInfoBar : public PanelBase
{
    ORVEL_CLASS(PlayerInfoBar)
public:
    static constexpr int32_t kAvatarSound = 12;
    // The UI root's child that carries the bar (PlayerInfoBarLayout's).
    static constexpr char kPrefabName[] = "PlayerInfoBar";

    ORVEL_DECLARE_FIELD(hiddenIcon, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(avatarSprite, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(nameLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(levelLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(goldLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(noteLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<PlayerInfoBar>);

    void Ctor();
    // The bar of the current level's UI root.
    static PlayerInfoBar* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // Nothing once the bar's object is gone (a scene change) until the bar is fetched again.
    ORVEL_DECLARE_METHOD(Refresh, void());
    ORVEL_DECLARE_METHOD(RefreshIfShown, void());
    ORVEL_DECLARE_METHOD(OnAvatarClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnShopClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnShopClick2, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_OVERRIDE(OnInit, void());
    // Opening shows the bar and redraws it.
    ORVEL_OVERRIDE(OnOpen, void());
};
