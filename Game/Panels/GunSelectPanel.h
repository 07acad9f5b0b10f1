#pragma once
// GunSelectPanel: the gun selection panel. Declared with the calls the game state makes to it; its layout and behaviour come
// with the panel.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"

class GunSelectPanel : public PanelBase
{
    ORVEL_CLASS(GunSelectPanel)
public:
    static constexpr char kPrefabName[] = "GunSelectPanel";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<GunSelectPanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static GunSelectPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // A gun was added to the owned guns.
    ORVEL_DECLARE_METHOD(OnMessage20, void(int32_t gunId, int32_t level));
};
