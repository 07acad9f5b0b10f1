// The script-side GameObject over its native bodies: constructors that bind the wrapper, Find, adding
// components by name and by type, layer and activity, messages, the component searches over children
// and parents, and the children search over a very deep hierarchy.
#include <string>
#include <vector>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Exception.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace gameobjecttest
{
// Records the messages by name that reached it with an argument.
class MessageProbeScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(MessageProbeScript)
public:
    static int s_Taken;
    ORVEL_DECLARE_METHOD(Take, void(System::Object*));
};
int MessageProbeScript::s_Taken = 0;
ORVEL_DEFINE_CLASS(MessageProbeScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "MessageProbeScript") {}
void MessageProbeScript::Take(System::Object* /*value*/)
{
    s_Taken++;
}

// A script class no script asset names: adding it by type makes one.
class UnlistedScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(UnlistedScript)
};
ORVEL_DEFINE_CLASS(UnlistedScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "UnlistedScript") {}
} // namespace gameobjecttest

namespace
{
using managed::Ref;
using namespace scripttest;
using namespace gameobjecttest;
namespace Script = OrvelEngine;
using System::Collections::Generic::List;

template <typename F>
std::string Raised(F&& call)
{
    try
    {
        call();
    }
    catch (const managed::ManagedException& e)
    {
        return e.Object()->GetClass()->fullName + ": " + e.Object()->m_Message->ToUtf8();
    }
    return std::string();
}

Orvel::GameObject* NativeOf(const Ref<Script::GameObject>& wrapper)
{
    return ScriptingObjectToGameObject(reinterpret_cast<ScriptingObjectPtr>(wrapper.Get()));
}

class GameObjectBindingTest : public ScriptComponentTest
{
public:
    Ref<Script::GameObject> WrapperOf(Orvel::GameObject* gameObject)
    {
        return Ref<Script::GameObject>(reinterpret_cast<Script::GameObject*>(ScriptingWrapperFor(gameObject)));
    }
    // A game object under the parent (or a root), active or not.
    Orvel::GameObject* Child(Orvel::GameObject* parent, const char* name, bool active = true)
    {
        Orvel::GameObject* gameObject = NewGameObject(name, active);
        if (parent != nullptr)
            gameObject->GetTransform()->SetParent(parent->GetTransform(), Orvel::Transform::kNoSpecialTreatment);
        return gameObject;
    }
    size_t Logged(const std::string& text) const { return log.Count(text); }
};

TEST_F(GameObjectBindingTest, ConstructorsBindTheNewWrapper)
{
    struct Case
    {
        Ref<System::String> name;
        const char* expected;
    };
    for (const Case& c : {Case{nullptr, "New Game Object"}, Case{ORVEL_STR(""), ""}, Case{ORVEL_STR("Fish"), "Fish"}})
    {
        Ref<Script::GameObject> created =
            c.name == nullptr ? managed::New<Script::GameObject>() : managed::New<Script::GameObject>(c.name);
        Orvel::GameObject* native = NativeOf(created);
        ASSERT_NE(native, nullptr) << c.expected;
        EXPECT_EQ(created->get_name()->ToUtf8(), c.expected);
        EXPECT_NE(created->GetInstanceID(), 0);
        // The native object answers with this very wrapper, and has its transform.
        EXPECT_EQ(WrapperOf(native).Get(), created.Get());
        EXPECT_NE(created->get_transform(), nullptr);
        EXPECT_TRUE(created->get_activeSelf());
    }
}

TEST_F(GameObjectBindingTest, TheArrayConstructorAddsInOrderPastARefusalAndANullArrayRaisesAfterCreating)
{
    Ref<managed::Array<System::Type>> types = managed::Array<System::Type>::New(3);
    (*types)[0] = managed::TypeOfClass<FeederScript>();
    (*types)[1] = managed::TypeOfClass<PlainClass>();  // not a component: logged, skipped
    (*types)[2] = managed::TypeOfClass<LifeCycleScript>();
    Ref<Script::GameObject> built = managed::New<Script::GameObject>(ORVEL_STR("Built"), types);
    Orvel::GameObject* native = NativeOf(built);
    ASSERT_NE(native, nullptr);
    ASSERT_EQ(native->GetComponentCount(), 3);  // the transform, then the two scripts in array order
    EXPECT_NE(managed::As<FeederScript>(built->GetComponents(managed::TypeOfClass<Script::MonoBehaviour>())->operator[](0).Get()),
              nullptr);
    EXPECT_NE(built->GetComponent<LifeCycleScript>(), nullptr);
    EXPECT_EQ(Logged("Can't add component because class 'PlainClass' doesn't exist!"), 1u);

    EXPECT_EQ(Raised([] { managed::New<Script::GameObject>(ORVEL_STR("NoArray"), nullptr); })
                  .rfind("System.NullReferenceException: ", 0),
              0u);
    Ref<Script::GameObject> left = Script::GameObject::Find(ORVEL_STR("NoArray"));
    EXPECT_NE(left, nullptr);  // created before the array was read
}

TEST_F(GameObjectBindingTest, FindByPath)
{
    Orvel::GameObject* root = Child(nullptr, "Reef");
    Orvel::GameObject* fish = Child(root, "Fish");
    Child(nullptr, "Fish");  // a root of the same name
    EXPECT_EQ(NativeOf(Script::GameObject::Find(ORVEL_STR("Reef/Fish"))), fish);
    EXPECT_EQ(NativeOf(Script::GameObject::Find(ORVEL_STR("/Reef"))), root);
    EXPECT_EQ(Script::GameObject::Find(ORVEL_STR("/Fish/Nothing")), nullptr);
    EXPECT_EQ(Script::GameObject::Find(ORVEL_STR("")), nullptr);
    EXPECT_EQ(Script::GameObject::Find(nullptr), nullptr);
}

TEST_F(GameObjectBindingTest, AddingComponentsByTypeAndByName)
{
    Ref<Script::GameObject> holder = managed::New<Script::GameObject>(ORVEL_STR("Holder"));

    // A null type: null, and not a word in the log.
    const size_t before = log.messages.size();
    EXPECT_EQ(holder->Internal_AddComponentWithType(nullptr), nullptr);
    EXPECT_EQ(log.messages.size(), before);

    // A script class without a script asset gets one, once.
    ASSERT_EQ(FindMonoScriptOfClass(UnlistedScript::Class()), nullptr);
    Ref<UnlistedScript> first = holder->AddComponent<UnlistedScript>();
    ASSERT_NE(first, nullptr);
    MonoScript* script = FindMonoScriptOfClass(UnlistedScript::Class());
    ASSERT_NE(script, nullptr);
    Ref<Script::GameObject> other = managed::New<Script::GameObject>(ORVEL_STR("Other"));
    EXPECT_NE(other->AddComponent<UnlistedScript>(), nullptr);
    EXPECT_EQ(FindMonoScriptOfClass(UnlistedScript::Class()), script);

    // By name: a script class and an engine class (the test body of class 54) through the same call.
    Ref<Script::Component> byScriptName = holder->AddComponent(ORVEL_STR("LifeCycleScript"));
    EXPECT_NE(managed::As<LifeCycleScript>(byScriptName.Get()), nullptr);
    Ref<Script::Component> byEngineName = holder->AddComponent(ORVEL_STR("bindingtest::ObjectBindingBody"));
    ASSERT_NE(byEngineName, nullptr) << (log.messages.empty() ? std::string() : log.messages.back());
    EXPECT_EQ(holder->get_rigidbody().Get(), byEngineName.Get());

    // Failures are logged with the text as it is (a format character included) and give null.
    EXPECT_EQ(holder->AddComponent(ORVEL_STR("No%sSuchClass")), nullptr);
    EXPECT_EQ(Logged("Can't add component because class 'No%sSuchClass' doesn't exist!"), 1u);
}

TEST_F(GameObjectBindingTest, LayerActivityAndDestroyedObjects)
{
    Ref<Script::GameObject> holder = managed::New<Script::GameObject>(ORVEL_STR("Holder"));
    holder->set_layer(5);
    EXPECT_EQ(holder->get_layer(), 5);
    for (int32_t layer : {-1, 32})
        holder->set_layer(layer);
    EXPECT_EQ(holder->get_layer(), 5);
    EXPECT_EQ(Logged("A game object can only be in one layer. The layer needs to be in the range [0...31]"), 2u);

    Ref<Script::GameObject> child = managed::New<Script::GameObject>(ORVEL_STR("Child"));
    child->get_transform()->SetParent(holder->get_transform().Borrow());
    holder->SetActive(false);
    EXPECT_TRUE(child->get_activeSelf());
    EXPECT_FALSE(child->get_activeInHierarchy());
    holder->SetActive(true);
    EXPECT_TRUE(child->get_activeInHierarchy());
    EXPECT_EQ(Raised([&] { child->set_isStatic(true); }), "");

    Script::Object::DestroyImmediate(child);
    EXPECT_EQ(child->get_gameObject().Get(), child.Get());  // no call, no check
    for (auto call : std::vector<void (*)(Script::GameObject*)>{
             [](Script::GameObject* g) { g->set_isStatic(true); }, [](Script::GameObject* g) { g->get_layer(); },
             [](Script::GameObject* g) { g->get_transform(); },
             [](Script::GameObject* g) { g->AddComponent(ORVEL_STR("LifeCycleScript")); }})
        EXPECT_EQ(Raised([&] { call(child); }), "System.NullReferenceException: ");
}

TEST_F(GameObjectBindingTest, MessagesByName)
{
    Ref<Script::GameObject> holder = managed::New<Script::GameObject>(ORVEL_STR("Holder"));
    Ref<Script::GameObject> child = managed::New<Script::GameObject>(ORVEL_STR("Child"));
    child->get_transform()->SetParent(holder->get_transform().Borrow());
    holder->AddComponent<MessageProbeScript>();
    child->AddComponent<MessageProbeScript>();
    MessageProbeScript::s_Taken = 0;
    // The short form passes no value: the one-parameter method is refused for want of an argument.
    holder->SendMessage(ORVEL_STR("Take"));
    EXPECT_EQ(MessageProbeScript::s_Taken, 0);
    size_t refusals = 0;
    for (const std::string& message : log.messages)
        if (message.find("Calling function Take with no parameters but the function requires 1.") != std::string::npos)
            refusals++;
    EXPECT_EQ(refusals, 1u);
    holder->SendMessage(ORVEL_STR("Take"), ORVEL_STR("x"), Script::SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(MessageProbeScript::s_Taken, 1);
    holder->BroadcastMessage(ORVEL_STR("Take"), ORVEL_STR("y"), Script::SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(MessageProbeScript::s_Taken, 3);  // the holder and its child
}

TEST_F(GameObjectBindingTest, GetComponentInChildrenSkipsWhatIsInactiveInTheHierarchy)
{
    // Root (active) -> Hidden (inactive, a feeder, and below it another) and Shown (a feeder).
    Orvel::GameObject* root = Child(nullptr, "Root");
    Orvel::GameObject* hidden = Child(root, "Hidden", false);
    AddScriptTo(*hidden, FeederScript::Class());
    AddScriptTo(*Child(hidden, "BelowHidden"), FeederScript::Class());
    Orvel::GameObject* shown = Child(root, "Shown");
    Orvel::MonoBehaviour* shownFeeder = AddScriptTo(*shown, FeederScript::Class());

    Ref<Script::GameObject> rootWrapper = WrapperOf(root);
    Ref<FeederScript> found = rootWrapper->GetComponentInChildren<FeederScript>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(reinterpret_cast<ScriptingObjectPtr>(found.Get()), shownFeeder->GetInstance());
    // Through a component of the root.
    Orvel::MonoBehaviour* rootScript = AddScriptTo(*root, LifeCycleScript::Class());
    Ref<Script::Component> component(reinterpret_cast<Script::Component*>(rootScript->GetInstance()));
    EXPECT_EQ(component->GetComponentInChildren<FeederScript>().Get(), found.Get());
    // The inactive object itself finds nothing, though it and its child hold one.
    EXPECT_EQ(WrapperOf(hidden)->GetComponentInChildren<FeederScript>(), nullptr);

    // The array and list searches: inactive ones only when asked; parents after the object itself.
    EXPECT_EQ(rootWrapper->GetComponentsInChildren<FeederScript>()->get_Length(), 1);
    EXPECT_EQ(rootWrapper->GetComponentsInChildren<FeederScript>(true)->get_Length(), 3);
    EXPECT_EQ(component->GetComponentsInChildren<FeederScript>(true)->get_Length(), 3);
    Ref<List<Script::MonoBehaviour>> list = managed::New<List<Script::MonoBehaviour>>();
    component->GetComponentsInChildren<Script::MonoBehaviour>(list);
    EXPECT_EQ(list->get_Count(), 2);  // the root's script and the shown feeder
    Ref<List<Script::MonoBehaviour>> upward = managed::New<List<Script::MonoBehaviour>>();
    WrapperOf(shown)->GetComponentsInParent<Script::MonoBehaviour>(false, upward);
    ASSERT_EQ(upward->get_Count(), 2);
    EXPECT_EQ(reinterpret_cast<ScriptingObjectPtr>((*upward)[0].Get()), shownFeeder->GetInstance());
    EXPECT_EQ(reinterpret_cast<ScriptingObjectPtr>((*upward)[1].Get()), rootScript->GetInstance());

    // A component without a game object: the runtime's NullReferenceException, not the engine's error.
    Ref<Script::Component> loose = managed::New<LifeCycleScript>();
    EXPECT_EQ(Raised([&] { loose->GetComponentInChildren<FeederScript>(); }), "System.NullReferenceException: ");
}

TEST_F(GameObjectBindingTest, GetComponentInChildrenWalksAHundredThousandLevels)
{
    // Linked through the raw hierarchy storage, as loaded data is (each parenting step of the scene walks
    // the chain, which would make building it quadratic).
    constexpr int kDepth = 100000;
    Orvel::GameObject* root = Child(nullptr, "Level0");
    Orvel::GameObject* deepest = root;
    for (int i = 1; i < kDepth; ++i)
    {
        Orvel::GameObject* child = NewGameObject("Level", true);
        deepest->GetTransform()->GetChildrenInternal().PushBack(Orvel::Transform::TransformRef());
        deepest->GetTransform()->GetChildrenInternal().Back().Set(child->GetTransform());
        child->GetTransform()->GetFatherInternal().Set(deepest->GetTransform());
        deepest = child;
    }
    Orvel::MonoBehaviour* feeder = AddScriptTo(*deepest, FeederScript::Class());
    Ref<FeederScript> found = WrapperOf(root)->GetComponentInChildren<FeederScript>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(reinterpret_cast<ScriptingObjectPtr>(found.Get()), feeder->GetInstance());
    EXPECT_EQ(WrapperOf(root)->GetComponentInChildren<ReceiverScript>(), nullptr);
}
} // namespace
