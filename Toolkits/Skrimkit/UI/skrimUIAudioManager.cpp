#include "Toolkits/Skrimkit/UI/skrimUIAudioManager.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/GameObject.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Object;

ORVEL_DEFINE_CLASS(skrimUIAudioManager, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimUIAudioManager") {}

Ref<skrimUIAudioManager> skrimUIAudioManager::get_Instance()
{
    if (Object::op_Implicit(instance.Get()))
        return instance;
    Ref<skrimUIAudioManager> found = Object::FindObjectOfType<skrimUIAudioManager>();
    if (!Object::op_Implicit(found.Get()))
    {
        Ref<OrvelEngine::GameObject> made = managed::New<OrvelEngine::GameObject>(System::String::New(kMadeObjectName));
        found = made->AddComponent<skrimUIAudioManager>();
    }
    instance = found;
    return found;
}

void skrimUIAudioManager::Awake()
{
    if (Object::op_Implicit(instance.Get()) && instance.Get() != this)
    {
        // A second manager in the scene leaves: the first keeps its source.
        Object::Destroy(this);
        return;
    }
    instance = Ref<skrimUIAudioManager>(this);
    if (Object::op_Implicit(audioSrc.Get()))
        return;
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    Ref<OrvelEngine::AudioSource> source = owner->GetComponent<OrvelEngine::AudioSource>();
    if (!Object::op_Implicit(source.Get()))
    {
        source = owner->AddComponent<OrvelEngine::AudioSource>();
        source->set_playOnAwake(false);
    }
    audioSrc = source;
}

void skrimUIAudioManager::OnDestroy()
{
    if (instance.Get() == this)
        instance = nullptr;
}

void skrimUIAudioManager::Play(OrvelEngine::AudioClip* clip)
{
    Ref<OrvelEngine::AudioSource> source = audioSrc;
    if (Object::op_Implicit(source.Get()))
        source->PlayOneShot(clip, OrvelEngine::AudioListener::get_volume());
}
} // namespace Skrimkit
