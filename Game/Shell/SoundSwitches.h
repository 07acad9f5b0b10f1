#pragma once
// SoundSwitches: the scene's music and effects switches as the scene data binds them: effects switch
// their effect objects on and off, music mutes its source.
#include "Game/Data/MonoSingleton.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/GameObject.h"

class SoundSwitches : public MonoSingleton<SoundSwitches>
{
    ORVEL_CLASS(SoundSwitches)
public:
    ORVEL_DECLARE_FIELD(EffectsOn, bool);
    ORVEL_DECLARE_FIELD(MusicSource, managed::Ref<OrvelEngine::AudioSource>);
    ORVEL_DECLARE_FIELD(MusicVolume, float);
    ORVEL_DECLARE_FIELD(MusicOn, bool);
    ORVEL_DECLARE_FIELD(EffectObjects, managed::Ref<System::Collections::Generic::List<OrvelEngine::GameObject>>);

    void Ctor();
    ORVEL_DECLARE_METHOD(AllOn, bool());
    ORVEL_DECLARE_METHOD(SetAll, void(bool on));
    ORVEL_DECLARE_METHOD(SetEffects, void(bool on));
    ORVEL_DECLARE_METHOD(SetMusic, void(bool on));
    ORVEL_DECLARE_METHOD(get_EffectsOn, bool());
    ORVEL_DECLARE_METHOD(get_MusicOn, bool());
};
