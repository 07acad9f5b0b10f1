#pragma once
// OrvelEngine.UI.UiEventSystem: runs canvas UI input for a scene. It keeps the selection, the input modules on its
// own game object and the one among them that processes input each frame, and casts a pointer through every
// registered raycaster, sorting the hits so that the winner comes first. The first enabled system is Current; one
// enabled while another is current idles.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Bcl/ObsoleteAttribute.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/UI/UiBehaviourBase.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiEventData.h"
#include "ScriptAPI/UI/UiRaycastResult.h"

namespace OrvelEngine::UI
{
class UiInputModuleBase;
class UiPointerEventData;

inline constexpr char kLastSelectedUnsupported[] = "lastSelectedGameObject is no longer supported";

class UiEventSystem : public UiBehaviourBase
{
    ORVEL_CLASS(UiEventSystem)
public:
    using ModuleList = System::Collections::Generic::List<UiInputModuleBase>;
    using ResultList = System::Collections::Generic::List<UiRaycastResult>;
    using ResultComparison = ResultList::Comparison;

    ORVEL_DECLARE_FIELD_WITH(inputModules, (.Private().NotSerialized()), managed::Ref<ModuleList>);
    ORVEL_DECLARE_FIELD_WITH(activeModule, (.Private().NotSerialized()), managed::Ref<UiInputModuleBase>);
    ORVEL_DECLARE_FIELD_WITH(firstSelected,
                             (.Private().template Attribute<SerializeField>().template Attribute<
                                 Serialization::FormerlySerializedAsAttribute>(
                                 &uiattributes::FormerName<uiattributes::kFormerSelectedName>)),
                             managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD_WITH(navigationEventsEnabled, (.Private().template Attribute<SerializeField>()), bool);
    ORVEL_DECLARE_FIELD_WITH(dragThreshold, (.Private().template Attribute<SerializeField>()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(currentSelected, (.Private().NotSerialized()), managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD_WITH(selectionGuard, (.Private().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(selectionEventData, (.Private().NotSerialized()), managed::Ref<UiEventData>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Current, (.Private()), managed::Ref<UiEventSystem>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_ResultComparison, (.Private()), managed::Ref<ResultComparison>);

    void Ctor();

    static managed::Ref<UiEventSystem> get_Current() { return s_Current; }
    ORVEL_EXPOSE(get_Current);
    static void set_Current(UiEventSystem* value) { s_Current = value; }
    ORVEL_EXPOSE(set_Current);
    bool get_navigationEventsEnabled() { return navigationEventsEnabled; }
    ORVEL_EXPOSE(get_navigationEventsEnabled);
    void set_navigationEventsEnabled(bool value) { navigationEventsEnabled = value; }
    ORVEL_EXPOSE(set_navigationEventsEnabled);
    int32_t get_dragThreshold() { return dragThreshold; }
    ORVEL_EXPOSE(get_dragThreshold);
    void set_dragThreshold(int32_t value) { dragThreshold = value; }
    ORVEL_EXPOSE(set_dragThreshold);
    managed::Ref<GameObject> get_firstSelected() { return firstSelected; }
    ORVEL_EXPOSE(get_firstSelected);
    void set_firstSelected(GameObject* value) { firstSelected = value; }
    ORVEL_EXPOSE(set_firstSelected);
    managed::Ref<UiInputModuleBase> get_activeModule() { return activeModule; }
    ORVEL_EXPOSE(get_activeModule);
    managed::Ref<GameObject> get_currentSelected() { return currentSelected; }
    ORVEL_EXPOSE(get_currentSelected);
    bool get_selectionInProgress() { return selectionGuard; }
    ORVEL_EXPOSE(get_selectionInProgress);
    ORVEL_DECLARE_METHOD_WITH(get_lastSelectedGameObject, (.template Attribute<System::ObsoleteAttribute>(
                                                              &bcl::ObsoleteWith<kLastSelectedUnsupported>)),
                              managed::Ref<GameObject>());
    managed::Ref<ModuleList> get_inputModules() { return inputModules; }

    ORVEL_DECLARE_METHOD(RefreshModuleList, void());
    // Refused, with an error naming the object, while a select or deselect handler runs.
    void SetSelectedObject(GameObject* selected, UiEventData* eventData);
    ORVEL_EXPOSE_AS(SetSelectedObject, void (UiEventSystem::*)(GameObject*, UiEventData*));
    void SetSelectedObject(GameObject* selected);
    ORVEL_EXPOSE_AS(SetSelectedObject, void (UiEventSystem::*)(GameObject*));
    ORVEL_DECLARE_METHOD(RaycastAllRaycasters, void(UiPointerEventData* eventData, ResultList* results));
    bool IsPointerOverObject(int32_t pointerId);
    ORVEL_EXPOSE_AS(IsPointerOverObject, bool (UiEventSystem::*)(int32_t));
    bool IsPointerOverObject() { return IsPointerOverObject(-1); }  // the left mouse button's pointer
    ORVEL_EXPOSE_AS(IsPointerOverObject, bool (UiEventSystem::*)());
    ORVEL_DECLARE_STATIC_METHOD(CompareRaycastResults, int32_t(UiRaycastResult a, UiRaycastResult b));

    ORVEL_OVERRIDE(OnEnable, void());
    ORVEL_OVERRIDE(OnDisable, void());
    ORVEL_DECLARE_METHOD(Update, void());
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();

private:
    void ChangeModule(UiInputModuleBase* module);
};
} // namespace OrvelEngine::UI
