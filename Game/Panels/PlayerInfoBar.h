#pragma once
// PlayerInfoBar: the HUD bar of the local player. Declared with the calls the message pump makes.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class PlayerInfoBar : public PanelBase
{
    ORVEL_CLASS(PlayerInfoBar)
public:
    static constexpr char kPrefabName[] = "PlayerInfoBar";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<PlayerInfoBar>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static PlayerInfoBar* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_DECLARE_METHOD(Refresh, void());
    ORVEL_DECLARE_METHOD(RefreshIfShown, void());
};
