#include "Game/Shell/Lightning.h"

#include "ScriptAPI/Transform.h"

using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::GameObject;
using OrvelEngine::Quaternion;
using OrvelEngine::Transform;
using OrvelEngine::Vector2;

ORVEL_DEFINE_CLASS(LightningEmitter, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "LightningEmitter") {}

void LightningEmitter::Ctor()
{
    PoolSize = 30;
    FlatRotation = Quaternion::get_identity();
    TableRotation = Quaternion::get_identity();
}

void LightningEmitter::Start()
{
    Ref<LightningEmitter> keep(this);
    ActiveBolts = managed::New<Objects>();
    FreeBolts = managed::New<Objects>();
    FlatRotation = Quaternion::Euler(0.0f, 0.0f, 0.0f);
    TableRotation = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    Ref<Transform> container = get_transform()->Find(System::String::New(kBoltContainer).Get());
    managed::NullCheck(container.Get());
    for (int32_t i = 0; i < PoolSize; ++i)
    {
        Ref<GameObject> bolt = managed::As<GameObject>(OrvelEngine::Object::Instantiate(BoltPrefab.Get()).Get());
        managed::NullCheck(bolt.Get())->get_transform()->set_parent(container.Get());
        bolt->GetComponent<LightningBolt>()->Init(kSegmentsPerBolt);
        bolt->SetActive(false);
        FreeBolts->Add(bolt);
    }
}

void LightningEmitter::Update()
{
    Ref<LightningEmitter> keep(this);
    for (int32_t i = ActiveBolts->get_Count() - 1; i >= 0; --i)
    {
        Ref<GameObject> bolt = ActiveBolts->get_Item(i);
        Ref<LightningBolt> drawn = bolt->GetComponent<LightningBolt>();
        if (!drawn->IsComplete())
            continue;
        drawn->Deactivate();
        bolt->SetActive(false);
        ActiveBolts->RemoveAt(i);
        FreeBolts->Add(bolt);
    }
    if (Source != Target)
        SpawnBolt(Source, Target, Color(0.6f, 0.3f, 1.0f, 1.0f), 1.0f);
    const int32_t count = ActiveBolts->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<GameObject> bolt = ActiveBolts->get_Item(i);
        Ref<Transform> transform = bolt->get_transform();
        Ref<LightningBolt> drawn = bolt->GetComponent<LightningBolt>();
        transform->set_rotation(FlatRotation);
        drawn->Fade();
        drawn->Draw();
        transform->set_rotation(TableRotation);
    }
}

void LightningEmitter::SetPoints(Vector2 source, Vector2 target)
{
    Source = source;
    Target = target;
}

void LightningEmitter::SpawnBolt(Vector2 source, Vector2 target, Color colour, float thickness)
{
    const int32_t free = FreeBolts->get_Count();
    if (free == 0)
        return;
    Ref<GameObject> bolt = FreeBolts->get_Item(free - 1);
    bolt->SetActive(true);
    ActiveBolts->Add(bolt);
    FreeBolts->RemoveAt(free - 1);
    bolt->GetComponent<LightningBolt>()->Activate(source, target, colour, thickness);
}
