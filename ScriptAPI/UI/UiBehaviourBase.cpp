#include "ScriptAPI/UI/UiBehaviourBase.h"

#include "ScriptAPI/GameObject.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_CLASS(UiBehaviourBase, MonoBehaviour, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiBehaviourBase")
{
    c.Abstract();
}

void UiBehaviourBase::Awake_Impl() {}
void UiBehaviourBase::OnEnable_Impl() {}
void UiBehaviourBase::Start_Impl() {}
void UiBehaviourBase::OnDisable_Impl() {}
void UiBehaviourBase::OnDestroy_Impl() {}
void UiBehaviourBase::OnRectTransformDimensionsChange_Impl() {}
void UiBehaviourBase::OnBeforeTransformParentChanged_Impl() {}
void UiBehaviourBase::OnTransformParentChanged_Impl() {}
void UiBehaviourBase::OnDidApplyAnimationProperties_Impl() {}
void UiBehaviourBase::OnCanvasGroupChanged_Impl() {}
void UiBehaviourBase::OnCanvasHierarchyChanged_Impl() {}

bool UiBehaviourBase::IsActive_Impl()
{
    if (!get_enabled() || !get_isActiveAndEnabled())
        return false;
    managed::Ref<GameObject> owner = get_gameObject();
    return owner->get_activeInHierarchy();
}

bool UiBehaviourBase::IsDestroyed()
{
    return !OrvelEngine::Object::op_Implicit(this);
}
} // namespace OrvelEngine::UI
