#pragma once
// LeaderboardPanel: the ranking panel. Declared with the calls the models make to it; its layout and behaviour come with the
// panel.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"

class LeaderboardPanel : public PanelBase
{
    ORVEL_CLASS(LeaderboardPanel)
public:
    static constexpr char kPrefabName[] = "LeaderboardPanel";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<LeaderboardPanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static LeaderboardPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // Shows the list of the kind.
    ORVEL_DECLARE_METHOD(Show, void(int32_t kind));
};
