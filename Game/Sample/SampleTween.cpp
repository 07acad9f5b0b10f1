#include "Game/Sample/SampleTween.h"

#include "Game/Sample/SampleTweenPlaces.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

ORVEL_DEFINE_CLASS(SampleTween, System::Object, "Assembly-CSharp.dll", "", "SampleTween") {}

namespace
{
namespace tweentexts = HashTweenTexts;

void SampleTweenPut(HashTweenKit::HashTween::Hashtable* table, std::string_view key, System::Object* value)
{
    table->set_Item(HashTweenKit::TweenText(key), value);
}
} // namespace

void SampleTween::Launch()
{
    managed::Ref<OrvelEngine::GameObject> target = OrvelEngine::GameObject::Find(ORVEL_STR("SampleTweened"));
    if (target == nullptr)
    {
        OrvelEngine::Debug::LogError(ORVEL_STR("SampleTween finds no SampleTweened object"));
        return;
    }
    const samplegame::TweenPlaces& places = samplegame::kSampleTweenPlaces;
    managed::Ref<HashTweenKit::HashTween::Hashtable> table = managed::New<HashTweenKit::HashTween::Hashtable>();
    SampleTweenPut(table.Get(), tweentexts::kPosition,
                   managed::Box(OrvelEngine::Vector3(places.endX, places.y, places.distance)).Get());
    SampleTweenPut(table.Get(), tweentexts::kDuration, managed::Box(places.seconds).Get());
    SampleTweenPut(table.Get(), tweentexts::kEasing, managed::Box(HashTweenKit::EaseType::Linear).Get());
    SampleTweenPut(table.Get(), tweentexts::kLooping, managed::Box(HashTweenKit::LoopType::PingPong).Get());
    HashTweenKit::HashTween::MoveTo(target.Get(), table.Get());
}
