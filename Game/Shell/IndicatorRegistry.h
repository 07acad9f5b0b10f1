#pragma once
// IndicatorRegistry: indicator objects by key, registered by panels and switched on and off by the
// models. One shown state serves the whole registry; the map lives for the whole run.
#include <cstdint>
#include "Game/Data/Singleton.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"

class IndicatorRegistry : public Singleton<IndicatorRegistry>
{
    ORVEL_CLASS(IndicatorRegistry)
public:
    // The owner's child that is the indicator.
    static constexpr const char* kIndicatorChild = "Indicator";

    ORVEL_DECLARE_FIELD(LastShown, bool);
    ORVEL_DECLARE_FIELD(Indicators, managed::Ref<System::Collections::Generic::Dictionary<int32_t, OrvelEngine::GameObject>>);

    void Ctor();
    // Replaces any indicator stored under the key.
    ORVEL_DECLARE_METHOD(Register, void(int32_t key, OrvelEngine::GameObject* owner));
    ORVEL_DECLARE_METHOD(Unregister, void(int32_t key));
    ORVEL_DECLARE_METHOD(Clear, void());
    // Acts only for a registered key when the state changes.
    ORVEL_DECLARE_METHOD(SetShown, void(int32_t key, bool shown));
    // The lobby's unread-mail indicator (key 1): switched only while the lobby is the screen.
    ORVEL_DECLARE_METHOD(Update, void(int32_t key, bool shown));
};
