// What script behaviours do for other modules and for scripts that make objects or wait on operations:
// scriptable-object creation, the enabled flag's animation binding, the GUI pass, image and audio
// filters, 2D collision arguments, operation yields, the unused-asset hooks and the null search type.
#include <memory>

#include "Platform/Managed/Type.h"
#include "Runtime/Animation/AnimationBindingRegistry.h"
#include "Runtime/Mono/Behaviour/ComponentSearch.h"
#include "Runtime/Mono/Behaviour/ScriptableObjectCreation.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Objects/MessageIdentifier.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/UnusedAssetScriptingSlots.h"
#include "Runtime/Networking/WWW.h"
#include "Runtime/Player/AsyncOperation.h"
#include "Runtime/Rendering/RenderObjectList.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/ScriptCallbackSlots.h"
#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptCallbackTestScripts.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "ScriptAPI/WWW.h"

using namespace scripttest;
using Orvel::MonoBehaviour;

extern MessageIdentifier kOnCollisionEnter2D;

namespace
{
using Calls = std::vector<std::string>;

// The tests own their native operations: the wrapper lets go of its pointer before it is dropped, so its
// finalizer gives back nothing.
void ScriptCallbackForgetOperation()
{
    managed::Ref<System::Object> held = OperationWaiterScript::s_Operation;
    if (OrvelEngine::AsyncOperation* wrapper = managed::As<OrvelEngine::AsyncOperation>(held))
        wrapper->m_Ptr = nullptr;
    OperationWaiterScript::s_Operation = nullptr;
}

class ScriptCallbackTest : public ScriptComponentTest
{
public:
    void TearDown() override
    {
        GUIScript::s_Throw.clear();
        ImageFilterScript::s_Throw.clear();
        ScriptCallbackForgetOperation();
        Orvel::SetScriptGUISlots(nullptr);
        ScriptComponentTest::TearDown();
    }
};

MonoBehaviour* CallbackBehaviourOf(ScriptingObjectPtr instance)
{
    return instance != nullptr ? static_cast<MonoBehaviour*>(GetCachedPtrFromScriptingWrapper(instance)) : nullptr;
}

// ---- Scriptable objects ----

TEST_F(ScriptCallbackTest, ScriptableObjectsFromTypeAndNameRunAwakeAndOnEnable)
{
    ScriptingObjectRef fromType(Orvel::CreateScriptableObjectFromType(managed::GetTypeObject(LifeAsset::Class())));
    MonoBehaviour* made = CallbackBehaviourOf(fromType.Get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObjectPtr(), nullptr);
    EXPECT_EQ(made->GetScriptType(), kScriptTypeScriptableObject);
    EXPECT_EQ(log.Count("asset"), 0u);
    Calls expected = {"asset awake", "asset enable"};
    Calls calls = ScriptCalls();
    calls.erase(std::remove(calls.begin(), calls.end(), "asset reset"), calls.end());
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(Orvel::CreateScriptableObjectFromType(nullptr), nullptr);

    ScriptCalls().clear();
    ASSERT_NE(CreateMonoScriptForClass(LifeAsset::Class()), nullptr);
    ScriptingObjectRef byName(Orvel::CreateScriptableObjectFromName("LifeAsset"));
    ASSERT_NE(CallbackBehaviourOf(byName.Get()), nullptr);
    EXPECT_EQ(std::count(ScriptCalls().begin(), ScriptCalls().end(), "asset awake"), 1);

    // Destroying runs OnDisable and OnDestroy of a scriptable object.
    ScriptCalls().clear();
    Orvel::DestroyObjectFully(CallbackBehaviourOf(byName.Get()), false);
    EXPECT_EQ(ScriptCalls(), (Calls{"asset disable", "asset destroy"}));
    Orvel::DestroyObjectFully(made, false);
}

TEST_F(ScriptCallbackTest, ScriptableObjectsByNameRefuseWhatTheyCannotMake)
{
    ASSERT_NE(CreateMonoScriptForClass(LifeCycleScript::Class()), nullptr);
    struct Case
    {
        const char* name;
        const char* text;
    } cases[] = {
        {"NoScriptOfThisName", "Instance of NoScriptOfThisName couldn't be created because there is no script with that name."},
        {"LifeCycleScript", "Instance of LifeCycleScript couldn't be created. The the script class needs to derive from "
                            "ScriptableObject."},
    };
    const int32_t before = Object::ListObjectIDsOfClass(MonoBehaviour::kClassID, nullptr, false);
    for (const Case& c : cases)
    {
        EXPECT_EQ(Orvel::CreateScriptableObjectFromName(c.name), nullptr) << c.name;
        EXPECT_EQ(log.Count(c.text), 1u) << c.name;
    }
    EXPECT_EQ(Object::ListObjectIDsOfClass(MonoBehaviour::kClassID, nullptr, false), before);
}

TEST_F(ScriptCallbackTest, AScriptableObjectMadeWithNewWarnsAndBecomesTheInstance)
{
    managed::Ref<LifeAsset> asset = managed::New<LifeAsset>();
    Orvel::CreateScriptableObjectForNew(asset.Get());
    EXPECT_EQ(log.Count("LifeAsset must be instantiated using the ScriptableObject.CreateInstance method instead of new "
                        "LifeAsset."),
              1u);
    MonoBehaviour* made = CallbackBehaviourOf(asset.Get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetInstance(), asset.Get());
    Orvel::CreateScriptableObjectForNew(asset.Get());  // it has its native object now: nothing more
    EXPECT_EQ(log.Count("must be instantiated"), 1u);
    Orvel::DestroyObjectFully(made, false);
}

// ---- The enabled flag's animation binding ----

TEST_F(ScriptCallbackTest, CurvesAnimateTheEnabledFlag)
{
    MonoBehaviour* behaviour = AddScript(LifeCycleScript::Class());
    IAnimationBinding* binding = GetAnimationBindingRegistry().GetCustomBinding(24);
    ASSERT_NE(binding, nullptr);
    GenericBinding enabled;
    enabled.attribute = AnimationNameHash("m_Enabled");
    CurveTarget target;
    EXPECT_EQ(binding->BindValue(*behaviour, enabled, target), kAnimationValueBool);
    EXPECT_EQ(target.target, behaviour);
    struct Case
    {
        float value;
        bool enabled;
    } cases[] = {{0.0005f, false}, {-0.5f, true}, {0.0f, false}, {0.5f, true}};
    for (const Case& c : cases)
    {
        binding->SetFloatValue(target, c.value);
        EXPECT_EQ(behaviour->GetEnabled(), c.enabled) << c.value;
        EXPECT_EQ(binding->GetFloatValue(target), c.enabled ? 1.0f : 0.0f);
    }
    CurveTarget unbound;
    GenericBinding reference = enabled;
    reference.isPPtrCurve = 1;
    GenericBinding other;
    other.attribute = AnimationNameHash("m_Other");
    EXPECT_EQ(binding->BindValue(*behaviour, reference, unbound), -1);
    EXPECT_EQ(binding->BindValue(*behaviour, other, unbound), -1);
}

// ---- The GUI pass ----

struct CallbackGUIRecord
{
    Calls calls;
    int32_t eventType = 0;
    int32_t states = 0;
};
CallbackGUIRecord s_CallbackGUI;

const Orvel::ScriptGUISlots kCallbackGUISlots = {
    [] { s_CallbackGUI.calls.push_back("clip"); },
    [] { s_CallbackGUI.calls.push_back("end clip"); },
    [] { s_CallbackGUI.calls.push_back("reset clip"); },
    []() -> void* { return new int(++s_CallbackGUI.states); },
    [](void* state) {
        delete static_cast<int*>(state);
        s_CallbackGUI.calls.push_back("state deleted");
    },
    [](void* state) { s_CallbackGUI.calls.push_back("state " + std::to_string(*static_cast<int*>(state))); },
    [] { s_CallbackGUI.calls.push_back("end state"); },
    [] { return s_CallbackGUI.eventType; },
};

TEST_F(ScriptCallbackTest, TheGUIPassRunsOnGUIBetweenBeginAndEnd)
{
    s_CallbackGUI = {};
    Orvel::SetScriptGUISlots(&kCallbackGUISlots);
    MonoBehaviour* behaviour = AddScript(GUIScript::Class());
    EXPECT_FALSE(behaviour->DoGUI(1, 0));
    EXPECT_EQ(ScriptCalls(), (Calls{"start", "begin 0 1 1", "gui", "end 1"}));
    EXPECT_EQ(s_CallbackGUI.calls, (Calls{"clip", "state 1", "end state", "end clip"}));
    s_CallbackGUI.eventType = 12;
    EXPECT_TRUE(behaviour->DoGUI(0, 0));

    // A normal GUI exit ends quietly; any other exception is logged; the state is the same object.
    struct Case
    {
        const char* thrown;
        bool logged;
    } cases[] = {{"exit", false}, {"broken", true}};
    for (const Case& c : cases)
    {
        ScriptCalls().clear();
        s_CallbackGUI.calls.clear();
        GUIScript::s_Throw = c.thrown;
        EXPECT_EQ(behaviour->DoGUI(0, 0), !c.logged) << c.thrown;
        EXPECT_EQ(ScriptCalls(), (Calls{"begin 0 1 0", "gui", "end from exception"}));
        EXPECT_EQ(s_CallbackGUI.calls, (Calls{"clip", "state 1", "reset clip", "end state"}));
    }
    s_CallbackGUI.calls.clear();
    Orvel::DestroyObjectFully(behaviour->GetGameObjectPtr(), false);
    EXPECT_EQ(s_CallbackGUI.calls, (Calls{"state deleted"}));
    EXPECT_FALSE(AddScript(LifeCycleScript::Class())->DoGUI(1, 0));  // no OnGUI: nothing runs
}

// ---- Image filters, audio filters, 2D collisions ----

// Runs every node of the render manager's list once, as its per-camera walk does; answers how many ran.
int ScriptCallbackRunRenderObjects()
{
    RenderObjectList& list = GetRenderObjectList();
    RenderObjectList pending;
    list.MoveAllTo(pending);
    int ran = 0;
    while (RenderObjectNode* node = pending.First())
    {
        list.PushBack(*node);
        node->invoke(*node);
        ++ran;
    }
    return ran;
}

TEST_F(ScriptCallbackTest, RenderObjectScriptsSitInTheRenderManagersListWhileEnabled)
{
    MonoBehaviour* behaviour = AddScript(RenderObjectScript::Class());
    AddScript(GUIScript::Class());  // no OnRenderObject: never joins
    ScriptCalls().clear();
    EXPECT_EQ(ScriptCallbackRunRenderObjects(), 1);
    EXPECT_EQ(ScriptCalls(), (Calls{"render object"}));
    behaviour->SetEnabled(false);
    EXPECT_EQ(ScriptCallbackRunRenderObjects(), 0);
    behaviour->SetEnabled(true);
    EXPECT_EQ(ScriptCallbackRunRenderObjects(), 1);
    Orvel::DestroyObjectFully(behaviour->GetGameObjectPtr(), false);
    EXPECT_TRUE(GetRenderObjectList().Empty());
}

TEST_F(ScriptCallbackTest, TheImageFilterPassesTheTexturesWrappers)
{
    MonoBehaviour* behaviour = AddScript(ImageFilterScript::Class());
    // An engine object bound to a texture wrapper stands for the texture here.
    Object* source = NewGameObject("Texture", true);
    managed::Ref<OrvelEngine::RenderTexture> wrapper = managed::New<OrvelEngine::RenderTexture>();
    ConnectScriptingWrapperToObject(wrapper.Get(), source);
    behaviour->RenderImageFilter(source, nullptr);
    behaviour->RenderImageFilter(source, source);
    EXPECT_EQ(ScriptCalls(), (Calls{"image 10", "image 11"}));
}

namespace
{
std::vector<std::string> s_FilterLogged;

void RecordFilterLog(const char* message, const char*, int) { s_FilterLogged.push_back(message); }
} // namespace

TEST_F(ScriptCallbackTest, AnExceptionInsideTheImageFilterIsLoggedAndTheNextFilterCallRuns)
{
    MonoBehaviour* behaviour = AddScript(ImageFilterScript::Class());
    Object* source = NewGameObject("Texture", true);
    managed::Ref<OrvelEngine::RenderTexture> wrapper = managed::New<OrvelEngine::RenderTexture>();
    ConnectScriptingWrapperToObject(wrapper.Get(), source);
    ImageFilterScript::s_Throw = "the filter broke";
    s_FilterLogged.clear();
    SetLogCallback(&RecordFilterLog, false);
    behaviour->RenderImageFilter(source, nullptr);
    SetLogCallback(nullptr, false);
    EXPECT_EQ(s_FilterLogged, (Calls{"InvalidOperationException: the filter broke"}));
    ImageFilterScript::s_Throw.clear();
    behaviour->RenderImageFilter(source, source);
    EXPECT_EQ(ScriptCalls(), (Calls{"image 10", "image 11"}));
}

class CallbackAudioModule final : public IAudio
{
public:
    Calls calls;
    AudioCustomFilter* made = nullptr;
    void SetAudioPaused(bool) override {}
    void FixedStep() override {}
    void FrameUpdate() override {}
    void StopAllVideo() override {}
    void UpdateAllVideo() override {}
    void PauseAllVideo() override {}
    AudioClip* CreateClipFromDownload(WWW*, bool, bool, bool, int32_t) override { return nullptr; }
    AudioClip* CreateCompressedClip(WWW*) override { return nullptr; }
    bool IsAudioExtensionSupported(const char*) override { return false; }
    audio::Unit* GetScriptFilterUnit(AudioCustomFilter* filter) override { return reinterpret_cast<audio::Unit*>(filter); }
    AudioCustomFilter* CreateScriptFilter(Object*) override
    {
        calls.push_back("create");
        // The filter is opaque here: any distinct address stands for one.
        made = reinterpret_cast<AudioCustomFilter*>(new int(0));
        return made;
    }
    void DestroyScriptFilter(AudioCustomFilter* filter) override
    {
        calls.push_back("destroy");
        delete reinterpret_cast<int*>(filter);
    }
    audio::Unit* FindScriptFilterUnit(AudioCustomFilter* filter) override { return reinterpret_cast<audio::Unit*>(filter); }
    void SetUnitBypass(audio::Unit*, bool bypass) override { calls.push_back(bypass ? "bypass" : "run"); }
    void ReloadAudioSettings(int32_t) override {}
};

TEST_F(ScriptCallbackTest, AudioFiltersAreMadeOnDemandAndBypassedWhileDisabled)
{
    CallbackAudioModule audio;
    SetIAudio(&audio);
    MonoBehaviour* filtered = AddScript(AudioFilterScript::Class());
    MonoBehaviour* plain = AddScript(LifeCycleScript::Class());
    EXPECT_EQ(audio.calls, (Calls{"create", "run"}));
    EXPECT_EQ(filtered->GetAudioCustomFilterDSP(), reinterpret_cast<audio::Unit*>(audio.made));
    EXPECT_EQ(plain->GetAudioCustomFilter(), nullptr);
    filtered->SetEnabled(false);
    EXPECT_EQ(audio.calls, (Calls{"create", "run", "bypass"}));
    Orvel::DestroyObjectFully(filtered->GetGameObjectPtr(), false);
    EXPECT_EQ(audio.calls.back(), "destroy");
    SetIAudio(nullptr);
}

TEST_F(ScriptCallbackTest, DisablingAFilterScriptNeverMakesItsFilter)
{
    // Enabled while no audio module exists: no filter. Disabled once the module is there: still none.
    SetIAudio(nullptr);
    MonoBehaviour* filtered = AddScript(AudioFilterScript::Class());
    CallbackAudioModule audio;
    SetIAudio(&audio);
    filtered->SetEnabled(false);
    EXPECT_TRUE(audio.calls.empty());
    EXPECT_EQ(filtered->GetAudioCustomFilterDSP(), nullptr);
    Orvel::DestroyObjectFully(filtered->GetGameObjectPtr(), false);
    SetIAudio(nullptr);
}

class CallbackPhysics2D final : public IPhysics2D
{
public:
    ScriptingObjectRef collision;
    void Physics2DFixedStep() override {}
    void Physics2DInterpolate() override {}
    ScriptingEngineObject* ConvertCollision2DToScripting(void*) override
    {
        return reinterpret_cast<ScriptingEngineObject*>(collision.Get());
    }
};

TEST_F(ScriptCallbackTest, TwoDimensionalCollisionsReachScriptsThroughThePhysicsModule)
{
    MonoBehaviour* behaviour = AddScript(Collision2DScript::Class());
    MessageData data;
    behaviour->GetGameObjectPtr()->SendMessage(kOnCollisionEnter2D, data);
    CallbackPhysics2D physics;
    physics.collision = ScriptingObjectRef(managed::New<System::Object>().Get());
    SetIPhysics2D(&physics);
    behaviour->GetGameObjectPtr()->SendMessage(kOnCollisionEnter2D, data);
    SetIPhysics2D(nullptr);
    EXPECT_EQ(ScriptCalls(), (Calls{"collision null", "collision"}));
}

// ---- Operation yields ----

class CallbackOperation final : public AsyncOperation
{
public:
    bool done = false;
    bool IsDone() override { return done; }
    float GetProgress() override { return done ? 1.0f : 0.0f; }
};

ScriptingObjectRef CallbackManagedOperation(AsyncOperation* operation)
{
    managed::Ref<OrvelEngine::AsyncOperation> wrapper = managed::New<OrvelEngine::AsyncOperation>();
    wrapper->m_Ptr = operation;
    return ScriptingObjectRef(wrapper.Get());
}

TEST_F(ScriptCallbackTest, AnOperationResumesItsCoroutineWhenItCompletes)
{
    CallbackOperation* operation = new CallbackOperation();
    OperationWaiterScript::s_Operation = CallbackManagedOperation(operation);
    MonoBehaviour* first = AddScript(OperationWaiterScript::Class());
    MonoBehaviour* second = AddScript(OperationWaiterScript::Class());
    EXPECT_NE(first->StartCoroutineByName("WaitOperation", nullptr), nullptr);
    EXPECT_TRUE(operation->HasCompletionCallback());
    EXPECT_EQ(operation->GetReferenceCount(), 2);
    // A second waiter is refused and resumes next frame as after null.
    second->StartCoroutineByName("WaitOperation", nullptr);
    EXPECT_EQ(log.Count("This asynchronous operation is already being yielded from another coroutine."), 1u);
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"waiting", "waiting", "operation done"}));
    RunFrame();
    operation->done = true;
    operation->InvokeCompletion();
    EXPECT_EQ(ScriptCalls(), (Calls{"waiting", "waiting", "operation done", "operation done"}));
    EXPECT_EQ(operation->GetReferenceCount(), 1);
    EXPECT_FALSE(first->GetCoroutineList().IsLinked());

    // A done operation resumes next frame.
    ScriptCalls().clear();
    first->StartCoroutineByName("WaitOperation", nullptr);
    EXPECT_FALSE(operation->HasCompletionCallback());
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"waiting", "operation done"}));
    ScriptCallbackForgetOperation();
    operation->Release();
}

