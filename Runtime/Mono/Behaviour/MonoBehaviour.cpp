// The script component's instance, life cycle, per-frame calls, destruction and transfers.
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/Behaviour/ScriptBehaviourHelpers.h"

#include "Runtime/Mono/Behaviour/ScriptCallSlots.h"
#include "Runtime/Mono/Behaviour/ScriptCoroutine.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/Serialization/ScriptFieldTransfer.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Objects/ScriptingWrapper.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/ScriptCallbackSlots.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/RemapTransfer.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
namespace
{
constexpr int32_t kDeferredStartMode = 7;

void RunDeferredStartCall(Object* object, void*)
{
    static_cast<MonoBehaviour*>(object)->RunDeferredStart();
}

[[gnu::cold]] [[gnu::noinline]] bool LogMessageException(ScriptingObjectPtr exception, int32_t instanceID)
{
    LogScriptingException(exception, instanceID, "");
    return false;
}

// A message through its typed entry on the instance its behaviour holds for the call (the caller checked it
// is the bound one). A message is called without a count of its own on the instance: its frame notes the
// instance, and a behaviour that lets go of it inside one of its messages hands its count to that frame
// instead, which gives it back here to be dropped when the call ends. Inlined into the per-frame calls: one
// function from the update pass to the method.
[[gnu::always_inline]] inline bool CallHeldMessage(const managed::TypedMethod<void>& typed, ScriptingObjectPtr instance,
                                                   int32_t instanceID)
{
    ScriptingObjectRef exception;
    ScriptingObjectPtr handedOver = nullptr;
    typed.InvokeHeldNoted(instance, &exception, &handedOver);
    const bool completed = !exception || LogMessageException(exception, instanceID);
    if (handedOver != nullptr) [[unlikely]]
        ScriptingObjectRef(handedOver, managed::kAdopt);
    return completed;
}
} // namespace

