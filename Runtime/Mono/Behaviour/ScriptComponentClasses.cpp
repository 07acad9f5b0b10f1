// Registration of the script component classes (the script manager, script assets and script
// behaviours), class 114's handler of engine messages, the scene's script-component hooks and names, and
// the script copy of Instantiate.
#include "Platform/Managed/String.h"
#include "Runtime/Input/NativeMessageDispatch.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/Behaviour/MonoBehaviourPropertyBinding.h"
#include "Runtime/Mono/Behaviour/ScriptCoroutine.h"
#include "Runtime/Mono/Behaviour/ScriptComponentRequests.h"
#include "Runtime/Mono/Behaviour/ScriptMessages.h"
#include "Runtime/Mono/Behaviour/UserAuthorizationDialogObject.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/UnusedAssetScriptScan.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Instantiate.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/ObjectDescriptions.h"
#include "Runtime/Scene/ScriptComponentHooks.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"

namespace Orvel
{
namespace
{
void BindScriptComponent(Component& component, ScriptingClassHandle scriptClass)
{
    static_cast<MonoBehaviour&>(component).SetScriptClass(static_cast<ScriptingClassPtr>(scriptClass));
}

ScriptingClassHandle GetScriptClass(Component& component)
{
    return const_cast<void*>(static_cast<const void*>(static_cast<MonoBehaviour&>(component).GetClass()));
}

bool IsDestructionBegun(Component& component)
{
    return static_cast<MonoBehaviour&>(component).IsDestroying();
}

// A fresh copy made by Instantiate gets its source's script before the fields are copied into it.
void CopyScriptForInstantiate(Object& source, Object& copy)
{
    static_cast<MonoBehaviour&>(copy).CopyScriptFrom(static_cast<MonoBehaviour&>(source));
}

// Messages and the scripts' ToString name a script component by its script class.
std::string ScriptClassNameOf(const Component& component)
{
    return static_cast<const MonoBehaviour&>(component).GetScriptClassName();
}

std::string ScriptFullClassNameOf(const Component& component)
{
    return static_cast<const MonoBehaviour&>(component).GetScriptFullName();
}

const ScriptComponentHooks s_Hooks = {
    &CheckScriptComponentRequest, &GetScriptRequiredComponentCount, &ResolveScriptRequiredComponent, &BindScriptComponent, &GetScriptClass, &IsDestructionBegun,
};

// Native-to-script messages: the string argument goes to the scripts' methods of that name.
bool SendNativeMessage(GameObject& gameObject, const char* methodName, ScriptingStringRef argument)
{
    return ScriptSendMessage(gameObject, methodName, argument.Get());
}

// What the unused-asset sweep needs of script behaviours: their script asset, their unload handlers and
// the enumerators of their coroutines (which may hold assets the instance does not).
int32_t GetBehaviourScriptInstanceID(Object* object)
{
    return static_cast<MonoBehaviour*>(object)->GetScriptInstanceID();
}

void PrepareBehaviourForUnload(Object* object)
{
    static_cast<MonoBehaviour*>(object)->DisableBeforeUnload();
}

void VisitCoroutineEnumerators(Object* object, void (*visit)(ScriptingObjectPtr, void*), void* context)
{
    ForEachCoroutineEnumerator(*static_cast<MonoBehaviour*>(object), visit, context);
}

// Object.FindObjectsOfType leaves out game objects inactive in the hierarchy and the components on them;
// every other object (a scriptable object, an asset made at run time) counts.
bool IsActiveForFindObjects(Object* object)
{
    if (object->IsDerivedFromClassID(GameObject::kClassID))
        return static_cast<GameObject*>(object)->IsActive();
    if (object->IsDerivedFromClassID(Component::kClassID))
    {
        GameObject* owner = static_cast<Component*>(object)->GetGameObjectPtr();
        return owner != nullptr && owner->IsActive();
    }
    return true;
}

// Loaded objects are integrated in their scripts' execution order.
int32_t ScriptExecutionOrderOf(Object* object)
{
    const MonoScript* script = static_cast<MonoBehaviour*>(object)->GetScript();
    return script != nullptr ? script->GetExecutionOrder() : 0;
}

const UnusedAssetBehaviourFunctions s_UnusedAssetFunctions = {&GetBehaviourScriptInstanceID, &PrepareBehaviourForUnload,
                                                              &VisitCoroutineEnumerators};

void InitializeMonoBehaviourClass()
{
    RegisterMonoBehaviourPropertyBinding();
    FillAnimationScriptBindingSlots();
    SetUnusedAssetBehaviourFunctions(&s_UnusedAssetFunctions);
    RegisterGeneralMessageHandler(MonoBehaviour::kClassID, &HandleScriptNotifyMessage, &CanHandleScriptNotifyMessage);
    RegisterFieldRename("GUISkin", "customStyles", "m_CustomStyles");
    RegisterFieldRename("MonoBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier");
    SetScriptComponentHooks(&s_Hooks);
    SetScriptComponentNameSlots(ScriptComponentNameSlots{&ScriptClassNameOf, &ScriptFullClassNameOf});
    SetScriptSendMessageFunction(&SendNativeMessage);
    SetInstantiateCopyScriptFunction(&CopyScriptForInstantiate);
    SetFindObjectsActiveFunction(&IsActiveForFindObjects);
    LoadedObjectQueue::SetScriptExecutionOrderFunction(&ScriptExecutionOrderOf);
    FillUserAuthorizationSlots();
}

void CleanupMonoBehaviourClass()
{
    CleanupMonoBehaviourPropertyBinding();
    SetUnusedAssetBehaviourFunctions(nullptr);
    if (GetScriptComponentHooks() == &s_Hooks)
        SetScriptComponentHooks(nullptr);
    if (GetScriptComponentNameSlots().scriptClassName == &ScriptClassNameOf)
        SetScriptComponentNameSlots(ScriptComponentNameSlots{});
    SetScriptSendMessageFunction(nullptr);
    SetInstantiateCopyScriptFunction(nullptr);
    if (GetFindObjectsActiveFunction() == &IsActiveForFindObjects)
        SetFindObjectsActiveFunction(nullptr);
    if (LoadedObjectQueue::GetScriptExecutionOrderFunction() == &ScriptExecutionOrderOf)
        LoadedObjectQueue::SetScriptExecutionOrderFunction(nullptr);
    EmptyUserAuthorizationSlots();
}
} // namespace

void RegisterScriptComponentClasses()
{
    RegisterMonoManagerClass();
    REGISTER_CLASS_CALLBACKS(MonoBehaviour, &InitializeMonoBehaviourClass, nullptr, &CleanupMonoBehaviourClass);
}

ORVEL_REGISTER_LIBRARY_CLASSES(RegisterScriptComponentClasses);
} // namespace Orvel
