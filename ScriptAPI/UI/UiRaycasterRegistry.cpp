#include "ScriptAPI/UI/UiRaycasterRegistry.h"

#include "ScriptAPI/UI/UiRaycasterBase.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_CLASS(UiRaycasterRegistry, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiRaycasterRegistry")
{
    c.Abstract();
    c.Sealed();
}

managed::Ref<UiRaycasterRegistry::RaycasterList> UiRaycasterRegistry::GetRaycasters()
{
    if (s_Raycasters == nullptr)
        s_Raycasters = managed::New<RaycasterList>();
    return s_Raycasters;
}

void UiRaycasterRegistry::Add(UiRaycasterBase* baseRaycaster)
{
    managed::Ref<RaycasterList> raycasters = GetRaycasters();
    if (raycasters->Contains(managed::Ref<UiRaycasterBase>(baseRaycaster)))
        return;
    raycasters->Add(managed::Ref<UiRaycasterBase>(baseRaycaster));
}

void UiRaycasterRegistry::Remove(UiRaycasterBase* baseRaycaster)
{
    managed::Ref<RaycasterList> raycasters = GetRaycasters();
    raycasters->Remove(managed::Ref<UiRaycasterBase>(baseRaycaster));
}
} // namespace OrvelEngine::UI