MonoBehaviour::MonoBehaviour(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_AwakeCalled(false), m_StartCalled(false), m_UseGUILayout(true), m_Destroying(false),
      m_UpdateResting(false), m_TypedMethods(nullptr), m_Methods(nullptr), m_ScriptCache(nullptr), m_UpdateNode(this),
      m_LateUpdateNode(this), m_FixedUpdateNode(this), m_GUINode(this), m_RenderObjectNode(), m_GUIObjectState(nullptr),
      m_AudioFilter(nullptr)
{
    m_Coroutines.prev = m_Coroutines.next = &m_Coroutines;
    m_RenderObjectNode.owner = this;
    m_RenderObjectNode.invoke = [](RenderObjectNode& node) { static_cast<ScriptRenderObjectNode&>(node).owner->RenderObject(); };
}

MonoBehaviour::~MonoBehaviour()
{
    BeginObjectCreationLock();
    DropScriptInstance();
    EndObjectCreationLock();
    StopAllCoroutines();
    if (m_GUIObjectState != nullptr)
        if (const ScriptGUISlots* gui = GetScriptGUISlots())
            gui->deleteObjectState(m_GUIObjectState);
    UnlinkNodes();
    DeleteAudioFilter();
}

bool MonoBehaviour::CleanupOnMainThread()
{
    UnlinkNodes();
    DeleteAudioFilter();
    ReleaseMonoScriptCache(m_ScriptCache);
    m_ScriptCache = nullptr;
    m_Methods = nullptr;
    m_TypedMethods = nullptr;
    return true;
}

void MonoBehaviour::UnlinkNodes()
{
    m_UpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
    m_GUINode.RemoveFromList();
    RenderObjectList::Unlink(m_RenderObjectNode);
}

ScriptingObjectPtr MonoBehaviour::GetInstance() const
{
    ScriptingObjectPtr instance = reinterpret_cast<ScriptingObjectPtr>(GetCachedScriptingObject());
    return IsBoundScriptInstance(instance) ? instance : nullptr;
}

MonoScript* MonoBehaviour::GetScript() const
{
    return m_Script.Get();
}

const char* MonoBehaviour::GetName() const
{
    return GetGameObjectPtr() != nullptr ? Behaviour::GetName() : m_Name.c_str();
}

void MonoBehaviour::SetName(const char* name)
{
    if (GetGameObjectPtr() != nullptr)
        Behaviour::SetName(name);
    else
        m_Name = name != nullptr ? name : "";
}

std::string MonoBehaviour::GetScriptClassName() const
{
    if (MonoScript* script = GetScript())
        return script->GetScriptClassName();
    return GetClass() != nullptr ? ScriptingClassGetName(GetClass()) : std::string();
}

std::string MonoBehaviour::GetScriptFullName() const
{
    if (MonoScript* script = GetScript())
        return script->GetScriptFullClassName();
    ScriptingClassPtr klass = GetClass();
    if (klass == nullptr)
        return std::string();
    const std::string nameSpace = ScriptingClassGetNamespace(klass);
    return nameSpace.empty() ? ScriptingClassGetName(klass) : nameSpace + "." + ScriptingClassGetName(klass);
}

// ---- The script instance ----

void MonoBehaviour::DropScriptInstance()
{
    ForgetKeptCalls();
    if (ScriptingEngineObject* wrapper = GetCachedScriptingObject(); wrapper != nullptr)
    {
        managed::HandOverToHeldFrame(reinterpret_cast<ScriptingObjectPtr>(wrapper));
        SetCachedScriptingObject(nullptr);
    }
    m_Methods = nullptr;
    m_TypedMethods = nullptr;
    ReleaseMonoScriptCache(m_ScriptCache);
    m_ScriptCache = nullptr;
}

void MonoBehaviour::CreateScriptInstance(ScriptingClassPtr klass, ScriptingObjectPtr instance, MonoScript* script)
{
    DropScriptInstance();
    m_ScriptCache = script != nullptr && script->GetScriptCache() != nullptr
                        ? RetainMonoScriptCache(script->GetScriptCache())
                        : AcquireMonoScriptCache(script != nullptr ? script->GetClass() : klass, this);
    const int32_t type = m_ScriptCache->scriptType;
    const bool usable = type == kScriptTypeMonoBehaviour || type == kScriptTypeScriptableObject;
    if (!usable)
    {
        if (IsScenePlaying())
        {
            const std::string text = GetScriptCacheStatusMessage(type, GetScriptFullName().c_str());
            LogMessage(text.c_str(), 0, "", 0, LogModeWarning, GetInstanceID());
        }
        return;
    }
    m_Methods = m_ScriptCache->methods.data();
    m_TypedMethods = m_ScriptCache->typedMethods.data();
    if (instance != nullptr)
    {
        ConnectScriptingWrapperToObject(instance, this);
        return;
    }
    // Instances are also made while a file is read on the loading thread, which is attached to the runtime
    // for its whole life.
    ScriptingObjectRef created = NewScriptingObject(m_ScriptCache->klass);
    if (!created)
    {
        if (IsScenePlaying())
        {
            const std::string text =
                Format("The script behaviour '%s' could not be instantiated!", GetScriptFullName().c_str());
            LogMessage(text.c_str(), 0, "", 0, LogModeWarning, GetInstanceID());
        }
        return;
    }
    ConnectScriptingWrapperToObject(created, this);
    ScriptingObjectRef exception;
    ScriptingObjectInit(created, &exception);
    if (exception)
        LogScriptingException(exception, GetInstanceID(), "");
}

void MonoBehaviour::WarnMissingScript()
{
    if (IsScenePlaying() && (m_ScriptCache == nullptr || m_ScriptCache->klass == nullptr))
        LogMessage("The referenced script on this Behaviour is missing!", 0, "", 0, LogModeWarning, GetInstanceID());
}

void MonoBehaviour::SetScript(int32_t scriptInstanceID, ScriptingObjectPtr instance)
{
    if (scriptInstanceID == m_Script.GetInstanceID() && (m_ScriptCache != nullptr || scriptInstanceID == 0))
    {
        WarnMissingScript();
        return;
    }
    m_Script.SetInstanceID(scriptInstanceID);
    MonoScript* script = m_Script.Get();
    RebuildScriptInstance(script != nullptr ? script->GetClass() : nullptr, instance);
}

void MonoBehaviour::RebuildScriptInstance(ScriptingClassPtr klass, ScriptingObjectPtr instance)
{
    const bool added = IsAddedToManager();
    if (added)
        LeaveManagers();
    CreateScriptInstance(klass, instance, m_Script.Get());
    if (added)
        JoinManagers();
}

void MonoBehaviour::SetScriptClass(ScriptingClassPtr klass, ScriptingObjectPtr instance)
{
    if (klass == nullptr)
    {
        WarnMissingScript();
        return;
    }
    MonoScript* script = FindMonoScriptOfClass(klass);
    if (script == nullptr)
    {
        RebuildScriptInstance(klass, instance);
        return;
    }
    const int32_t type = script->GetScriptType();
    if (type != kScriptTypeMonoBehaviour && type != kScriptTypeScriptableObject)
    {
        const std::string text = Format(
            "Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.",
            ScriptingClassGetName(klass));
        LogMessage(text.c_str(), 0, "", 0, LogModeError);
        RebuildScriptInstance(klass, instance);
        return;
    }
    if (script->GetClass() != nullptr)
    {
        SetScript(script->GetInstanceID(), instance);
        return;
    }
    const std::string text = Format("Instance of %s couldn't be created. All script needs to successfully compile first!",
                                    ScriptingClassGetName(klass));
    LogMessage(text.c_str(), 0, "", 0, LogModeError);
    RebuildScriptInstance(klass, instance);
}

void MonoBehaviour::CopyScriptFrom(MonoBehaviour& source)
{
    if (source.GetScript() != nullptr)
        SetScript(source.GetScriptInstanceID());
    else
        SetScriptClass(source.GetClass());
}

// ---- Life cycle ----

bool MonoBehaviour::InvokeMessage(int32_t index)
{
    return InvokeMessage(index, GetInstance());
}

bool MonoBehaviour::InvokeMessage(int32_t index, ScriptingObjectPtr instance)
{
    const managed::TypedMethod<void>& typed = m_TypedMethods[index];
    if (!typed)
        return InvokeNoArgs(m_Methods[index]);
    const int32_t instanceID = GetInstanceID();  // the call may destroy this behaviour
    if (instance != nullptr && instance == reinterpret_cast<ScriptingObjectPtr>(GetCachedScriptingObject()))
        return CallHeldMessage(typed, instance, instanceID);
    ScriptingObjectRef exception;
    typed.Invoke(instance, &exception);
    return !exception || LogMessageException(exception, instanceID);
}

bool MonoBehaviour::InvokeNoArgs(ScriptingMethodRef method)
{
    ScriptingObjectRef instance(GetInstance());
    ScriptingInvocationNoArgs invocation(method);
    invocation.object = instance;
    invocation.objectInstanceIDContextForException = GetInstanceID();
    ScriptingObjectRef exception;
    invocation.Invoke(&exception);
    return !exception;
}

void MonoBehaviour::RunAwake()
{
    m_AwakeCalled = true;
    if (!HasMethod(kScriptMethodAwake))
        return;
    ScriptingObjectRef instance(GetInstance());
    if (!InvokeMessage(kScriptMethodAwake) && IsBoundScriptInstance(instance))
        SetEnabled(false);  // an exception in Awake disables the behaviour
}

void MonoBehaviour::FinishLoad(int32_t mode)
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr)
        gameObject->UpdateMessageMask();
    ScriptingObjectRef instance(GetInstance());
    if (instance)
    {
        const bool active = gameObject != nullptr && gameObject->IsActive();
        if ((mode & 0x10) != 0 && active && HasMethod(kScriptMethodDidApplyAnimationProperties))
            InvokeMessage(kScriptMethodDidApplyAnimationProperties);
        if (!IsBoundScriptInstance(instance))
            return;
        if (!(m_Enabled != 0 && active))
        {
            const bool awakeHere = !m_AwakeCalled && active;
            const bool scriptable = !m_AwakeCalled && GetScriptType() == kScriptTypeScriptableObject;
            if (awakeHere || scriptable)
            {
                RunAwake();
                if (!IsBoundScriptInstance(instance))
                    return;
            }
            if (scriptable && HasMethod(kScriptMethodOnEnable))
            {
                InvokeMessage(kScriptMethodOnEnable);
                if (!IsBoundScriptInstance(instance))
                    return;
            }
        }
    }
    Behaviour::FinishLoad(mode);
}

