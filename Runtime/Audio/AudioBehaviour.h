#pragma once
// The abstract base of the audio listener and the audio source: a behaviour that each subclass adds to
// and removes from the audio manager's lists itself.
#include "Runtime/Scene/Behaviour.h"

class AudioBehaviour : public Orvel::Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(AudioBehaviour, Orvel::Behaviour, 180)
public:
    AudioBehaviour(MemLabelId label, ObjectCreationMode mode) : Orvel::Behaviour(label, mode) {}
    void JoinManagers() override = 0;
    void LeaveManagers() override = 0;
};

namespace Orvel
{
class GameObject;
}
namespace audio
{
class Unit;
}
// The unit of a game object's component when it is an audio filter (made on demand) or a script
// behaviour with a script filter (made on demand when create is set and the script has one), else null.
audio::Unit* FilterUnitOfComponent(Orvel::Component& component, bool create);
// Logs a failed layer call as an error with the layer's text; true for success.
bool CheckAudioKitCall(int32_t result);
