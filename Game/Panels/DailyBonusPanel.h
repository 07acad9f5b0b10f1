#pragma once
// DailyBonusPanel: the reward panel the lobby opens for the login's value row. Declared with the calls the lobby
// makes to it; its layout and behaviour come with the panel.
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"

class DailyBonusPanel : public PanelBase
{
    ORVEL_CLASS(DailyBonusPanel)
public:
    static constexpr char kPrefabName[] = "DailyBonusPanel";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<DailyBonusPanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static DailyBonusPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // The claimed reward's effect, once the server cleared the value row.
    ORVEL_DECLARE_METHOD(PlayClaimEffect, void());
};
