// The script-side Object and Component over their native bodies: conversion, equality, destroyed
// objects, the component shortcuts and searches, cloning and names, and the stub registrations.
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/Runtime.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Scene/Component.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/ObjectDescriptions.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Serialize/RemapTransfer.h"
#include "Runtime/UI/RectTransform.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/Serialize/ReplaceOneIDFunctor.h"

using managed::Ref;

// Native stand-ins for the engine classes behind the shortcuts: a body with a subclass, a subclass of
// the camera and a rect transform.
namespace bindingtest
{
class ObjectBindingCameraVariant : public ::Camera
{
    REGISTER_DERIVED_CLASS(ObjectBindingCameraVariant, ::Camera, 232)
public:
    ObjectBindingCameraVariant(MemLabelId label, ObjectCreationMode mode) : ::Camera(label, mode) {}
};
class ObjectBindingBody : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(ObjectBindingBody, Orvel::Component, 54)
public:
    ObjectBindingBody(MemLabelId label, ObjectCreationMode mode) : Orvel::Component(label, mode) {}
};
class ObjectBindingBodyVariant : public ObjectBindingBody
{
    REGISTER_DERIVED_CLASS(ObjectBindingBodyVariant, ObjectBindingBody, 233)
public:
    ObjectBindingBodyVariant(MemLabelId label, ObjectCreationMode mode) : ObjectBindingBody(label, mode) {}
};
} // namespace bindingtest

IMPLEMENT_OBJECT_CLASS(bindingtest::ObjectBindingCameraVariant)
IMPLEMENT_OBJECT_CLASS(bindingtest::ObjectBindingBody)
IMPLEMENT_OBJECT_CLASS(bindingtest::ObjectBindingBodyVariant)

namespace bindingtest
{
// A script class inside a namespace, for the names of script components.
class ObjectBindingNamespacedScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ObjectBindingNamespacedScript)
};
ORVEL_DEFINE_CLASS(ObjectBindingNamespacedScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "Fixtures.Names",
                   "ObjectBindingNamespacedScript")
{
}
} // namespace bindingtest

