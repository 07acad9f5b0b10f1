#include "Game/Sample/SamplePeripheryCycler.h"

#include <string>

#include "Game/Shell/SceneRoot.h"
#include "Game/Shell/SmallSceneScripts.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Renderer.h"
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

void SamplePeripheryCycler::Start()
{
    if (OrvelEngine::Object::op_Implicit(uiRoot.Get()))
        SceneRoot::get_Instance()->set_UIRoot(uiRoot.Get());
}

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
    if (cycles == 1)
        ReportEffect(cycle);
    if (cycles == 2)
    {
        Ref<NoticePanel> notice = NoticePanel::get_Instance().Get();
        managed::NullCheck(notice.Get())->Show();
        PeripheryCyclerLog(cycle + "the notice panel shows");
    }
    StepShaker(cycle);
}

// The render queues of the effect's own renderer and its children's, in child order.
void SamplePeripheryCycler::ReportEffect(const std::string& cycle)
{
    if (!OrvelEngine::Object::op_Implicit(effect.Get()))
        return;
    Ref<OrvelEngine::Transform> root = effect->get_transform();
    std::string queues;
    const int32_t count = root->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<OrvelEngine::Renderer> renderer = root->GetChild(i)->GetComponent<OrvelEngine::Renderer>();
        if (!OrvelEngine::Object::op_Implicit(renderer.Get()))
            continue;
        Ref<OrvelEngine::Material> material = renderer->get_sharedMaterial();
        queues += (queues.empty() ? "" : ", ") +
                  (material != nullptr ? std::to_string(material->get_renderQueue()) : std::string("no material"));
    }
    PeripheryCyclerLog(cycle + "the effect's children draw in queues " + queues);
}

// Cycle 2 plays the shaker; cycle 3, after its tween, reports where it rests.
void SamplePeripheryCycler::StepShaker(const std::string& cycle)
{
    if (!OrvelEngine::Object::op_Implicit(shaker.Get()))
        return;
    Ref<ShakeTweener> shaken = shaker;
    if (cycles == 2)
    {
        shaken->Play(true);
        PeripheryCyclerLog(cycle + "shaking " + shaken->get_name()->ToUtf8());
    }
    else if (cycles == 3)
    {
        const Vector3 at = shaken->get_transform()->get_localPosition();
        const Vector3 rest = shaken->StartPosition;
        PeripheryCyclerLog(cycle + shaken->get_name()->ToUtf8() +
                           (at == rest ? " rests where it started" : " is away from where it started"));
    }
}
