#include "Game/Sample/SamplePeripheryCycler.h"

#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"

using managed::Ref;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(SamplePeripheryCycler, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SamplePeripheryCycler") {}

namespace
{
void PeripheryCyclerLog(const std::string& line)
{
    OrvelEngine::Debug::Log(System::String::New("SamplePeripheryCycler: " + line).Borrow());
}
} // namespace

void SamplePeripheryCycler::Update()
{
    Ref<SamplePeripheryCycler> keep(this);
    elapsed += OrvelEngine::Time::get_deltaTime();
    if (elapsed < kCycleSeconds)
        return;
    elapsed -= kCycleSeconds;
    ++cycles;
    Ref<PoolKit::SpawnPool> spawner = pool;
    managed::NullCheck(spawner.Get());
    const std::string cycle = "cycle " + std::to_string(cycles) + ": ";
    if (Ref<OrvelEngine::AudioSource> played = spawner->SpawnAudio(tone.Get()))
        PeripheryCyclerLog(cycle + "tone " + played->get_name()->ToUtf8() + " playing");
    const Vector3 place(-2.0f + float(cycles % 5), 0.0f, 0.0f);
    if (Ref<OrvelEngine::ParticleSystem> burst = spawner->SpawnParticles(sparks.Get(), place, OrvelEngine::Quaternion::get_identity()))
        PeripheryCyclerLog(cycle + "sparks " + burst->get_name()->ToUtf8());
    if (Ref<OrvelEngine::Transform> shown = spawner->Spawn(marker.Get()))
    {
        spawner->Despawn(shown.Get(), kMarkerSeconds);
        PeripheryCyclerLog(cycle + "marker " + shown->get_name()->ToUtf8() + " for 2 s");
    }
    if (OrvelEngine::Object::op_Implicit(tilted.Get()))
        tilted->set_eulerAngles(Vector3(0.0f, kTurnDegrees * float(cycles), 0.0f));
}
