#pragma once
// SoundManager: the game's sounds: effects, voices and music with their volumes. Declared with the calls the
// game makes; the sources and clips come with the fishing scene.
#include <cstdint>
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "Game/Data/MonoSingleton.h"

// The scene's one SoundManager is MonoSingleton<SoundManager>::Instance, null outside its scene.
class SoundManager : public MonoSingleton<SoundManager>
{
    ORVEL_CLASS(SoundManager)
public:
    ORVEL_DECLARE_FIELD(EffectVolume, float);
    ORVEL_DECLARE_FIELD(MusicVolume, float);

    void Ctor();
    ORVEL_DECLARE_METHOD(PlayEffect, void(int32_t soundId, float volumeScale));
    ORVEL_DECLARE_METHOD(PlayVoice, void(int32_t soundId));
    ORVEL_DECLARE_METHOD(SetEffectVolume, void(float value));
    ORVEL_DECLARE_METHOD(SetMusicVolume, void(float value));
};
