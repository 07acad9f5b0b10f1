#pragma once
// WaitingPanel: the panel shown while the client waits for the server, with the reason it was shown
// for. Reason 12 hides it whatever it was shown for. The time-out and the panel's look come with the
// panels.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class WaitingPanel : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(WaitingPanel)
public:
    static constexpr int32_t kAnyReason = 12;

    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<WaitingPanel>);
    ORVEL_DECLARE_FIELD(Shown, bool);
    ORVEL_DECLARE_FIELD(Reason, int32_t);

    void Ctor() {}
    // The panel, made on first use and kept while its object lives; never null.
    static WaitingPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_DECLARE_METHOD(Show, void(int32_t reason, float seconds));
    ORVEL_DECLARE_METHOD(Hide, void(int32_t reason));
};
