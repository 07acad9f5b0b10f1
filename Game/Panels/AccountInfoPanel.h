#pragma once
// AccountInfoPanel: the registered account's details. This form answers the log-in data the way the account
// form does; its fields are not part of it.
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"

class AccountInfoPanel : public PanelBase
{
    ORVEL_CLASS(AccountInfoPanel)
public:
    static constexpr char kPrefabName[] = "AccountInfoPanel";
    static constexpr int32_t kWaitingReason = 0;
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<AccountInfoPanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static AccountInfoPanel* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // When the panel is shown: hides the waiting panel and refreshes.
    ORVEL_DECLARE_METHOD(OnLoginData, void());
};
