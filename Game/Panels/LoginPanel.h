#pragma once
// LoginPanel: the start screen's sign-in panel: account name and password, sign-in, quick start, the
// account panel and a web page. The back key (Escape) quits the game from here unless the game is
// waiting for the server.
#include <cstdint>

#include "Game/Panels/PanelBase.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/StartScreenLayout.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/UIInput.h"

class LoginPanel : public PanelBase
{
    ORVEL_CLASS(LoginPanel)
public:
    static constexpr int32_t kEscapeKey = 27;
    static constexpr int32_t kWaitingReason = 7;
    static constexpr float kWaitingSeconds = 5.0f;

    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<LoginPanel>);
    ORVEL_DECLARE_FIELD(nameInput, managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD(passwordInput, managed::Ref<UIInput>);

    void Ctor() {}
    static managed::NullChecked<LoginPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);

    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_OVERRIDE(OnInit, void());
    // Initialises the panel when no one has yet, then shows it.
    ORVEL_DECLARE_METHOD(Open, void());
    // Reads the saved settings file into the game state.
    ORVEL_DECLARE_STATIC_METHOD(LoadSavedSettings, void());

    ORVEL_DECLARE_METHOD(OnLoginClick, void());
    ORVEL_DECLARE_STATIC_METHOD(OnQuickStartClick, void());
    ORVEL_DECLARE_METHOD(OnAccountClick, void());
    ORVEL_DECLARE_METHOD(OnWebPageClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnButtonSound, void());
    ORVEL_DECLARE_STATIC_METHOD(SendLogin, void(System::String* name, System::String* password));
};
