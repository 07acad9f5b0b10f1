#include "Game/Panels/SettingsPanel.h"

#include "Game/Data/GameState.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Data/SettingsStore.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/SettingsLayout.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaSlider.h"
#include "Toolkits/UI/PexaToggle.h"

using managed::Ref;
using OrvelEngine::GameObject;
namespace settingsnames = SettingsLayout;

ORVEL_DEFINE_CLASS(SettingsPanel, PanelBase, "Assembly-CSharp.dll", "", "SettingsPanel")
{
}

namespace
{
template <typename Control>
void SettingsBind(Control* control, EventDelegate::Callback* handler)
{
    if (!panelchildren::Exists(control))
        return;
    if (control->onChange == nullptr)
        control->onChange = managed::New<EventDelegate::List>();
    EventDelegate::Add(control->onChange.Get(), handler);
}
} // namespace

void SettingsPanel::Ctor()
{
    PanelBase::Ctor();
    gameState = GameState::get_Instance();
}

managed::NullChecked<SettingsPanel> SettingsPanel::get_Instance()
{
    return LoadedPanel<SettingsPanel>(instance, kPrefabName);
}

void SettingsPanel::OnInit_Impl()
{
    Ref<SettingsPanel> keep(this);
    panelchildren::OnClick<&SettingsPanel::OnCloseClick>(panelchildren::Child(this, settingsnames::kCloseButton1).Borrow(), this);
    panelchildren::OnClick<&SettingsPanel::OnCloseClick>(panelchildren::Child(this, settingsnames::kCloseButton2).Borrow(), this);
    musicSlider = panelchildren::ChildPart<PexaSlider>(this, settingsnames::kMusicSlider);
    soundSlider = panelchildren::ChildPart<PexaSlider>(this, settingsnames::kSoundSlider);
    chatBlockToggle = panelchildren::ChildPart<PexaToggle>(this, settingsnames::kChatBlockToggle);
    muteToggle = panelchildren::ChildPart<PexaToggle>(this, settingsnames::kMuteToggle);
    SettingsBind(musicSlider.Get(), EventDelegate::Callback::Create<&SettingsPanel::OnMusicChanged>(this).Borrow());
    SettingsBind(soundSlider.Get(), EventDelegate::Callback::Create<&SettingsPanel::OnSoundChanged>(this).Borrow());
    SettingsBind(chatBlockToggle.Get(), EventDelegate::Callback::Create<&SettingsPanel::OnChatBlockChanged>(this).Borrow());
    SettingsBind(muteToggle.Get(), EventDelegate::Callback::Create<&SettingsPanel::OnMuteChanged>(this).Borrow());
}

void SettingsPanel::OnOpen_Impl()
{
    Ref<SettingsPanel> keep(this);
    EnsureInit();
    Ref<GameSettings> settings = managed::NullCheck(gameState.Get())->get_Settings();
    managed::NullCheck(settings.Get());
    if (panelchildren::Exists(musicSlider.Get()))
        musicSlider->set_value(settings->get_MusicVolume());
    if (panelchildren::Exists(soundSlider.Get()))
        soundSlider->set_value(settings->get_SoundVolume());
    if (panelchildren::Exists(chatBlockToggle.Get()))
        chatBlockToggle->set_value(settings->HideOtherChat);
    if (panelchildren::Exists(muteToggle.Get()))
        muteToggle->set_value(settings->MuteAll);
    get_gameObject()->SetActive(true);
    LobbyPanelTrace::Line("settings: music %.2f, sound %.2f, mute %s", settings->get_MusicVolume(), settings->get_SoundVolume(),
                          settings->MuteAll ? "on" : "off");
}

void SettingsPanel::OnMusicChanged()
{
    Ref<SettingsPanel> keep(this);
    if (!panelchildren::Exists(musicSlider.Get()))
        return;
    Ref<GameSettings> settings = managed::NullCheck(gameState.Get())->get_Settings();
    const float value = musicSlider->get_value();
    managed::NullCheck(settings.Get())->SetMusicVolume(value);
    if (value > 0.0f)
    {
        if (panelchildren::Exists(muteToggle.Get()))
            muteToggle->set_value(false);
        settings->MuteAll = false;
    }
}

void SettingsPanel::OnSoundChanged()
{
    Ref<SettingsPanel> keep(this);
    if (!panelchildren::Exists(soundSlider.Get()))
        return;
    Ref<GameSettings> settings = managed::NullCheck(gameState.Get())->get_Settings();
    const float value = soundSlider->get_value();
    managed::NullCheck(settings.Get())->SetSoundVolume(value);
    if (value > 0.0f)
    {
        if (panelchildren::Exists(muteToggle.Get()))
            muteToggle->set_value(false);
        settings->MuteAll = false;
    }
}

void SettingsPanel::OnChatBlockChanged()
{
    Ref<SettingsPanel> keep(this);
    if (panelchildren::Exists(chatBlockToggle.Get()))
        managed::NullCheck(gameState->get_Settings().Get())->HideOtherChat = chatBlockToggle->get_value();
}

void SettingsPanel::OnMuteChanged()
{
    Ref<SettingsPanel> keep(this);
    if (!panelchildren::Exists(muteToggle.Get()))
        return;
    Ref<GameSettings> settings = managed::NullCheck(gameState->get_Settings().Get());
    settings->MuteAll = muteToggle->get_value();
    if (!settings->MuteAll)
        return;
    if (panelchildren::Exists(soundSlider.Get()))
        soundSlider->set_value(0.0f);
    settings->SetSoundVolume(0.0f);
    if (panelchildren::Exists(musicSlider.Get()))
        musicSlider->set_value(0.0f);
    settings->SetMusicVolume(0.0f);
    LobbyPanelTrace::Line("settings: muted");
}

void SettingsPanel::OnCloseClick(GameObject* /*button*/)
{
    Ref<SettingsPanel> keep(this);
    panelchildren::PlayClick();
    // The store logs a file it could not write and keeps the old one; the panel closes either way.
    SettingsStore::get_Instance()->Save();
    LobbyPanelTrace::Line("settings: saved");
    get_gameObject()->SetActive(false);
}