void MonoBehaviour::LinkUpdateLists()
{
    m_UpdateResting = false;
    MonoScript* script = GetScript();
    const int32_t order = script != nullptr ? script->GetExecutionOrder() : 0;
    if (HasMethod(kScriptMethodUpdate))
        GetBehaviourManager().AddBehaviour(m_UpdateNode, order, &WalkScriptRun<kScriptMethodUpdate>);
    if (HasMethod(kScriptMethodFixedUpdate))
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, order, &WalkScriptRun<kScriptMethodFixedUpdate>);
    if (HasMethod(kScriptMethodLateUpdate))
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, order, &WalkScriptRun<kScriptMethodLateUpdate>);
    if (HasMethod(kScriptMethodRenderObject))
        GetRenderObjectList().PushBack(m_RenderObjectNode);
    if (HasMethod(kScriptMethodGUI))
        if (BehaviourList* list = GetScriptGUIList())
            list->PushBack(m_GUINode);
}

void MonoBehaviour::RestUpdateCalls(ScriptingMethodPtr update)
{
    if (update == nullptr || !HasMethod(kScriptMethodUpdate) || m_Methods[kScriptMethodUpdate].method != update ||
        !m_UpdateNode.IsInList())
        return;
    m_UpdateNode.RemoveFromList();
    m_UpdateResting = true;
}

