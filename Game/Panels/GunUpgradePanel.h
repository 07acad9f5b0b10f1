#pragma once
// GunUpgradePanel: the gun upgrade panel. Declared with the calls the game state makes to it; its layout and behaviour come
// with the panel.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"

class GunUpgradePanel : public PanelBase
{
    ORVEL_CLASS(GunUpgradePanel)
public:
    static constexpr char kPrefabName[] = "GunUpgradePanel";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<GunUpgradePanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static GunUpgradePanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // A gun reached a new level.
    ORVEL_DECLARE_METHOD(OnMessage21, void(int32_t gunId, int32_t level));
    // Declared for the table (state only): redraws the panel's gun and level; its content comes with the panel.
    ORVEL_DECLARE_METHOD(Refresh, void());
};
