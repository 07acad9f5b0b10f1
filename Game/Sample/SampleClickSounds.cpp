#include "Game/Sample/SampleClickSounds.h"

#include "Game/Fishing/SoundManager.h"
#include "ScriptAPI/GameObject.h"

ORVEL_DEFINE_CLASS(SampleClickSounds, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleClickSounds") {}

void SampleClickSounds::Awake()
{
    if (OrvelEngine::Object::op_Implicit(SoundManager::Instance.Get()))
        return;
    managed::Ref<OrvelEngine::GameObject> owner = get_gameObject();
    owner->AddComponent<SoundManager>();
}
