#include "Game/Fishing/SoundManager.h"

#include "Game/Data/HandlerCalls.h"

ORVEL_DEFINE_CLASS(SoundManager, MonoSingleton<SoundManager>, "Assembly-CSharp.dll", "", "SoundManager")
{
}

void SoundManager::Ctor()
{
    EffectVolume = 1.0f;
    MusicVolume = 1.0f;
}

void SoundManager::PlayEffect(int32_t /*soundId*/, float /*volumeScale*/)
{
    HandlerCalls::Record("SoundManager.PlayEffect");
}

void SoundManager::PlayVoice(int32_t /*soundId*/)
{
    HandlerCalls::Record("SoundManager.PlayVoice");
}

void SoundManager::SetEffectVolume(float value)
{
    EffectVolume = value;
}

void SoundManager::SetMusicVolume(float value)
{
    MusicVolume = value;
}
