#pragma once
// MonoBehaviour (class 114): the component that binds one script instance to a game object, and the
// native half of every scriptable object (a MonoBehaviour without a game object). It decides when the
// script's life-cycle methods run, joins the per-frame lists for the methods the script has, keeps the
// script's coroutines, and serializes m_Script, m_Name and the script's own fields.
#include <cstdint>
#include <string>

#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Rendering/RenderObjectList.h"
#include "Runtime/Scene/Behaviour.h"
#include "Runtime/Scene/BehaviourManager.h"

class AudioCustomFilter;
class MessageHandler;
class MonoScript;
namespace audio
{
class Unit;
}

namespace Orvel
{
struct ScriptCoroutine;

// A link of a behaviour's coroutine list (the behaviour holds the head; records are the members).
struct CoroutineListNode
{
    CoroutineListNode* prev;
    CoroutineListNode* next;
    bool IsLinked() const { return next != nullptr && next != this; }
    void Unlink()
    {
        if (next == nullptr)
            return;
        prev->next = next;
        next->prev = prev;
        prev = next = nullptr;
    }
};

class MonoBehaviour;

// The node by which a script sits in the render manager's "OnRenderObject" list.
struct ScriptRenderObjectNode : RenderObjectNode
{
    MonoBehaviour* owner = nullptr;
};

class MonoBehaviour : public Behaviour
{
    REGISTER_DERIVED_CLASS(MonoBehaviour, Behaviour, 114)
    DECLARE_OBJECT_SERIALIZE()
public:
    MonoBehaviour(MemLabelId label, ObjectCreationMode mode);
    // Drops the instance and stops the coroutines under the object-creation lock.
    ~MonoBehaviour() override;

    bool CleanupOnMainThread() override;
    void FinishLoad(int32_t mode) override;
    const char* GetName() const override;
    void SetName(const char* name) override;
    bool IsScriptBehaviour() const override { return true; }
    uint32_t GetWantedMessages() override;
    void PrepareForDestruction() override;
    void Deactivate(int32_t operation) override;
    void ForgetKeptCalls() override;
    // Final: the update passes call script behaviours through their own walk (WalkScriptRun), not these.
    void Update() final;
    void FixedUpdate() final;
    void LateUpdate() final;
    void JoinManagers() override;
    void LeaveManagers() override;
    bool DoGUI(int32_t layoutMode, int32_t skinMode) override;

    // Choosing the script.
    void SetScript(int32_t scriptInstanceID, ScriptingObjectPtr instance = nullptr);
    void SetScriptClass(ScriptingClassPtr klass, ScriptingObjectPtr instance = nullptr);
    void RebuildScriptInstance(ScriptingClassPtr klass, ScriptingObjectPtr instance);
    void CopyScriptFrom(MonoBehaviour& source);
    int32_t GetScriptInstanceID() const { return m_Script.GetInstanceID(); }
    MonoScript* GetScript() const;

    // The bound script instance, or null (also once the behaviour's destruction cleared it).
    ScriptingObjectPtr GetInstance() const;
    ScriptingClassPtr GetClass() const { return m_ScriptCache != nullptr ? m_ScriptCache->klass : nullptr; }
    int32_t GetScriptType() const
    {
        return m_ScriptCache != nullptr ? m_ScriptCache->scriptType : kScriptTypeNotInitialized;
    }
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    const ScriptingMethodRef* GetMethods() const { return m_Methods; }
    bool HasMethod(int32_t index) const { return m_Methods != nullptr && !m_Methods[index].IsNull(); }
    // The same for an index that may lie past the table (engine messages).
    bool HasMethodSafe(int32_t index) const { return m_Methods != nullptr && m_ScriptCache->HasMethod(index); }
    std::string GetScriptClassName() const;
    std::string GetScriptFullName() const;
    bool IsAwakeCalled() const { return m_AwakeCalled; }
    bool IsStartCalled() const { return m_StartCalled; }
    bool IsDestroying() const { return m_Destroying; }
    bool GetUseGUILayout() const { return m_UseGUILayout; }

    // Runs Main and Start once, before the first per-frame call.
    void RunDeferredStart();
    // Update calls that would do nothing can rest: the behaviour leaves the Update list while `update` is
    // the Update the engine calls for it (a subclass with an Update of its own keeps its calls), until
    // WakeUpdateCalls or until it joins its managers again. A woken behaviour is called from the next
    // pass on.
    void RestUpdateCalls(ScriptingMethodPtr update);
    void WakeUpdateCalls();
    bool IsUpdateResting() const { return m_UpdateResting; }
    // Returns whether the instance survived (asset sweeps).
    bool DisableBeforeUnload();

