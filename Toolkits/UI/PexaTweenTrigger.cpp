#include "Toolkits/UI/PexaTweenTrigger.h"

#include "Toolkits/UI/PexaTweenBase.h"

ORVEL_DEFINE_CLASS(PexaTweenTrigger, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaTweenTrigger")
{
}

managed::Ref<OrvelEngine::GameObject> PexaTweenTrigger::get_Target()
{
    if (OrvelEngine::Object::op_Implicit(targetObject.Get()))
        return targetObject;
    return get_gameObject();
}

void PexaTweenTrigger::Play(bool forward)
{
    managed::Ref<OrvelEngine::GameObject> target = get_Target();
    managed::Ref<managed::Array<PexaTweenBase>> tweens = target->GetComponentsInChildren<PexaTweenBase>(true);
    for (managed::Ref<PexaTweenBase> tween : *tweens)
    {
        if (tween->groupId != groupId)
            continue;
        tween->set_enabled(true);
        tween->Play(forward);
    }
}
