#pragma once
// AccountPanel: the phone account form. On the start screen it registers a phone account, in the lobby
// it sets the phone number and password of the account signed in. A code button asks the server to
// text a verification code and then locks itself for a 59-second countdown.
#include <cstdint>

#include "Game/Panels/PanelBase.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/StartScreenLayout.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/NullChecked.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Coroutine.h"
#include "Toolkits/UI/PexaButton.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UILabel.h"

class AccountPanel : public PanelBase
{
    ORVEL_CLASS(AccountPanel)
public:
    // The countdown label reads "prefix, seconds, suffix".
    static constexpr char kCountdownPrefix[] = "";
    static constexpr char kCountdownSuffix[] = " s";
    static constexpr float kCountdownSeconds = 59.0f;
    static constexpr int32_t kWaitingReason = 0;
    static constexpr float kCodeWaitSeconds = 60.0f;
    static constexpr float kSubmitWaitSeconds = 5.0f;

    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<AccountPanel>);
    ORVEL_DECLARE_FIELD(phoneInput, managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD(passwordInput, managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD(codeInput, managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD(countdownLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(codeButton, managed::Ref<PexaButton>);
    ORVEL_DECLARE_FIELD(acceptedPrefixes, managed::Ref<managed::Array<int32_t>>);
    // The step of the countdown chain that runs now (null when none runs).
    ORVEL_DECLARE_FIELD_WITH(countdownStep, (.Private().NotSerialized()), managed::Ref<OrvelEngine::Coroutine>);

    void Ctor();
    // The panel, loaded under the UI root on first use in each level.
    static managed::NullChecked<AccountPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);

    ORVEL_OVERRIDE(OnInit, void());
    // Shows the panel with empty fields and the code button enabled.
    ORVEL_DECLARE_METHOD(Show, void());
    ORVEL_DECLARE_METHOD(Hide, void());
    // One second of the countdown, the seconds left when it starts.
    ORVEL_DECLARE_METHOD(StartCountdown, managed::Enumerator(float seconds));
    ORVEL_DECLARE_METHOD(ResetCodeButton, void(bool enable));
    ORVEL_DECLARE_STATIC_METHOD(RequestCode, void(System::String* phone));
    ORVEL_DECLARE_STATIC_METHOD(Submit, void(System::String* phone, System::String* password, System::String* code));

    ORVEL_DECLARE_METHOD(OnMessage65, void(int32_t result));
    ORVEL_DECLARE_METHOD(OnLoginResult, void(int32_t code));
    ORVEL_DECLARE_METHOD(OnLoginData, void());

    // The running step holds the panel while the panel holds the step: the panel lets go of it when it goes.
    ORVEL_DECLARE_METHOD(OnDestroy, void());

    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnCodeClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnSubmitClick, void(OrvelEngine::GameObject* button));

    // Whether the number's first three characters are digits of an accepted prefix.
    bool HasAcceptedPrefix(System::String* phone);

private:
    void StartCountdownStep(float seconds);
};
