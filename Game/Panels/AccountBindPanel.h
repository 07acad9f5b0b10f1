#pragma once
// AccountBindPanel: attaches an account name and a password to the account that is logged in. Checks what is typed,
// sends the pair (the password only as its digest) and, when the server's login data confirms it while the panel is
// shown, closes and takes its own button off the lobby menu bar.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"

class UIInput;

class AccountBindPanel : public PanelBase
{
    ORVEL_CLASS(AccountBindPanel)
public:
    static constexpr char kPrefabName[] = "AccountBindPanel";
    static constexpr int32_t kWaitingReason = 0;
    static constexpr float kWaitSeconds = 5.0f;
    static constexpr int32_t kDepthEntry = 7;
    static constexpr int32_t kCaptionText = 5701;
    static constexpr int32_t kNamePlaceholderText = 5703;
    static constexpr int32_t kPasswordPlaceholderText = 5704;
    static constexpr int32_t kNameLengthText = 2003;
    static constexpr int32_t kPasswordLengthText = 2004;
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<AccountBindPanel>);
    ORVEL_DECLARE_FIELD_WITH(nameInput, (.NotSerialized()), managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD_WITH(passwordInput, (.NotSerialized()), managed::Ref<UIInput>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<AccountBindPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    ORVEL_DECLARE_METHOD(Show, void());
    ORVEL_DECLARE_METHOD(Hide, void());
    ORVEL_DECLARE_STATIC_METHOD(SendBind, void(System::String* name, System::String* password));
    // When the panel is shown: stops waiting, hides and takes the bind button off the menu bar.
    ORVEL_DECLARE_METHOD(OnLoginData, void());
    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnSubmitClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnAccountClick, void(OrvelEngine::GameObject* button));
};
