#include "ScriptAPI/UI/UiEventSystem.h"

#include <string>

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/UI/UiEventDispatch.h"
#include "ScriptAPI/UI/UiInputModuleBase.h"
#include "ScriptAPI/UI/UiListPool.h"
#include "ScriptAPI/UI/UiPointerEventData.h"
#include "ScriptAPI/UI/UiRaycasterBase.h"
#include "ScriptAPI/UI/UiRaycasterRegistry.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_CLASS(UiEventSystem, UiBehaviourBase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiEventSystem")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kEventSystemMenu>);
}

using managed::Ref;

namespace
{
// Greater first.
int32_t ResultGreaterFirst(int32_t a, int32_t b)
{
    return a > b ? -1 : (a < b ? 1 : 0);
}

// Smaller first; a NaN before every number, two NaNs equal.
int32_t ResultSmallerFirst(float a, float b)
{
    const bool aNaN = a != a, bNaN = b != b;
    if (aNaN || bNaN)
        return aNaN == bNaN ? 0 : (aNaN ? -1 : 1);
    return a < b ? -1 : (a > b ? 1 : 0);
}

std::string SelectionName(GameObject* gameObject)
{
    if (!OrvelEngine::Object::op_Implicit(gameObject))
        return "none";
    managed::Ref<System::String> name = gameObject->get_name();
    return name != nullptr ? name->ToUtf8() : std::string();
}
} // namespace

void UiEventSystem::Ctor()
{
    UiBehaviourBase::Ctor();
    inputModules = managed::New<ModuleList>();
    navigationEventsEnabled = true;
    dragThreshold = 5;
}

managed::Ref<GameObject> UiEventSystem::get_lastSelectedGameObject()
{
    return nullptr;
}

void UiEventSystem::RefreshModuleList()
{
    inputModules->Clear();
    UiListPoolLease<Component> found = LeaseList<Component>();
    GetComponents(managed::TypeOfClass<UiInputModuleBase>(), found.Get());
    for (Ref<Component> component : *found.Get())
        inputModules->Add(managed::Cast<UiInputModuleBase>(component.Get()));
    for (int32_t i = inputModules->get_Count() - 1; i >= 0; --i)
    {
        managed::Ref<UiInputModuleBase> module = inputModules->get_Item(i);
        if (!OrvelEngine::Object::op_Implicit(module.Get()) || !module->IsActive())
            inputModules->RemoveAt(i);
    }
}

void UiEventSystem::SetSelectedObject(GameObject* selected, UiEventData* eventData)
{
    if (selectionGuard)
    {
        const std::string text = "Cannot select " + SelectionName(selected) +
                                 ": a selection change is already in progress.";
        Debug::LogError(System::String::New(text).Borrow(), this);
        return;
    }
    managed::Ref<UiEventSystem> keep(this);
    selectionGuard = true;
    if (!OrvelEngine::Object::op_Equality(selected, currentSelected.Get()))
    {
        managed::Ref<GameObject> previous = currentSelected;
        UiEventDispatch::Execute<IUiDeselectHandler>(previous.Get(), eventData, UiEventDispatch::Deselect());
        currentSelected = selected;
        UiEventDispatch::Execute<IUiSelectHandler>(selected, eventData, UiEventDispatch::Select());
    }
    selectionGuard = false;
}

void UiEventSystem::SetSelectedObject(GameObject* selected)
{
    if (selectionEventData == nullptr)
        selectionEventData = managed::New<UiEventData>(this);
    managed::Ref<UiEventData> data = selectionEventData;
    SetSelectedObject(selected, data.Get());
}

void UiEventSystem::RaycastAllRaycasters(UiPointerEventData* eventData, ResultList* results)
{
    managed::NullCheck(results)->Clear();
    managed::Ref<UiRaycasterRegistry::RaycasterList> raycasters = UiRaycasterRegistry::GetRaycasters();
    const int32_t count = raycasters->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        managed::Ref<UiRaycasterBase> raycaster = raycasters->get_Item(i);
        if (!OrvelEngine::Object::op_Implicit(raycaster.Get()) || !raycaster->IsActive())
            continue;
        raycaster->Raycast(eventData, results);
    }
    if (s_ResultComparison == nullptr)
        s_ResultComparison = ResultComparison::Create<&UiEventSystem::CompareRaycastResults>();
    managed::Ref<ResultComparison> comparison = s_ResultComparison;
    results->Sort(comparison.Get());
}

