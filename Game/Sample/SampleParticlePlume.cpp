#include "Game/Sample/SampleParticlePlume.h"

#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleParticlePlume, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleParticlePlume") {}

void SampleParticlePlume::Update()
{
    if (m_Logged)
        return;
    m_Logged = true;
    Ref<OrvelEngine::ParticleSystem> system = GetComponent<OrvelEngine::ParticleSystem>();
    if (system == nullptr)
    {
        Debug::LogError(ORVEL_STR("SampleParticlePlume finds no particle system on the plume"));
        return;
    }
    const std::string state = system->IsAlive(false) ? "alive" : "empty";
    Debug::Log(System::String::New("SampleParticlePlume: Plume prewarmed, " + state + " at frame " +
                                   std::to_string(Time::get_frameCount()))
                   .Borrow());
}
