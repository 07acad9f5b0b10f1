#include "Game/Fishing/UIRoutine.h"

#include "Game/Fishing/TutorialGuide.h"
#include "ScriptAPI/Component.h"

ORVEL_DEFINE_CLASS(UIRoutine, System::Object, "Assembly-CSharp.dll", "", "UIRoutine") {}

managed::Enumerator UIRoutine::Create(managed::Ref<System::Object> target, int32_t mode)
{
    managed::Ref<OrvelEngine::GameObject> object = managed::As<OrvelEngine::GameObject>(target.Get());
    if (object == nullptr)
    {
        if (managed::Ref<OrvelEngine::Component> component = managed::As<OrvelEngine::Component>(target.Get()))
            object = component->get_gameObject();
    }
    return TutorialGuide::SetLayerLater(object, mode);
}