void MonoBehaviour::WakeUpdateCalls()
{
    if (!m_UpdateResting)
        return;
    m_UpdateResting = false;
    if (!IsAddedToManager() || !HasMethod(kScriptMethodUpdate) || m_UpdateNode.IsInList())
        return;
    MonoScript* script = GetScript();
    GetBehaviourManager().AddBehaviour(m_UpdateNode, script != nullptr ? script->GetExecutionOrder() : 0,
                                       &WalkScriptRun<kScriptMethodUpdate>);
}

void MonoBehaviour::JoinManagers()
{
    ScriptingObjectRef instance(GetInstance());
    if (!instance)
        return;
    if (HasMethod(kScriptMethodCoroutineStart) || HasMethod(kScriptMethodCoroutineMain))
        if (DelayedCallManager* calls = GetDelayedCallManager())
            calls->ScheduleCall(&RunDeferredStartCall, GetInstanceID(), nullptr, nullptr, kDeferredStartMode, -10.0f,
                                0.0f);
    LinkUpdateLists();
    if (!m_AwakeCalled)
    {
        RunAwake();
        if (!IsBoundScriptInstance(instance) || m_Enabled == 0)
            return;
    }
    if (HasMethod(kScriptMethodOnEnable) && IsGameObjectActive())
    {
        InvokeMessage(kScriptMethodOnEnable);
        if (!IsBoundScriptInstance(instance) || m_Enabled == 0)
            return;
    }
    AttachImageEffect();
    SetAudioFilterBypass(false);
}

