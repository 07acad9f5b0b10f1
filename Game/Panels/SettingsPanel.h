#pragma once
// SettingsPanel: the music and sound volumes, the switch that hides other players' chat lines and the mute switch.
// Changes apply at once; closing the panel writes the settings file.
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "ScriptAPI/GameObject.h"

class GameState;
class PexaSlider;
class PexaToggle;

class SettingsPanel : public PanelBase
{
    ORVEL_CLASS(SettingsPanel)
public:
    static constexpr char kPrefabName[] = "SettingsPanel";
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<SettingsPanel>);

    ORVEL_DECLARE_FIELD_WITH(musicSlider, (.NotSerialized()), managed::Ref<PexaSlider>);
    ORVEL_DECLARE_FIELD_WITH(soundSlider, (.NotSerialized()), managed::Ref<PexaSlider>);
    ORVEL_DECLARE_FIELD_WITH(chatBlockToggle, (.NotSerialized()), managed::Ref<PexaToggle>);
    ORVEL_DECLARE_FIELD_WITH(muteToggle, (.NotSerialized()), managed::Ref<PexaToggle>);
    ORVEL_DECLARE_FIELD_WITH(gameState, (.NotSerialized()), managed::Ref<GameState>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<SettingsPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_OVERRIDE(OnInit, void());
    // Opening (PanelBase.Open): the controls show the settings, then the panel shows.
    ORVEL_OVERRIDE(OnOpen, void());
    ORVEL_DECLARE_METHOD(OnMusicChanged, void());
    ORVEL_DECLARE_METHOD(OnSoundChanged, void());
    ORVEL_DECLARE_METHOD(OnChatBlockChanged, void());
    ORVEL_DECLARE_METHOD(OnMuteChanged, void());
    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* button));
};
