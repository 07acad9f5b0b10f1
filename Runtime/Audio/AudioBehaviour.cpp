#include "Runtime/Audio/AudioBehaviour.h"

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(AudioBehaviour)

audio::Unit* FilterUnitOfComponent(Orvel::Component& component, bool create)
{
    if (component.IsDerivedFromClassID(AudioFilter::kClassID))
        return static_cast<AudioFilter&>(component).GetOrCreateUnit();
    if (component.IsDerivedFromClassID(Orvel::MonoBehaviour::kClassID))
    {
        auto& behaviour = static_cast<Orvel::MonoBehaviour&>(component);
        return create ? behaviour.GetAudioCustomFilter() : behaviour.GetAudioCustomFilterDSP();
    }
    return nullptr;
}

bool CheckAudioKitCall(int32_t result)
{
    if (result == audio::kOk)
        return true;
    ErrorString(KitErrorText(result));
    return false;
}
