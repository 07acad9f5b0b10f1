#pragma once
// ProfilePanel: the profile panel. Declared with the calls the game state makes to it; its layout and behaviour come
// with the panel.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"

class ProfilePanel : public PanelBase
{
    ORVEL_CLASS(ProfilePanel)
public:
    static constexpr char kPrefabName[] = "ProfilePanel";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<ProfilePanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static ProfilePanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // The server took a profile change.
    ORVEL_DECLARE_METHOD(OnResult, void());
};