TEST_F(ScriptCallbackTest, DestroyingTheWaiterClearsTheOperationsCallback)
{
    CallbackOperation* operation = new CallbackOperation();
    OperationWaiterScript::s_Operation = CallbackManagedOperation(operation);
    MonoBehaviour* waiter = AddScript(OperationWaiterScript::Class());
    waiter->StartCoroutineByName("WaitOperation", nullptr);
    Orvel::DestroyObjectFully(waiter->GetGameObjectPtr(), false);
    EXPECT_FALSE(operation->HasCompletionCallback());
    EXPECT_EQ(operation->GetReferenceCount(), 1);
    operation->done = true;
    operation->InvokeCompletion();
    EXPECT_EQ(ScriptCalls(), (Calls{"waiting"}));
    ScriptCallbackForgetOperation();
    operation->Release();
}


class CallbackRequest final : public WWW
{
public:
    CallbackRequest() : WWW(false, 0, 0) {}
    bool done = false;
    const uint8_t* GetData() override { return nullptr; }
    const uint8_t* GetPartialData() override { return nullptr; }
    int32_t GetSize() override { return 0; }
    int32_t GetPartialSize() override { return 0; }
    double GetETA() override { return 0.0; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override {}
    float GetProgress() override { return done ? 1.0f : 0.0f; }
    float GetUploadProgress() override { return 0.0f; }
    std::string GetUrl() override { return "test"; }
    bool IsDownloadingDone() override { return done; }
    int32_t GetRequestKind() override { return 0; }
    bool IsDone() override { return done; }
    uint64_t ExpectedLength() override { return 0; }
};

ScriptingObjectRef CallbackManagedRequest(WWW* request)
{
    // Allocated without its constructor: no download starts, the field takes the test's request.
    managed::Ref<OrvelEngine::WWW> wrapper = managed::New<OrvelEngine::WWW>();
    wrapper->nativeRequest = request;
    return ScriptingObjectRef(wrapper.Get());
}

TEST_F(ScriptCallbackTest, ARequestResumesItsCoroutineOnceDone)
{
    CallbackRequest* request = new CallbackRequest();
    OperationWaiterScript::s_Operation = CallbackManagedRequest(request);
    MonoBehaviour* waiter = AddScript(OperationWaiterScript::Class());
    waiter->StartCoroutineByName("WaitOperation", nullptr);
    RunFrame();
    RunFrame();
    EXPECT_EQ(request->GetReferenceCount(), 2);  // the poll holds the request
    request->done = true;
    RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"waiting", "operation done"}));
    EXPECT_EQ(request->GetReferenceCount(), 1);

    // Stopping by name leaves the poll, which then finds the record detached; stopping all cancels it.
    struct Case
    {
        bool all;
        size_t failures;
    } cases[] = {{false, 1}, {true, 0}};
    for (const Case& c : cases)
    {
        request->done = false;
        const size_t before = log.Count("Coroutine continue failure");
        waiter->StartCoroutineByName("WaitOperation", nullptr);
        if (c.all)
            waiter->StopAllCoroutines();
        else
            waiter->StopCoroutine("WaitOperation");
        request->done = true;
        RunFrame();
        EXPECT_EQ(log.Count("Coroutine continue failure") - before, c.failures) << c.all;
        EXPECT_EQ(request->GetReferenceCount(), 1) << c.all;
    }
    // The test keeps the request's reference: the wrapper lets go of it first.
    managed::Cast<OrvelEngine::WWW>(OperationWaiterScript::s_Operation)->nativeRequest = nullptr;
    OperationWaiterScript::s_Operation = nullptr;
    request->Release();
}