namespace
{
using namespace bindingtest;
using namespace scripttest;
using Orvel::GameObject;
using OrvelEngine::Component;
namespace Script = OrvelEngine;

void RegisterObjectBindingTestClasses()
{
    REGISTER_CLASS_CALLBACKS(ObjectBindingCameraVariant, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(ObjectBindingBody, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(ObjectBindingBodyVariant, nullptr, nullptr, nullptr);
}
ORVEL_REGISTER_LIBRARY_CLASSES(RegisterObjectBindingTestClasses);

template <class T>
T* ObjectBindingNew()
{
    return static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

template <class T = Script::Object>
Ref<T> ObjectBindingWrapper(Object* object)
{
    return Ref<T>(reinterpret_cast<T*>(ScriptingWrapperFor(object)));
}

// "Class: message" of what the call raised; empty when it raised nothing.
template <typename F>
std::string ObjectBindingRaised(F&& call)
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

void RemapReferences(Object& object, SInt32 from, SInt32 to)
{
    ReplaceOneIDFunctor functor(from, to);
    RemapTransfer transfer(0, true);
    transfer.SetGenerateIDFunctor(&functor);
    object.TransferRemap(transfer);
}

class ObjectBindingTest : public scripttest::ScriptComponentTest
{
};

TEST_F(ObjectBindingTest, ConversionAndEqualityOfLiveDestroyedAndUnboundWrappers)
{
    GameObject* first = NewGameObject("First", true);
    GameObject* second = NewGameObject("Second", true);
    Ref<Script::Object> live = ObjectBindingWrapper(first);
    Ref<Script::Object> other = ObjectBindingWrapper(second);
    const int32_t firstID = first->GetInstanceID();

    // Instance ID 0 wins over a pointer that is set.
    Ref<Script::Object> unbound = managed::New<Script::Object>();
    SetCachedPtrOnScriptingWrapper(reinterpret_cast<ScriptingObjectPtr>(unbound.Get()), first);
    EXPECT_EQ(ScriptingObjectToObject(reinterpret_cast<ScriptingObjectPtr>(unbound.Get())), nullptr);
    // An unbound wrapper of a live object resolves by its instance ID, and only to its class.
    Ref<Script::Object> byID = managed::New<Script::Object>();
    SetInstanceIDOnScriptingWrapper(reinterpret_cast<ScriptingObjectPtr>(byID.Get()), firstID);
    EXPECT_EQ(ScriptingObjectToGameObject(reinterpret_cast<ScriptingObjectPtr>(byID.Get())), first);
    EXPECT_EQ(ScriptingObjectToComponent(reinterpret_cast<ScriptingObjectPtr>(byID.Get())), nullptr);
    EXPECT_TRUE(Script::Object::op_Equality(byID, live));

    EXPECT_FALSE(Script::Object::op_Equality(live, nullptr));
    EXPECT_TRUE(Script::Object::op_Implicit(live));
    EXPECT_FALSE(live->Equals(ORVEL_STR("x")));
    EXPECT_FALSE(Script::Object::op_Equality(live, other));
    EXPECT_EQ(live->GetHashCode(), firstID);
    // Two bound wrappers are equal by their instance IDs, not by which wrapper they are, from either side.
    Ref<Script::Object> twin = managed::New<Script::Object>();
    SetInstanceIDOnScriptingWrapper(reinterpret_cast<ScriptingObjectPtr>(twin.Get()), firstID);
    SetCachedPtrOnScriptingWrapper(reinterpret_cast<ScriptingObjectPtr>(twin.Get()), first);
    EXPECT_TRUE(Script::Object::op_Equality(twin, live));
    EXPECT_TRUE(Script::Object::op_Equality(live, twin));
    EXPECT_FALSE(Script::Object::op_Inequality(twin, live));
    EXPECT_FALSE(Script::Object::op_Equality(twin, other));
    EXPECT_FALSE(Script::Object::op_Equality(nullptr, live));
    EXPECT_TRUE(Script::Object::op_Inequality(nullptr, live));
    SetCachedPtrOnScriptingWrapper(reinterpret_cast<ScriptingObjectPtr>(twin.Get()), nullptr);

    Script::Object::DestroyImmediate(live);
    Script::Object::DestroyImmediate(other);
    // Destroyed: equal to null and to each other, false as a bool, its old ID kept.
    EXPECT_TRUE(Script::Object::op_Equality(live, nullptr));
    EXPECT_FALSE(Script::Object::op_Implicit(live));
    EXPECT_TRUE(Script::Object::op_Equality(live, other));
    EXPECT_TRUE(live->Equals(ORVEL_STR("x")));
    EXPECT_EQ(live->GetInstanceID(), firstID);
    EXPECT_EQ(ObjectBindingRaised([&] { live->get_name(); }), "System.NullReferenceException: ");
    EXPECT_EQ(live->ToString(), nullptr);
    EXPECT_EQ(ObjectBindingRaised([&] {
                  Script::Object::Destroy(live);
                  Script::Object::DestroyImmediate(live);
                  Script::Object::DontDestroyOnLoad(live);
                  Script::Object::Destroy(nullptr);
              }),
              "");
}

TEST_F(ObjectBindingTest, ATaggedGameObjectLinkIsResolvedOnceAndStoredBack)
{
    GameObject* holder = NewGameObject("Holder", true);
    Orvel::Component* transform = holder->QueryTransform();
    const SInt32 holderID = holder->GetInstanceID();
    // A remap that writes a changed reference back leaves the link as a tagged instance ID; mapping
    // away and back ends with the holder's own ID in that form.
    RemapReferences(*transform, holderID, holderID + 2);
    RemapReferences(*transform, holderID + 2, holderID);
    ASSERT_FALSE(transform->IsGameObjectLinkResolved());

    Ref<Component> component = ObjectBindingWrapper<Component>(transform);
    Ref<Script::GameObject> resolved = component->get_gameObject();
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(reinterpret_cast<ScriptingObjectPtr>(resolved.Get())), holder);
    EXPECT_TRUE(transform->IsGameObjectLinkResolved());
    EXPECT_EQ(transform->GetGameObjectInstanceID(), holderID);
    EXPECT_EQ(component->get_gameObject().Get(), resolved.Get());
}

TEST_F(ObjectBindingTest, AScriptBehaviourIsAliveOnlyThroughItsPointer)
{
    Orvel::MonoBehaviour* behaviour = AddScript(LifeCycleScript::Class());
    Ref<Script::Object> instance(reinterpret_cast<Script::Object*>(behaviour->GetInstance()));
    ASSERT_TRUE(Script::Object::op_Implicit(instance));
    ScriptingObjectPtr raw = reinterpret_cast<ScriptingObjectPtr>(instance.Get());
    SetCachedPtrOnScriptingWrapper(raw, nullptr);  // its instance ID still resolves
    EXPECT_FALSE(Script::Object::op_Implicit(instance));
    EXPECT_EQ(ScriptingObjectToComponent(raw), behaviour);  // the conversion itself still finds it
    SetCachedPtrOnScriptingWrapper(raw, behaviour);
}

TEST_F(ObjectBindingTest, ComponentShortcutsSearchesAndTheDetachedComponent)
{
    GameObject* holder = NewGameObject("Holder", true);
    auto* bodyVariant = ObjectBindingNew<ObjectBindingBodyVariant>();
    auto* cameraVariant = ObjectBindingNew<ObjectBindingCameraVariant>();
    auto* camera = ObjectBindingNew<::Camera>();
    holder->AttachComponent(*bodyVariant);
    holder->AttachComponent(*cameraVariant);
    holder->AttachComponent(*camera);
    Orvel::MonoBehaviour* script = AddScriptTo(*holder, LifeCycleScript::Class());
    Ref<Component> self(reinterpret_cast<Component*>(script->GetInstance()));

    auto nativeOf = [](const Ref<Script::Object>& wrapper) {
        return GetCachedPtrFromScriptingWrapper(reinterpret_cast<ScriptingObjectPtr>(wrapper.Get()));
    };
    EXPECT_EQ(nativeOf(self->get_rigidbody()), bodyVariant);  // derived classes count
    EXPECT_EQ(nativeOf(self->get_camera()), camera);          // only the exact class
    EXPECT_EQ(self->get_light(), nullptr);
    EXPECT_EQ(nativeOf(self->get_transform()), holder->QueryTransform());
    Ref<Script::GameObject> gameObject = self->get_gameObject();
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(reinterpret_cast<ScriptingObjectPtr>(gameObject.Get())), holder);

    // Generic access: the script class itself, the engine base class, and a result that is no T.
    EXPECT_EQ(self->GetComponent<LifeCycleScript>().Get(), reinterpret_cast<LifeCycleScript*>(self.Get()));
    Ref<managed::Array<Script::Behaviour>> behaviours = self->GetComponents<Script::Behaviour>();
    ASSERT_NE(behaviours, nullptr);
    EXPECT_EQ(behaviours->get_Length(), 3);  // both cameras and the script
    Ref<managed::Array<Component>> all = self->GetComponents(managed::TypeOfClass<Component>());
    EXPECT_EQ(all->get_Length(), 5);
    Ref<System::Collections::Generic::List<Script::Behaviour>> list =
        managed::New<System::Collections::Generic::List<Script::Behaviour>>();
    self->GetComponents<Script::Behaviour>(list);
    EXPECT_EQ(list->get_Count(), 3);
    EXPECT_EQ(Script::Object::FindObjectOfType<LifeCycleScript>().Get(), reinterpret_cast<LifeCycleScript*>(self.Get()));
    EXPECT_EQ(Script::Object::FindObjectOfType<FeederScript>(), nullptr);
    EXPECT_EQ(ObjectBindingRaised([&] { self->GetComponent(nullptr); }), "System.ArgumentException: Type cannot be null.");

    // A component without a game object.
    auto* loose = ObjectBindingNew<ObjectBindingBody>();
    Ref<Component> detached = ObjectBindingWrapper<Component>(loose);
    EXPECT_EQ(detached->get_gameObject(), nullptr);
    for (auto call : std::vector<void (*)(Component*)>{
             [](Component* c) { c->get_transform(); }, [](Component* c) { c->get_rigidbody(); },
             [](Component* c) { c->GetComponent(managed::TypeOfClass<Component>()); },
             [](Component* c) { c->SendMessage(ORVEL_STR("Anything"), Script::SendMessageOptions::DontRequireReceiver); }})
        EXPECT_EQ(ObjectBindingRaised([&] { call(detached); }),
                  "OrvelEngine.OrvelException: The component is not attached to any game object!");
    DeleteObjectImmediately(loose);
}

TEST_F(ObjectBindingTest, InternalGetTransformGivesARectTransform)
{
    GameObject* panel = static_cast<GameObject*>(ObjectBindingNew<GameObject>());
    auto* rect = ObjectBindingNew<RectTransform>();
    panel->AttachComponent(*rect);
    Orvel::MonoBehaviour* script = AddScriptTo(*panel, LifeCycleScript::Class());
    Ref<Component> self(reinterpret_cast<Component*>(script->GetInstance()));
    Ref<Script::Transform> transform = self->get_transform();
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(reinterpret_cast<ScriptingObjectPtr>(transform.Get())), rect);
}

TEST_F(ObjectBindingTest, InstantiateNamesAndMessages)
{
    GameObject* source = NewGameObject("Source", true);
    Orvel::MonoBehaviour* feeder = AddScriptTo(*source, FeederScript::Class());
    Ref<Script::Object> original(reinterpret_cast<Script::Object*>(feeder->GetInstance()));

    // A cloned component gives the clone's matching component.
    Ref<Script::Object> clone = Script::Object::Instantiate(original);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone.Get(), original.Get());
    EXPECT_EQ(clone->GetClass(), FeederScript::Class());
    EXPECT_EQ(clone->get_name()->ToUtf8(), "Source(Clone)");
    Ref<Script::Object> sourceWrapper = ObjectBindingWrapper(source);
    Ref<Script::Object> copy = Script::Object::Instantiate(sourceWrapper);
    EXPECT_EQ(copy->get_name()->ToUtf8(), "Source(Clone)");
    EXPECT_EQ(copy->ToString()->ToUtf8(), "Source(Clone) (OrvelEngine.GameObject)");

