#pragma once
// Plays up to four UI clips, through the scene's UI audio manager, on its item's down, up, click and release.
#include "ScriptAPI/Audio/AudioClip.h"
#include "Toolkits/Skrimkit/UI/skrimUIBaseItemControl.h"

namespace Skrimkit
{
class skrimUISoundItem : public skrimUIBaseItemControl
{
    ORVEL_CLASS(skrimUISoundItem)
public:
    ORVEL_DECLARE_FIELD(downButtonSound, managed::Ref<OrvelEngine::AudioClip>);
    ORVEL_DECLARE_FIELD(upButtonSound, managed::Ref<OrvelEngine::AudioClip>);
    ORVEL_DECLARE_FIELD(clickButtonSound, managed::Ref<OrvelEngine::AudioClip>);
    ORVEL_DECLARE_FIELD(releaseButtonSound, managed::Ref<OrvelEngine::AudioClip>);

    ORVEL_DECLARE_STATIC_METHOD(PlaySound, void(OrvelEngine::AudioClip* clip));
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(ButtonDown, void());
    ORVEL_DECLARE_METHOD(ButtonUp, void());
    ORVEL_DECLARE_METHOD(ButtonClick, void());
    ORVEL_DECLARE_METHOD(ButtonRelease, void());
};
} // namespace Skrimkit
