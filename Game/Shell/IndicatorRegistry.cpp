#include "Game/Shell/IndicatorRegistry.h"

#include "Game/Data/GameState.h"
#include "ScriptAPI/Transform.h"

using managed::Ref;
using OrvelEngine::GameObject;

ORVEL_DEFINE_CLASS(IndicatorRegistry, Singleton<IndicatorRegistry>, "Assembly-CSharp.dll", "", "IndicatorRegistry") {}

void IndicatorRegistry::Ctor()
{
    LastShown = false;
    Indicators = managed::New<System::Collections::Generic::Dictionary<int32_t, GameObject>>();
}

void IndicatorRegistry::Register(int32_t key, GameObject* owner)
{
    Ref<GameObject> held(owner);
    Ref<System::String> childName = System::String::New(kIndicatorChild);
    Ref<OrvelEngine::Transform> child = held->get_transform()->Find(childName.Get());
    Indicators->set_Item(key, child->get_gameObject());
}

void IndicatorRegistry::Unregister(int32_t key)
{
    Indicators->Remove(key);
}

void IndicatorRegistry::Clear()
{
    Indicators->Clear();
}

void IndicatorRegistry::SetShown(int32_t key, bool shown)
{
    Ref<GameObject> indicator;
    if (!Indicators->TryGetValue(key, indicator) || shown == LastShown)
        return;
    LastShown = shown;
    indicator->SetActive(shown);
}

void IndicatorRegistry::Update(int32_t key, bool shown)
{
    if (key == 1 && GameState::get_Instance()->get_SceneState() == 2)
        SetShown(key, shown);
}
