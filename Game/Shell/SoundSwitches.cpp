#include "Game/Shell/SoundSwitches.h"

using managed::Ref;
using OrvelEngine::GameObject;

ORVEL_DEFINE_CLASS(SoundSwitches, MonoSingleton<SoundSwitches>, "Assembly-CSharp.dll", "", "SoundSwitches") {}

void SoundSwitches::Ctor()
{
    EffectsOn = true;
    MusicVolume = 1.0f;
    MusicOn = true;
    EffectObjects = managed::New<System::Collections::Generic::List<GameObject>>();
}

bool SoundSwitches::AllOn()
{
    return MusicOn && EffectsOn;
}

void SoundSwitches::SetAll(bool on)
{
    SetEffects(on);
    SetMusic(on);
}

void SoundSwitches::SetEffects(bool on)
{
    EffectsOn = on;
    Ref<System::Collections::Generic::List<GameObject>> objects = EffectObjects;
    if (objects == nullptr)
        return;
    const int32_t count = objects->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<GameObject> effect = objects->get_Item(i);
        if (OrvelEngine::Object::op_Implicit(effect.Get()))
            effect->SetActive(on);
    }
}

void SoundSwitches::SetMusic(bool on)
{
    MusicOn = on;
    Ref<OrvelEngine::AudioSource> source = MusicSource;
    if (OrvelEngine::Object::op_Implicit(source.Get()))
        source->set_volume(on ? MusicVolume : 0.0f);
}

bool SoundSwitches::get_EffectsOn()
{
    return EffectsOn;
}

bool SoundSwitches::get_MusicOn()
{
    return MusicOn;
}
