#include "ScriptAPI/CanvasGroup.h"

#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/Camera.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(IUiRaycastFilter, System::Object, "OrvelEngine.dll", "OrvelEngine", "IUiRaycastFilter")
{
    c.Interface();
}

ORVEL_DEFINE_CLASS(CanvasGroup, Behaviour, "OrvelEngine.dll", "OrvelEngine", "CanvasGroup")
{
    c.Sealed();
    c.Implements(IUiRaycastFilter::Class());
}

bool CanvasGroup::get_interactable()
{
    return ORVEL_ICALL(bool (*)(CanvasGroup*), "OrvelEngine.CanvasGroup::get_interactable()")(this);
}

void CanvasGroup::set_interactable(bool value)
{
    ORVEL_ICALL(void (*)(CanvasGroup*, bool), "OrvelEngine.CanvasGroup::set_interactable(System.Boolean)")(this, value);
}

bool CanvasGroup::get_blocksRaycasts()
{
    return ORVEL_ICALL(bool (*)(CanvasGroup*), "OrvelEngine.CanvasGroup::get_blocksRaycasts()")(this);
}

bool CanvasGroup::get_ignoreParentGroups()
{
    return ORVEL_ICALL(bool (*)(CanvasGroup*), "OrvelEngine.CanvasGroup::get_ignoreParentGroups()")(this);
}

bool CanvasGroup::AcceptsRaycastAt(Vector2, Camera*)
{
    return get_blocksRaycasts();
}
} // namespace OrvelEngine