void MonoBehaviour::LeaveManagers()
{
    UnlinkNodes();
    ScriptingObjectRef instance(GetInstance());
    if (!instance)
        return;
    DetachImageEffect();
    if (m_AwakeCalled && HasMethod(kScriptMethodOnDisable))
        InvokeMessage(kScriptMethodOnDisable);
    if (IsBoundScriptInstance(instance) && m_AwakeCalled && HasMethod(kScriptMethodOnDisableInternal))
        InvokeMessage(kScriptMethodOnDisableInternal);
    if (IsBoundScriptInstance(instance) && (HasMethod(kScriptMethodCoroutineStart) || HasMethod(kScriptMethodCoroutineMain)))
        if (DelayedCallManager* calls = GetDelayedCallManager())
            calls->CancelCalls(GetInstanceID(), &RunDeferredStartCall);
    if (IsBoundScriptInstance(instance))
        SetAudioFilterBypass(true);
}

void MonoBehaviour::RunDeferredStart()
{
    if (m_StartCalled)
        return;
    m_StartCalled = true;
    ScriptingObjectRef instance(GetInstance());
    if (HasMethod(kScriptMethodCoroutineMain))
        CallMethod(m_Methods[kScriptMethodCoroutineMain], nullptr);
    if (IsBoundScriptInstance(instance) && HasMethod(kScriptMethodCoroutineStart))
        CallMethod(m_Methods[kScriptMethodCoroutineStart], nullptr);
}

[[gnu::always_inline]] inline bool MonoBehaviour::IsOnActiveGameObject()
{
    // Inline when the game-object link is resolved, as it is once joined.
    if (GameObject* gameObject = GetResolvedGameObjectPtr(); gameObject != nullptr) [[likely]]
        return gameObject->IsActive();
    return IsGameObjectActive();
}

// The exception slot, empty between calls, and the frame of the last method called, without its target.
struct MonoBehaviour::UpdateRun
{
    ScriptingObjectRef thrown;
    managed::ScriptFrame frameHead{};
};

// Inlined into the three passes' calls below and their run walker, so that the walk reaches the script's
// method through one function of the engine's.
template <bool InRun>
[[gnu::always_inline]] inline void MonoBehaviour::InvokeUpdateMessage(int32_t index, UpdateRun* run)
{
    ScriptingObjectPtr instance = reinterpret_cast<ScriptingObjectPtr>(GetCachedScriptingObject());
    if (!IsBoundScriptInstance(instance))  // bound to this behaviour, which holds it
        return;
    if (!m_StartCalled) [[unlikely]]
    {
        instance = RunDeferredStartBeforeCall(instance, index);
        if (instance == nullptr)
            return;
    }
    if (m_TypedMethods == nullptr)  // the typed table is made with the method table
        return;
    // A typed entry is only made for a method the table has, so it stands for HasMethod as well.
    const managed::TypedMethod<void>& typed = m_TypedMethods[index];
    if (!typed) [[unlikely]]
    {
        if (!m_Methods[index].IsNull() && IsOnActiveGameObject())
            InvokeMessage(index, instance);
        return;
    }
    if (!IsOnActiveGameObject())
        return;
    if constexpr (InRun)
    {
        // CallHeldMessage's steps, in its order, with the run's exception slot.
        System::Object* handedOver = nullptr;
        typed.InvokeHeldNotedInRun(instance, &run->thrown, &handedOver, &run->frameHead);
        if (run->thrown) [[unlikely]]
        {
            LogMessageException(run->thrown, GetInstanceID());
            run->thrown = nullptr;
        }
        if (handedOver != nullptr) [[unlikely]]
            ScriptingObjectRef(handedOver, managed::kAdopt);
    }
    else
    {
        CallHeldMessage(typed, instance, GetInstanceID());
    }
}

