#pragma once
// BankPanel: the bank panel. Declared with the routes the message pump takes to it.
#include <cstdint>
#include "Game/Net/PayloadRecords.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/MonoBehaviour.h"

class BankPanel : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(BankPanel)
public:
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<BankPanel>);

    void Ctor();
    // The panel, made on first use and kept while its object lives; never null.
    static BankPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_DECLARE_METHOD(OnMessage67, void(int32_t value, System::Object* text));
    ORVEL_DECLARE_METHOD(OnMessage73, void(int32_t value));
    ORVEL_DECLARE_METHOD(OnStatus, void(int32_t status, System::String* text));
    ORVEL_DECLARE_METHOD(OnResultCode, void(int32_t code));
    ORVEL_DECLARE_METHOD(Show, void(int32_t mode));
};
