#pragma once
// The audio module: the engine core's one way into audio (IAudio), registered at start-up.
#include "Runtime/Objects/ModuleInterfaces.h"

class AudioModule final : public IAudio
{
public:
    void SetAudioPaused(bool paused) override;
    void FixedStep() override;
    void FrameUpdate() override;
    // The video textures' frame hooks.
    void StopAllVideo() override;
    void UpdateAllVideo() override;
    void PauseAllVideo() override;
    AudioClip* CreateClipFromDownload(WWW* download, bool threeD, bool stream, bool compressed, int32_t audioType) override;
    AudioClip* CreateCompressedClip(WWW* source) override;
    bool IsAudioExtensionSupported(const char* text) override;
    audio::Unit* GetScriptFilterUnit(AudioCustomFilter* filter) override;
    AudioCustomFilter* CreateScriptFilter(Object* scriptBehaviour) override;
    void DestroyScriptFilter(AudioCustomFilter* filter) override;
    audio::Unit* FindScriptFilterUnit(AudioCustomFilter* filter) override;
    void SetUnitBypass(audio::Unit* unit, bool bypass) override;
    void ReloadAudioSettings(int32_t mode) override;
};

// Registers the audio classes as the audio module's entry, publishes the module and fills the player
// loop's and start-up's audio slots.
void RegisterModule_Audio();
void RegisterAudioClasses();
