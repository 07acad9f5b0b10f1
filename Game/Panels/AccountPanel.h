#pragma once
// AccountPanel: the account panel. Declared with the routes the message pump and the models take to it.
#include <cstdint>
#include "Game/Net/PayloadRecords.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/MonoBehaviour.h"

class AccountPanel : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(AccountPanel)
public:
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<AccountPanel>);

    void Ctor();
    // The panel, made on first use and kept while its object lives; never null.
    static AccountPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_DECLARE_METHOD(OnMessage65, void(int32_t result));
    ORVEL_DECLARE_METHOD(OnLoginData, void());
    ORVEL_DECLARE_METHOD(OnResultCode, void(int32_t code));
};
