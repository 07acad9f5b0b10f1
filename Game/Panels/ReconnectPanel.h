#pragma once
// ReconnectPanel: the full-screen notice shown while the connection to the game server is re-established, above
// every panel but the update dialog. The session's status handling opens and hides it through the static calls,
// which keep the shown state for any level and show the level's panel where the level has one.
#include <cstdint>

#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"

class ReconnectPanel : public PanelBase
{
    ORVEL_CLASS(ReconnectPanel)
public:
    static constexpr char kPrefabName[] = "ReconnectPanel";
    static constexpr char kOpenedLine[] = "ReconnectPanel: the network notice is shown";
    static constexpr int32_t kLabelText = 1504;

    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<ReconnectPanel>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(shown, (.Private()), bool);

    void Ctor();
    // The level's panel: the kept one, else the one in the UI root's panel container; null when the level has none
    // (nothing is loaded for it).
    static ReconnectPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    ORVEL_DECLARE_METHOD(Show, void());
    // The network notice on (the log line once per showing) and off.
    ORVEL_DECLARE_STATIC_METHOD(Open, void());
    ORVEL_DECLARE_STATIC_METHOD(Hide, void());
    static bool get_IsShown() { return shown; }
    ORVEL_EXPOSE(get_IsShown);
};