// ---- The unused-asset sweep's hooks and the search's null type ----

TEST_F(ScriptCallbackTest, TheUnusedAssetSweepAsksBehavioursForTheirScriptAndUnloadHandlers)
{
    const UnusedAssetScriptingSlots* slots = GetUnusedAssetScriptingSlots();
    ASSERT_NE(slots, nullptr);
    ASSERT_NE(slots->getScriptInstanceID, nullptr);
    ASSERT_NE(slots->prepareForUnload, nullptr);
    MonoScript* script = CreateMonoScriptForClass(LifeAsset::Class());
    ScriptingObjectRef asset(Orvel::CreateScriptableObjectFromName("LifeAsset"));
    MonoBehaviour* behaviour = CallbackBehaviourOf(asset.Get());
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(slots->getScriptInstanceID(behaviour), script->GetInstanceID());
    ScriptCalls().clear();
    slots->prepareForUnload(behaviour);
    EXPECT_EQ(ScriptCalls(), (Calls{"asset disable"}));
    Orvel::DestroyObjectFully(behaviour, false);
}

TEST_F(ScriptCallbackTest, SearchingByANullTypeRaises)
{
    MonoBehaviour* behaviour = AddScript(LifeCycleScript::Class());
    Orvel::GameObject& gameObject = *behaviour->GetGameObjectPtr();
    EXPECT_EQ(Orvel::GetComponentByScriptingType(gameObject, managed::GetTypeObject(LifeCycleScript::Class())),
              behaviour->GetInstance());
    EXPECT_EQ(Orvel::GetComponentByScriptingType(gameObject, managed::GetTypeObject(FeederScript::Class())), nullptr);
    try
    {
        Orvel::GetComponentByScriptingType(gameObject, nullptr);
        ADD_FAILURE() << "no exception";
    }
    catch (const managed::ManagedException& raised)
    {
        EXPECT_EQ(raised.Object()->get_Message()->ToUtf8(), "Type cannot be null.");
    }
}
} // namespace