    // Calls by reference or name (messages and calls by name).
    ScriptCoroutine* CallMethod(ScriptingMethodRef method, ScriptingObjectPtr argument);
    ScriptingObjectRef InvokeMethodChecked(ScriptingMethodRef method, ScriptingObjectPtr argument,
                                           ScriptingObjectRef* exception);
    bool InvokeByName(const char* name);
    // Calls a method without arguments with the behaviour as log context; false when an exception left it.
    bool InvokeNoArgs(ScriptingMethodRef method);
    // One of the cache's methods: through its typed entry when it takes and returns nothing.
    bool InvokeMessage(int32_t index);
    bool InvokeMessage(int32_t index, ScriptingObjectPtr instance);  // the bound instance, read by the caller
    uint32_t FindWantedMessages(const MessageHandler& table) const;
    ScriptingMethodRef FindMethod(const char* name) const;
    ScriptCoroutine* HandleYieldValue(ScriptingMethodRef method, ScriptingObjectPtr returned);
    void RenderObject();
    // The camera's image-filter callback: OnRenderImage with the wrappers of the two textures.
    void RenderImageFilter(Object* source, Object* destination);
    // The GUI state of this behaviour's OnGUI passes, made on first use (null without the GUI module).
    void* GetGUIObjectState() override;

    // Audio filters (OnAudioFilterRead): the filter's unit, the filter made on demand while the script
    // has the method and the game object is active; the unit of an existing filter only; its bypass.
    audio::Unit* GetAudioCustomFilter();
    audio::Unit* GetAudioCustomFilterDSP();
    void SetAudioFilterBypass(bool bypass);

    // Coroutines.
    ScriptCoroutine* CreateCoroutine(ScriptingObjectPtr enumerator, ScriptingMethodRef method);
    ScriptCoroutine* StartCoroutineByName(const char* name, ScriptingObjectPtr argument);
    void StopCoroutine(const char* name);
    void StopCoroutineViaEnumerator(ScriptingObjectPtr enumerator);
    void StopCoroutine(ScriptCoroutine* coroutine);
    void StopAllCoroutines();
    // The behaviour's coroutine list head (records link into it, new ones at the end).
    CoroutineListNode& GetCoroutineList() { return m_Coroutines; }

private:
    void DropScriptInstance();
    void CreateScriptInstance(ScriptingClassPtr klass, ScriptingObjectPtr instance, MonoScript* script);
    void WarnMissingScript();
    void RunAwake();
    void LinkUpdateLists();
    void UnlinkNodes();
    // What a run of per-frame calls (WalkScriptRun) keeps from call to call.
    struct UpdateRun;
    // One per-frame call; in a run, through the run's slot and frame.
    template <bool InRun>
    void InvokeUpdateMessage(int32_t index, UpdateRun* run);
    // The update managers' walker of script behaviours for the method at Index: their calls made one after
    // another, with the calling thread's check made once for the run.
    template <int32_t Index>
    static size_t WalkScriptRun(BehaviourTable& members, size_t index, size_t end);
    // A member the run has no kept call for, called the checked way; false when it is not the walker's.
    template <int32_t Index>
    [[gnu::noinline]] static bool CallCheckedInRun(BehaviourTable& members, size_t index, UpdateRun& run);
    // After a kept call that threw (its exception in `thrown`) or handed a count over: the log line, the drop.
    [[gnu::cold]] [[gnu::noinline]] static void FinishKeptCall(const BehaviourTable& members, size_t index,
                                                             ScriptingObjectRef* thrown, System::Object* handedOver);
    // After a checked call: keeps the call in the walker's table entry when the next one needs no check
    // but the instance's binding.
    void KeepUpdateCall(BehaviourTable& members, size_t index, int32_t method);
    bool IsOnActiveGameObject();
    // The deferred Start before a first per-frame call: the bound instance to call then, or null when the
    // instance is gone or the call was made here (Start bound another instance).
    [[gnu::cold]] [[gnu::noinline]] ScriptingObjectPtr RunDeferredStartBeforeCall(ScriptingObjectPtr instance,
                                                                                 int32_t index);
    void AttachImageEffect();
    void DetachImageEffect();
    void DeleteAudioFilter();

    // What a per-frame call reads (with the object's and the component's fields before it) sits in the
    // behaviour's first 64 bytes, so that the update passes touch few lines of each behaviour. (Aligning
    // the class to a line measured slower: the aligned allocations spread the behaviours apart.)
    bool m_AwakeCalled;
    bool m_StartCalled;
    bool m_UseGUILayout;
    bool m_Destroying;
    bool m_UpdateResting;
    const managed::TypedMethod<void>* m_TypedMethods;  // null exactly when m_Methods is
    const ScriptingMethodRef* m_Methods;
    MonoScriptCache* m_ScriptCache;
    PPtr<MonoScript> m_Script;
    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_LateUpdateNode;
    BehaviourListNode m_FixedUpdateNode;
    CoroutineListNode m_Coroutines;
    BehaviourListNode m_GUINode;
    ScriptRenderObjectNode m_RenderObjectNode;
    void* m_GUIObjectState;
    AudioCustomFilter* m_AudioFilter;
    std::string m_Name;
};

// The scripting side of behaviours: class registration, engine messages, the scene's script hooks.
void RegisterScriptComponentClasses();
} // namespace Orvel