    copy->set_name(nullptr);
    EXPECT_EQ(copy->get_name()->ToUtf8(), "");
    EXPECT_EQ(ObjectBindingRaised([] { Script::Object::Instantiate(nullptr); }),
              "System.ArgumentException: The Object you want to instantiate is null.");

    // Messages reach the scripts of the game object.
    AddScriptTo(*source, ReceiverScript::Class());
    int pings = 0;
    ReceiverScript::s_OnPing = [&](ReceiverScript*) { pings++; };
    Ref<Component> self(reinterpret_cast<Component*>(feeder->GetInstance()));
    self->SendMessage(ORVEL_STR("Ping"), Script::SendMessageOptions::DontRequireReceiver);
    self->BroadcastMessage(ORVEL_STR("Ping"), Script::SendMessageOptions::DontRequireReceiver);
    ReceiverScript::s_OnPing = nullptr;
    EXPECT_EQ(pings, 2);
}

// Messages and the scripts' ToString name a script component by its script class (with its namespace in
// ToString); the other components of its game object keep the engine's class names.
TEST_F(ObjectBindingTest, ScriptComponentsAreNamedByTheirScriptClass)
{
    struct Case
    {
        ScriptingClassPtr klass;
        const char* displayName;
        const char* description;
    };
    const Case cases[] = {
        {ObjectBindingNamespacedScript::Class(), "ObjectBindingNamespacedScript (Script)",
         "Named (Fixtures.Names.ObjectBindingNamespacedScript)"},
        {FeederScript::Class(), "FeederScript (Script)", "Named (FeederScript)"},
    };
    for (const Case& c : cases)
    {
        Orvel::MonoBehaviour* behaviour = AddScript(c.klass, "Named");
        ASSERT_NE(behaviour, nullptr);
        EXPECT_EQ(Orvel::GetComponentDisplayName(*behaviour), c.displayName);
        EXPECT_EQ(ObjectBindingWrapper(behaviour)->ToString()->ToUtf8(), c.description);
        Orvel::Transform* transform = behaviour->GetGameObjectPtr()->GetTransform();
        ASSERT_NE(transform, nullptr);
        EXPECT_EQ(Orvel::GetComponentDisplayName(*transform), "Transform");
        EXPECT_EQ(ObjectBindingWrapper(transform)->ToString()->ToUtf8(), "Named (OrvelEngine.Transform)");
    }
}