int32_t UiEventSystem::CompareRaycastResults(UiRaycastResult a, UiRaycastResult b)
{
    if (!OrvelEngine::Object::op_Equality(a.raycaster.Get(), b.raycaster.Get()))
    {
        managed::Ref<Camera> ca = a.raycaster->get_eventCamera();
        managed::Ref<Camera> cb = b.raycaster->get_eventCamera();
        if (ca != nullptr && cb != nullptr && ca->get_depth() != cb->get_depth())
            return ca->get_depth() > cb->get_depth() ? -1 : 1;
        if (int32_t order = ResultGreaterFirst(a.raycaster->get_sortOrderPriority(), b.raycaster->get_sortOrderPriority()))
            return order;
        if (int32_t order = ResultGreaterFirst(a.raycaster->get_renderOrderPriority(), b.raycaster->get_renderOrderPriority()))
            return order;
    }
    if (int32_t order = ResultGreaterFirst(a.sortingLayer, b.sortingLayer))
        return order;
    if (int32_t order = ResultGreaterFirst(a.sortingOrder, b.sortingOrder))
        return order;
    if (int32_t order = ResultGreaterFirst(a.depth, b.depth))
        return order;
    if (int32_t order = ResultSmallerFirst(a.distance, b.distance))
        return order;
    return ResultSmallerFirst(a.index, b.index);
}

bool UiEventSystem::IsPointerOverObject(int32_t pointerId)
{
    if (!OrvelEngine::Object::op_Implicit(activeModule.Get()))
        return false;
    return activeModule->IsPointerOverObject(pointerId);
}

void UiEventSystem::OnEnable_Impl()
{
    UiBehaviourBase::OnEnable_Impl();
    if (!OrvelEngine::Object::op_Implicit(s_Current.Get()))
        s_Current = this;
}

void UiEventSystem::OnDisable_Impl()
{
    managed::Ref<UiEventSystem> keep(this);
    if (activeModule != nullptr)
    {
        managed::Ref<UiInputModuleBase> module = activeModule;
        module->Deactivate();
        activeModule = nullptr;
    }
    if (s_Current.Get() == this)
        s_Current = nullptr;
    UiBehaviourBase::OnDisable_Impl();
}

void UiEventSystem::ChangeModule(UiInputModuleBase* module)
{
    if (activeModule.Get() == module)
        return;
    managed::Ref<UiInputModuleBase> next(module);
    if (OrvelEngine::Object::op_Implicit(activeModule.Get()))
    {
        managed::Ref<UiInputModuleBase> previous = activeModule;
        previous->Deactivate();
    }
    if (OrvelEngine::Object::op_Implicit(next.Get()))
        next->Activate();
    activeModule = next;
}

void UiEventSystem::Update()
{
    if (s_Current.Get() != this)
        return;
    managed::Ref<UiEventSystem> keep(this);
    // By index against the current count: a module disabled by a tick refreshes the list under the loop.
    for (int32_t i = 0; i < inputModules->get_Count(); ++i)
    {
        Ref<UiInputModuleBase> module = inputModules->get_Item(i);
        if (OrvelEngine::Object::op_Implicit(module.Get()))
            module->TickModule();
    }
    bool changed = false;
    for (int32_t i = 0; i < inputModules->get_Count(); ++i)
    {
        Ref<UiInputModuleBase> module = inputModules->get_Item(i);
        if (module->IsSupported() && module->WantsActivation())
        {
            changed = activeModule.Get() != module.Get();
            ChangeModule(module.Get());
            break;
        }
    }
    if (!OrvelEngine::Object::op_Implicit(activeModule.Get()))
    {
        for (int32_t i = 0; i < inputModules->get_Count(); ++i)
        {
            Ref<UiInputModuleBase> module = inputModules->get_Item(i);
            if (module->IsSupported())
            {
                ChangeModule(module.Get());
                return;
            }
        }
    }
    if (!changed && OrvelEngine::Object::op_Implicit(activeModule.Get()))
    {
        managed::Ref<UiInputModuleBase> module = activeModule;
        module->Process();
    }
}

managed::Ref<System::String> UiEventSystem::ToString_Impl()
{
    std::string text = "Selected: " + SelectionName(currentSelected.Get()) + "\n\n\n";
    if (activeModule != nullptr)
    {
        managed::Ref<System::String> moduleText = activeModule->ToString();
        text += moduleText != nullptr ? moduleText->ToUtf8() : std::string();
    }
    else
        text += "No module";
    return System::String::New(text);
}
} // namespace OrvelEngine::UI