template <int32_t Index>
size_t MonoBehaviour::WalkScriptRun(BehaviourTable& members, size_t index, size_t end)
{
    if (!managed::CallsAllowedOnThisThread()) [[unlikely]]
    {
        // Each call goes the ordinary way, which refuses it.
        static_cast<MonoBehaviour*>(members.BehaviourAt(index))->InvokeUpdateMessage<false>(Index, nullptr);
        return index + 1;
    }
    UpdateRun run;
    managed::RowFrame frame;  // popped before anything but a kept call runs, and when the run ends
    for (; index < end; index++)
    {
        const BehaviourTable::KeptCall kept = members.KeptCallAt(index);
        auto* target = static_cast<System::Object*>(kept.target);
        // A kept call stands for the checks of the behaviour and the target's class test the checked way makes
        // (see KeepUpdateCall); the instance's binding is on the line the call reads anyway.
        if (target != nullptr && IsBoundScriptInstance(reinterpret_cast<ScriptingObjectPtr>(target))) [[likely]]
        {
            const auto& typed = *static_cast<const managed::TypedMethod<void>*>(kept.record);
            if (managed::g_StopRequested.load(std::memory_order_acquire)) [[unlikely]]
            {
                frame.Pop();
                managed::ParkAtSafepoint();
            }
            const managed::MethodRecord* method = typed.Method();
            if (run.frameHead.method != method) [[unlikely]]
            {
                frame.Pop();
                run.frameHead = managed::ScriptFrame{method->klass, method->name.c_str(), method, nullptr, 0, false, nullptr};
            }
            frame.Prepare(run.frameHead, target);
            const bool returned = typed.CallOnAcceptedTarget(target, &run.thrown);
            System::Object* handedOver = nullptr;
            frame.Settle(&handedOver);
            if (!returned || handedOver != nullptr) [[unlikely]]
            {
                frame.Pop();
                FinishKeptCall(members, index, returned ? nullptr : &run.thrown, handedOver);
            }
            continue;
        }
        frame.Pop();  // the checked way pushes its own
        if (!CallCheckedInRun<Index>(members, index, run))
            break;
    }
    return index;
}

template <int32_t Index>
bool MonoBehaviour::CallCheckedInRun(BehaviourTable& members, size_t index, UpdateRun& run)
{
    Behaviour* behaviour = members.BehaviourAt(index);
    if (behaviour == nullptr)
        return true;  // a member that left during the walk
    if (!members.IsWalkedAt(index))  // the table's walked members are this walker's
        return false;
    auto* script = static_cast<MonoBehaviour*>(behaviour);
    script->InvokeUpdateMessage<true>(Index, &run);
    if (members.BehaviourAt(index) == behaviour)  // still there: not destroyed, disabled or moved
        script->KeepUpdateCall(members, index, Index);
    return true;
}

void MonoBehaviour::FinishKeptCall(const BehaviourTable& members, size_t index, ScriptingObjectRef* thrown,
                                   System::Object* handedOver)
{
    if (thrown != nullptr)
    {
        // The behaviour as the log's context, unless the call destroyed it.
        const Behaviour* behaviour = members.BehaviourAt(index);
        LogMessageException(*thrown, behaviour != nullptr ? behaviour->GetInstanceID() : 0);
        *thrown = nullptr;
    }
    if (handedOver != nullptr)
        ScriptingObjectRef(handedOver, managed::kAdopt);
}

void MonoBehaviour::KeepUpdateCall(BehaviourTable& members, size_t index, int32_t method)
{
    // Kept only once nothing but the instance's binding can change the next call: Start has run, the
    // method has its typed entry, and the game object is active. Whatever undoes that drops the kept call:
    // the instance or the script changing (DropScriptInstance), the game object leaving the active state
    // (ForgetKeptCalls from its activation pass), the behaviour leaving its table.
    if (!m_StartCalled || m_TypedMethods == nullptr || !m_TypedMethods[method])
        return;
    ScriptingObjectPtr instance = reinterpret_cast<ScriptingObjectPtr>(GetCachedScriptingObject());
    if (!IsBoundScriptInstance(instance) || GetResolvedGameObjectPtr() == nullptr || !IsOnActiveGameObject() ||
        !m_TypedMethods[method].AcceptsTarget(instance))
        return;
    members.KeepCallAt(index, BehaviourTable::KeptCall{instance, &m_TypedMethods[method]});
}

void MonoBehaviour::ForgetKeptCalls()
{
    m_UpdateNode.ForgetKeptCall();
    m_FixedUpdateNode.ForgetKeptCall();
    m_LateUpdateNode.ForgetKeptCall();
}