TEST_F(ObjectBindingTest, InstantiateAtAPositionAndRotationPlacesTheClonesTransform)
{
    GameObject* source = NewGameObject("Source", true);
    Orvel::MonoBehaviour* feeder = AddScriptTo(*source, FeederScript::Class());
    Ref<Script::Object> original(reinterpret_cast<Script::Object*>(feeder->GetInstance()));
    Script::Vector3 position{};
    position.x = 3.0f;
    position.y = -2.0f;
    Script::Quaternion rotation{};
    rotation.y = 0.70710677f;
    rotation.w = 0.70710677f;

    // A component: its clone's game object is placed.
    Ref<Script::Object> clone = Script::Object::Instantiate(original, position, rotation);
    Ref<Component> cloned = managed::Cast<Component>(clone);
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->get_name()->ToUtf8(), "Source(Clone)");
    Ref<Script::Transform> placed = cloned->get_transform();
    const Script::Vector3 at = placed->get_position();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.y, -2.0f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);
    const Script::Quaternion turned = placed->get_rotation();
    EXPECT_NEAR(turned.y, 0.70710677f, 1e-6f);
    EXPECT_NEAR(turned.w, 0.70710677f, 1e-6f);

    EXPECT_EQ(ObjectBindingRaised([&] { Script::Object::Instantiate(nullptr, position, rotation); }),
              "System.ArgumentException: The Object you want to instantiate at a position is null.");
    Script::Object::DestroyImmediate(original);
    EXPECT_EQ(ObjectBindingRaised([&] { Script::Object::Instantiate(original, position, rotation); }),
              "System.NullReferenceException: ");
}

TEST_F(ObjectBindingTest, EveryStubOfTheScriptAPIResolvesToExactlyOneRegisteredCall)
{
    size_t checked = 0;
    for (const managed::InternalCallSite& site : managed::RecordedInternalCallSites())
    {
        if (std::strstr(site.file, "ScriptAPI/") == nullptr)
            continue;
        checked++;
        EXPECT_EQ(managed::CountInternalCallMatches(site.signature), 1u) << site.signature;
        EXPECT_TRUE(managed::SameCppSignature(managed::ResolveInternalCallSignature(site.signature), site.callSignature))
            << site.signature;
    }
    EXPECT_GT(checked, 0u);
    // A misspelt stub finds nothing.
    EXPECT_EQ(managed::CountInternalCallMatches("OrvelEngine.Object::get_nme()"), 0u);
}
} // namespace
