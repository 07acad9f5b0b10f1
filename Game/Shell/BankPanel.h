#pragma once
// BankPanel: the bank panel. Declared with the routes the message pump takes to it.
#include <cstdint>
#include "Game/Net/PayloadRecords.h"
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class BankPanel : public PanelBase
{
    ORVEL_CLASS(BankPanel)
public:
    static constexpr char kPrefabName[] = "BankPanel";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<BankPanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static BankPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_DECLARE_METHOD(OnMessage67, void(int32_t value, System::Object* text));
    ORVEL_DECLARE_METHOD(OnMessage73, void(int32_t value));
    ORVEL_DECLARE_METHOD(OnStatus, void(int32_t status, System::String* text));
    ORVEL_DECLARE_METHOD(OnResultCode, void(int32_t code));
    ORVEL_DECLARE_METHOD(Show, void(int32_t mode));
};
