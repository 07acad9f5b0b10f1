#pragma once
// The scene's one owner of the audio source that plays UI sounds: one-shot clips that overlap, at the listener's
// current volume.
#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace Skrimkit
{
class skrimUIAudioManager : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimUIAudioManager)
public:
    // The name of the object made when a sound plays and the scene has no audio manager.
    static constexpr const char* kMadeObjectName = "skrimUIAudioManager";

    ORVEL_DECLARE_FIELD(audioSrc, managed::Ref<OrvelEngine::AudioSource>);
    ORVEL_DECLARE_STATIC_FIELD(instance, managed::Ref<skrimUIAudioManager>);

    ORVEL_DECLARE_STATIC_METHOD(get_Instance, managed::Ref<skrimUIAudioManager>());
    ORVEL_DECLARE_METHOD(Play, void(OrvelEngine::AudioClip* clip));
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
};
} // namespace Skrimkit