ScriptingObjectPtr MonoBehaviour::RunDeferredStartBeforeCall(ScriptingObjectPtr instance, int32_t index)
{
    ScriptingObjectRef keep(instance);  // Start may destroy this behaviour and drop the instance
    RunDeferredStart();
    if (!IsBoundScriptInstance(instance))
        return nullptr;
    if (instance == reinterpret_cast<ScriptingObjectPtr>(GetCachedScriptingObject()))
        return instance;
    // Start bound another instance: the call still goes to the first one, on its own count.
    if (HasMethod(index) && IsOnActiveGameObject())
        InvokeMessage(index, instance);
    return nullptr;
}

void MonoBehaviour::Update()
{
    InvokeUpdateMessage<false>(kScriptMethodUpdate, nullptr);
}

void MonoBehaviour::FixedUpdate()
{
    InvokeUpdateMessage<false>(kScriptMethodFixedUpdate, nullptr);
}

void MonoBehaviour::LateUpdate()
{
    InvokeUpdateMessage<false>(kScriptMethodLateUpdate, nullptr);
}

void MonoBehaviour::RenderObject()
{
    ScriptingObjectRef instance(GetInstance());
    if (!instance)
        return;
    RunDeferredStart();
    if (IsBoundScriptInstance(instance) && HasMethod(kScriptMethodRenderObject) && IsGameObjectActive())
        InvokeMessage(kScriptMethodRenderObject);
}

// ---- Destruction ----

void MonoBehaviour::PrepareForDestruction()
{
    if (m_Destroying)
    {
        LogMessage("DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour", 0,
                   "", 0, LogModeError);
        return;
    }
    m_Destroying = true;
    ScriptingObjectRef instance(GetInstance());
    if (!instance || !m_AwakeCalled)
        return;
    if (GetScriptType() == kScriptTypeScriptableObject)
    {
        if (HasMethod(kScriptMethodOnDisable))
            InvokeMessage(kScriptMethodOnDisable);
        if (IsBoundScriptInstance(instance) && HasMethod(kScriptMethodOnDisableInternal))
            InvokeMessage(kScriptMethodOnDisableInternal);
    }
    if (IsBoundScriptInstance(instance) && HasMethod(kScriptMethodOnDestroy))
        InvokeMessage(kScriptMethodOnDestroy);
}

bool MonoBehaviour::DisableBeforeUnload()
{
    ScriptingObjectRef instance(GetInstance());
    if (!instance || GetScript() == nullptr)
        return true;
    if (GetScriptType() == kScriptTypeScriptableObject)
    {
        if (HasMethod(kScriptMethodOnDisable))
            InvokeMessage(kScriptMethodOnDisable);
        if (IsBoundScriptInstance(instance) && HasMethod(kScriptMethodOnDisableInternal))
            InvokeMessage(kScriptMethodOnDisableInternal);
    }
    return IsBoundScriptInstance(instance);
}

void MonoBehaviour::Deactivate(int32_t operation)
{
    if (operation != 1)
        StopAllCoroutines();
    Behaviour::Deactivate(operation);
}

// ---- Transfers ----

template <class TransferFunction>
void MonoBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    PPtr<MonoScript> script = m_Script;
    transfer.Transfer(script, "m_Script");
    transfer.Transfer(m_Name, "m_Name");
    if constexpr (TransferFunction::IsReading())
        SetScript(script.GetInstanceID());
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        if (transfer.IsWritingBack() && script.GetInstanceID() != m_Script.GetInstanceID())
            SetScript(script.GetInstanceID());
    }
    // The script's own fields land in the instance of the script just chosen.
    if (ScriptingObjectPtr instance = GetInstance())
        TransferScriptInstance(transfer, instance, GetClass(), m_ScriptCache);
}

IMPLEMENT_OBJECT_CLASS(MonoBehaviour)
IMPLEMENT_OBJECT_SERIALIZE(MonoBehaviour)
} // namespace Orvel
