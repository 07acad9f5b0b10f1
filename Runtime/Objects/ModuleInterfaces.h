#pragma once
// One pointer per optional module, so the core can call physics, audio, animation or terrain
// without depending on them. A getter answers null while the module is not running; every
// caller checks for null.
class IPhysics;
class IRaycast;
class ITerrainManager;
class IAudio;
class IAnimation;
class IPhysics2D;
class IAnimationStateNetworkProvider;
class ITimeUpdateQuery;

IPhysics* GetIPhysics();
void SetIPhysics(IPhysics* module);
IRaycast* GetIRaycast();
void SetIRaycast(IRaycast* module);
ITerrainManager* GetITerrainManager();
void SetITerrainManager(ITerrainManager* module);
IAudio* GetIAudio();
void SetIAudio(IAudio* module);
IAnimation* GetIAnimation();
void SetIAnimation(IAnimation* module);
IPhysics2D* GetIPhysics2D();
void SetIPhysics2D(IPhysics2D* module);
IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider();
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* module);
// No module fills this slot: the player loop asks it whether to update time and, finding
// nothing, always updates time.
ITimeUpdateQuery* GetITimeUpdateQuery();
void SetITimeUpdateQuery(ITimeUpdateQuery* module);

// The audio module as the engine core sees it (GetIAudio; null when no audio module is registered).
#include <cstdint>

class AudioClip;
class AudioCustomFilter;
class Object;
class WWW;
namespace audio
{
class Unit;
}

class IAudio
{
public:
    virtual ~IAudio() = default;
    virtual void SetAudioPaused(bool paused) = 0;
    virtual void FixedStep() = 0;
    virtual void FrameUpdate() = 0;
    virtual void StopAllVideo() = 0;
    virtual void UpdateAllVideo() = 0;
    virtual void PauseAllVideo() = 0;
    // A new runtime clip fed by the download, or null (with the reason logged).
    virtual AudioClip* CreateClipFromDownload(WWW* download, bool threeD, bool stream, bool compressed,
                                              int32_t audioType) = 0;
    // A new runtime clip holding the download's bytes as compressed Ogg Vorbis, or null.
    virtual AudioClip* CreateCompressedClip(WWW* source) = 0;
    virtual bool IsAudioExtensionSupported(const char* text) = 0;
    virtual audio::Unit* GetScriptFilterUnit(AudioCustomFilter* filter) = 0;
    virtual AudioCustomFilter* CreateScriptFilter(Object* scriptBehaviour) = 0;
    virtual audio::Unit* FindScriptFilterUnit(AudioCustomFilter* filter) = 0;
    virtual void SetUnitBypass(audio::Unit* unit, bool bypass) = 0;
    virtual void ReloadAudioSettings(int32_t mode) = 0;
};
