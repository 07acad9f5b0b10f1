#include "ScriptAPI/UI/UiInputModuleBase.h"

#include <cmath>

#include "ScriptAPI/Transform.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiEventDispatch.h"
#include "ScriptAPI/UI/UiEventSystem.h"
#include "ScriptAPI/UI/UiPointerEventData.h"

namespace OrvelEngine::UI
{
namespace
{
void ModuleRequiresEventSystem(System::Object* attribute)
{
    static_cast<RequiredComponentsAttribute*>(attribute)->Ctor(managed::TypeOfClass<UiEventSystem>());
}
} // namespace

ORVEL_DEFINE_CLASS(UiInputModuleBase, UiBehaviourBase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiInputModuleBase")
{
    c.Abstract();
    c.Attribute<RequiredComponentsAttribute>(&ModuleRequiresEventSystem);
}

void UiInputModuleBase::Ctor()
{
    UiBehaviourBase::Ctor();
    raycastResultCache = managed::New<ResultList>();
}

void UiInputModuleBase::Process_Impl()
{
    managed::RaiseWithMessage(System::NotImplementedException::Class(), "An input module must say how it processes.");
}

managed::Ref<UiAxisEventData> UiInputModuleBase::SharedAxisEventData_Impl(float x, float y, float deadZone)
{
    if (axisEventData == nullptr)
        axisEventData = managed::New<UiAxisEventData>(eventSystem.Get());
    axisEventData->Reset();
    axisEventData->set_moveVector(Vector2(x, y));
    axisEventData->set_moveDirection(MoveDirectionFromVector(x, y, deadZone));
    return axisEventData;
}

managed::Ref<UiEventData> UiInputModuleBase::SharedEventData_Impl()
{
    if (baseEventData == nullptr)
        baseEventData = managed::New<UiEventData>(eventSystem.Get());
    baseEventData->Reset();
    return baseEventData;
}

bool UiInputModuleBase::IsPointerOverObject_Impl(int32_t)
{
    return false;
}

bool UiInputModuleBase::WantsActivation_Impl()
{
    return IsActive();
}

void UiInputModuleBase::Deactivate_Impl() {}

void UiInputModuleBase::Activate_Impl() {}

void UiInputModuleBase::TickModule_Impl() {}

bool UiInputModuleBase::IsSupported_Impl()
{
    return true;
}

void UiInputModuleBase::OnEnable_Impl()
{
    UiBehaviourBase::OnEnable_Impl();
    eventSystem = GetComponent<UiEventSystem>();
    managed::NullCheck(eventSystem.Get())->RefreshModuleList();
}

void UiInputModuleBase::OnDisable_Impl()
{
    managed::NullCheck(eventSystem.Get())->RefreshModuleList();
    UiBehaviourBase::OnDisable_Impl();
}

UiRaycastResult UiInputModuleBase::FindFirstRaycast(ResultList* candidates)
{
    const int32_t count = managed::NullCheck(candidates)->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        UiRaycastResult candidate = candidates->get_Item(i);
        managed::Ref<GameObject> hit = candidate.get_hitObject();
        if (OrvelEngine::Object::op_Implicit(hit.Get()))
            return candidate;
    }
    return UiRaycastResult();
}

UiMoveDirection UiInputModuleBase::MoveDirectionFromVector(float x, float y, float deadZone)
{
    // Written so that NaN input fails the test and lands in the dead zone instead of reading as Down.
    if (!(x * x + y * y >= deadZone * deadZone))
        return UiMoveDirection::None;
    if (std::fabs(x) > std::fabs(y))
        return x > 0.0f ? UiMoveDirection::Right : UiMoveDirection::Left;
    return y > 0.0f ? UiMoveDirection::Up : UiMoveDirection::Down;
}

managed::Ref<GameObject> UiInputModuleBase::NearestCommonAncestor(GameObject* a, GameObject* b)
{
    if (!OrvelEngine::Object::op_Implicit(a) || !OrvelEngine::Object::op_Implicit(b))
        return nullptr;
    for (managed::Ref<Transform> ta = a->get_transform(); OrvelEngine::Object::op_Implicit(ta.Get());
         ta = ta->get_parent())
        for (managed::Ref<Transform> tb = b->get_transform(); OrvelEngine::Object::op_Implicit(tb.Get());
             tb = tb->get_parent())
            if (OrvelEngine::Object::op_Equality(ta.Get(), tb.Get()))
                return ta->get_gameObject();
    return nullptr;
}

void UiInputModuleBase::UpdateHoverTarget(UiPointerEventData* eventData, GameObject* newTarget)
{
    managed::Ref<GameObject> oldTarget = managed::NullCheck(eventData)->get_hoverTarget();
    if (OrvelEngine::Object::op_Equality(oldTarget.Get(), newTarget))
        return;
    managed::Ref<GameObject> root = NearestCommonAncestor(oldTarget.Get(), newTarget);
    managed::Ref<Transform> rootTransform =
        OrvelEngine::Object::op_Implicit(root.Get()) ? root->get_transform() : managed::Ref<Transform>();
    if (OrvelEngine::Object::op_Implicit(oldTarget.Get()))
        for (managed::Ref<Transform> at = oldTarget->get_transform(); OrvelEngine::Object::op_Implicit(at.Get());
             at = at->get_parent())
        {
            if (rootTransform != nullptr && OrvelEngine::Object::op_Equality(at.Get(), rootTransform.Get()))
                break;
            managed::Ref<GameObject> leaving = at->get_gameObject();
            UiEventDispatch::Execute<IUiPointerExitHandler>(leaving.Get(), eventData, UiEventDispatch::PointerExit());
        }
    if (OrvelEngine::Object::op_Implicit(newTarget))
        for (managed::Ref<Transform> at = newTarget->get_transform(); OrvelEngine::Object::op_Implicit(at.Get());
             at = at->get_parent())
        {
            managed::Ref<GameObject> entering = at->get_gameObject();
            if (root != nullptr && OrvelEngine::Object::op_Equality(entering.Get(), root.Get()))
                break;
            UiEventDispatch::Execute<IUiPointerEnterHandler>(entering.Get(), eventData,
                                                              UiEventDispatch::PointerEnter());
        }
    eventData->set_hoverTarget(newTarget);
}
} // namespace OrvelEngine::UI
