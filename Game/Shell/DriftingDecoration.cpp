#include "Game/Shell/DriftingDecoration.h"

#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

using managed::Ref;
using OrvelEngine::Random;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(DriftingDecoration, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "DriftingDecoration") {}

namespace
{
void DriftingPut(HashTweenKit::HashTween::Hashtable* table, std::string_view key, const Ref<System::Object>& value)
{
    table->set_Item(HashTweenKit::TweenText(key), value.Get());
}
} // namespace

void DriftingDecoration::Start()
{
    const float delay = Random::Range(1.0f, 10.0f);
    CrossTo(Vector3(get_transform()->get_position().x, kDepth, kFarEdge), delay);
}

void DriftingDecoration::Relaunch()
{
    const int32_t x = Random::Range(-45, 45);
    const float delay = Random::Range(1.0f, 10.0f);
    const float size = Random::Range(0.5f, 2.0f);
    Ref<OrvelEngine::Transform> own = get_transform();
    own->set_localScale(Vector3(size, size, size));
    own->set_position(Vector3(static_cast<float>(x), kDepth, -kFarEdge));
    CrossTo(Vector3(static_cast<float>(x), kDepth, kFarEdge), delay);
}

void DriftingDecoration::CrossTo(Vector3 end, float delay)
{
    Ref<HashTweenKit::HashTween::Hashtable> table = managed::New<HashTweenKit::HashTween::Hashtable>();
    DriftingPut(table.Get(), HashTweenTexts::kPosition, managed::Box(end));
    DriftingPut(table.Get(), HashTweenTexts::kDuration, managed::Box(kCrossingSeconds));
    DriftingPut(table.Get(), HashTweenTexts::kDelay, managed::Box(delay));
    DriftingPut(table.Get(), HashTweenTexts::kEasing, managed::Box(HashTweenKit::EaseType::SineInOut));
    DriftingPut(table.Get(), HashTweenTexts::kCompleteMessage, System::String::New(kRelaunchMethod));
    HashTweenKit::HashTween::MoveTo(get_gameObject().Get(), table.Get());
}
