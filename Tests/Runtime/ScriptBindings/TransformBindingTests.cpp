// The script-side Transform over its native bodies: values under a parent, the parent link and its
// refusals, children by index and path, look-at, translation and rotation in both spaces, the live
// child enumerator and the RectTransform parent warning.
#include <cmath>
#include <string>
#include <vector>

#include "Platform/Managed/Exception.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;
using Script::Quaternion;
using Script::Space;
using Script::Vector3;

Vector3 V(float x, float y, float z)
{
    Vector3 v{};
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}

Quaternionf Native(Quaternion q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") against ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult Near(Quaternion actual, Quaternionf expected, float tolerance = 1e-5f)
{
    // q and -q are the same rotation.
    const float sign = Dot(Native(actual), expected) < 0.0f ? -1.0f : 1.0f;
    if (std::fabs(actual.x - sign * expected.x) <= tolerance && std::fabs(actual.y - sign * expected.y) <= tolerance &&
        std::fabs(actual.z - sign * expected.z) <= tolerance && std::fabs(actual.w - sign * expected.w) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", "
                                         << actual.w << ") against (" << expected.x << ", " << expected.y << ", "
                                         << expected.z << ", " << expected.w << ")";
}

template <typename F>
std::string TransformRaised(F&& call)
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

class TransformBindingTest : public scripttest::ScriptComponentTest
{
public:
    // A new game object's transform as its script wrapper.
    Ref<Script::Transform> NewTransform(const char* name)
    {
        Orvel::GameObject* gameObject = NewGameObject(name, true);
        Ref<Script::Transform> transform(
            reinterpret_cast<Script::Transform*>(ScriptingWrapperFor(gameObject->QueryTransform())));
        transform->set_localScale(V(1.0f, 1.0f, 1.0f));
        return transform;
    }
    static Orvel::Transform* NativeTransform(const Ref<Script::Transform>& transform)
    {
        return static_cast<Orvel::Transform*>(
            GetCachedPtrFromScriptingWrapper(reinterpret_cast<ScriptingObjectPtr>(transform.Get())));
    }
};

TEST_F(TransformBindingTest, ValuesUnderAParentAndTheParentLink)
{
    Ref<Script::Transform> parent = NewTransform("Parent");
    Ref<Script::Transform> child = NewTransform("Child");
    parent->set_position(V(10.0f, 0.0f, 0.0f));
    parent->set_localScale(V(2.0f, 2.0f, 2.0f));
    child->set_position(V(12.0f, 0.0f, 0.0f));

    // The parent setter keeps the world position.
    child->set_parent(parent);
    EXPECT_EQ(child->get_parent().Get(), parent.Get());
    EXPECT_TRUE(Near(child->get_position(), V(12.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(child->get_localPosition(), V(1.0f, 0.0f, 0.0f)));
    // Its world scale stays too: half under the parent's two.
    EXPECT_TRUE(Near(child->get_localScale(), V(0.5f, 0.5f, 0.5f)));
    EXPECT_TRUE(Near(child->get_lossyScale(), V(1.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(Near(child->TransformPoint(1.0f, 0.0f, 0.0f), V(13.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(child->InverseTransformPoint(V(14.0f, 0.0f, 0.0f)), V(2.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(child->TransformDirection(V(0.0f, 0.0f, 1.0f)), V(0.0f, 0.0f, 1.0f)));
    const Script::Matrix4x4 toWorld = child->get_localToWorldMatrix();
    EXPECT_TRUE(Near(V(toWorld.m03, toWorld.m13, toWorld.m23), V(12.0f, 0.0f, 0.0f)));
    EXPECT_EQ(child->get_root().Get(), parent.Get());
    EXPECT_EQ(parent->get_root().Get(), parent.Get());
    EXPECT_EQ(parent->get_parent(), nullptr);

    // Parenting to its own child changes nothing and raises nothing.
    EXPECT_EQ(TransformRaised([&] { parent->set_parent(child); }), "");
    EXPECT_EQ(parent->get_parent(), nullptr);
    EXPECT_EQ(child->get_parent().Get(), parent.Get());

    // SetParent(p, false) keeps the local values; SetParent(null) makes a root.
    Ref<Script::Transform> other = NewTransform("Other");
    other->set_position(V(0.0f, 5.0f, 0.0f));
    child->SetParent(other, false);
    EXPECT_TRUE(Near(child->get_localPosition(), V(1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(child->get_position(), V(1.0f, 5.0f, 0.0f)));
    child->SetParent(nullptr);
    EXPECT_EQ(child->get_parent(), nullptr);
    EXPECT_TRUE(Near(child->get_position(), V(1.0f, 5.0f, 0.0f)));

    child->set_hasChanged(false);
    EXPECT_FALSE(child->get_hasChanged());
    child->set_hasChanged(true);
    EXPECT_TRUE(child->get_hasChanged());
}

TEST_F(TransformBindingTest, ChildrenByIndexAndPathAndTheirErrors)
{
    Ref<Script::Transform> root = NewTransform("Root");
    Ref<Script::Transform> a = NewTransform("A");
    Ref<Script::Transform> b = NewTransform("B");
    a->SetParent(root);
    b->SetParent(a);
    EXPECT_EQ(root->get_childCount(), 1);
    EXPECT_EQ(root->GetChild(0).Get(), a.Get());
    EXPECT_EQ(root->Find(ORVEL_STR("A/B")).Get(), b.Get());
    EXPECT_EQ(root->FindChild(ORVEL_STR("A")).Get(), a.Get());
    EXPECT_EQ(root->Find(ORVEL_STR("B")), nullptr);
    EXPECT_EQ(root->Find(nullptr).Get(), root.Get());  // a null name is the empty path: the transform itself
    for (int32_t index : {1, -1})
        EXPECT_EQ(TransformRaised([&] { root->GetChild(index); }), "OrvelEngine.OrvelException: Transform child out of bounds")
            << index;

    Ref<Script::Transform> second = NewTransform("Second");
    second->SetParent(root);
    second->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0).Get(), second.Get());

    // A destroyed transform raises an empty NullReferenceException and writes nothing.
    Script::Object::DestroyImmediate(b->get_gameObject().Borrow());
    EXPECT_EQ(TransformRaised([&] { b->get_position(); }), "System.NullReferenceException: ");
    EXPECT_EQ(TransformRaised([&] { b->get_childCount(); }), "System.NullReferenceException: ");
}

TEST_F(TransformBindingTest, ATaggedChildIsResolvedOnceAndStoredBack)
{
    Ref<Script::Transform> root = NewTransform("Root");
    Ref<Script::Transform> child = NewTransform("Child");
    child->SetParent(root);
    Orvel::Transform* nativeRoot = NativeTransform(root);
    Orvel::Transform* nativeChild = NativeTransform(child);
    // The form a loaded hierarchy starts in: the child entry holds the child's instance ID, unresolved.
    nativeRoot->GetChildrenInternal()[0].SetInstanceID(nativeChild->GetInstanceID());
    ASSERT_FALSE(nativeRoot->GetChildrenInternal()[0].IsResolved());

    EXPECT_EQ(root->GetChild(0).Get(), child.Get());
    EXPECT_TRUE(nativeRoot->GetChildrenInternal()[0].IsResolved());
    EXPECT_EQ(nativeRoot->GetChildrenInternal()[0].Get(), nativeChild);
    EXPECT_EQ(root->GetChild(0).Get(), child.Get());
}

TEST_F(TransformBindingTest, LookAtCases)
{
    Ref<Script::Transform> looker = NewTransform("Looker");
    looker->set_position(V(1.0f, 2.0f, 3.0f));
    const Quaternionf turned = AxisAngleToQuaternion(Vector3f(0.0f, 1.0f, 0.0f), 0.5f);
    looker->set_rotation(Quaternion{turned.x, turned.y, turned.z, turned.w});

    // Its own position: the rotation stays.
    looker->LookAt(V(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(Near(looker->get_rotation(), turned));

    // A destroyed target: nothing happens, nothing is raised.
    Ref<Script::Transform> target = NewTransform("Target");
    Script::Object::DestroyImmediate(target->get_gameObject().Borrow());
    EXPECT_EQ(TransformRaised([&] { looker->LookAt(target.Get()); }), "");
    EXPECT_TRUE(Near(looker->get_rotation(), turned));

    // Straight up along the up vector: the turn from the forward axis is used.
    looker->LookAt(V(1.0f, 7.0f, 3.0f));
    EXPECT_TRUE(Near(looker->get_forward(), V(0.0f, 1.0f, 0.0f)));

    // A live target.
    Ref<Script::Transform> live = NewTransform("Live");
    live->set_position(V(1.0f, 2.0f, -7.0f));
    looker->LookAt(live.Get());
    EXPECT_TRUE(Near(looker->get_forward(), V(0.0f, 0.0f, -1.0f)));
    EXPECT_TRUE(Near(looker->get_up(), V(0.0f, 1.0f, 0.0f)));
}

TEST_F(TransformBindingTest, TranslationAndRotationInBothSpaces)
{
    Ref<Script::Transform> mover = NewTransform("Mover");
    const Quaternionf quarter = AxisAngleToQuaternion(Vector3f(0.0f, 1.0f, 0.0f), 1.5707964f);
    mover->set_rotation(Quaternion{quarter.x, quarter.y, quarter.z, quarter.w});

    mover->Translate(V(0.0f, 0.0f, 1.0f), Space::World);
    EXPECT_TRUE(Near(mover->get_position(), V(0.0f, 0.0f, 1.0f)));
    // Any value but world is the object's own space: its forward is +x.
    mover->Translate(V(0.0f, 0.0f, 1.0f), static_cast<Space>(2));
    EXPECT_TRUE(Near(mover->get_position(), V(1.0f, 0.0f, 1.0f)));
    mover->Translate(V(0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(Near(mover->get_position(), V(2.0f, 0.0f, 1.0f)));

    // World rotation in the script's product order: rotation * ((Inverse(rotation) * r) * rotation).
    const Quaternionf before = Native(mover->get_rotation());
    const Quaternionf r = EulerToQuaternion(Vector3f(60.0f * 0.017453292f, 0.0f, 0.0f));
    mover->Rotate(V(60.0f, 0.0f, 0.0f), static_cast<Space>(2));
    const Quaternionf expected = before * ((Inverse(before) * r) * before);
    EXPECT_TRUE(Near(mover->get_rotation(), expected));

    // Self: the local rotation times r.
    mover->set_localRotation(Quaternion{quarter.x, quarter.y, quarter.z, quarter.w});
    mover->Rotate(V(60.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Near(mover->get_localRotation(), quarter * r));

    // About its own up (world up here), then about the world x axis.
    mover->set_rotation(Quaternion{quarter.x, quarter.y, quarter.z, quarter.w});
    mover->Rotate(V(0.0f, 1.0f, 0.0f), 90.0f);
    EXPECT_TRUE(Near(mover->get_forward(), V(0.0f, 0.0f, -1.0f)));
    mover->Rotate(V(1.0f, 0.0f, 0.0f), 90.0f, Space::World);
    EXPECT_TRUE(Near(mover->get_up(), V(0.0f, 0.0f, 1.0f)));

    // Euler angles through a quaternion: equivalent, maybe not equal.
    mover->set_eulerAngles(V(0.0f, 90.0f, 0.0f));
    EXPECT_TRUE(Near(mover->get_forward(), V(1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(mover->get_eulerAngles(), V(0.0f, 90.0f, 0.0f), 1e-3f));
    mover->set_localEulerAngles(V(0.0f, 0.0f, 90.0f));
    EXPECT_TRUE(Near(mover->get_localEulerAngles(), V(0.0f, 0.0f, 90.0f), 1e-3f));
}

TEST_F(TransformBindingTest, TheEnumeratorReadsTheChildrenLive)
{
    Ref<Script::Transform> root = NewTransform("Root");
    std::vector<Ref<Script::Transform>> children;
    for (const char* name : {"A", "B", "C"})
    {
        children.push_back(NewTransform(name));
        children.back()->SetParent(root);
    }
    EXPECT_TRUE(managed::Is<System::Collections::IEnumerable>(root.Get()));
    std::vector<std::string> seen;
    Ref<Script::Transform::Enumerator> walk = root->GetEnumerator();
    EXPECT_TRUE(managed::Is<System::Collections::IEnumerator>(walk.Get()));
    while (walk->MoveNext())
    {
        Ref<Script::Transform> current = managed::Cast<Script::Transform>(walk->get_Current());
        seen.push_back(current->get_name()->ToUtf8());
        if (seen.size() == 1)
        {
            current->SetParent(nullptr);  // B moves into index 0 and is skipped
            Ref<Script::Transform> late = NewTransform("D");
            late->SetParent(root);  // appended: still reached
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "C", "D"}));
    // Past the end, Current raises the native error; Reset starts over.
    EXPECT_EQ(TransformRaised([&] { walk->get_Current(); }), "OrvelEngine.OrvelException: Transform child out of bounds");
    walk->Reset();
    ASSERT_TRUE(walk->MoveNext());
    EXPECT_EQ(managed::Cast<Script::Transform>(walk->get_Current())->get_name()->ToUtf8(), "B");
}

TEST_F(TransformBindingTest, ARectTransformIsWarnedAboutOncePerParentSetAndStillParented)
{
    Ref<Script::Transform> parent = NewTransform("Canvas");
    Orvel::GameObject* panel = NewGameObject("Panel", true);
    Orvel::Transform* native = panel->GetTransform();
    Ref<Script::RectTransform> rect = managed::New<Script::RectTransform>();
    ConnectScriptingWrapperToObject(reinterpret_cast<ScriptingObjectPtr>(rect.Get()), native);

    for (int round = 1; round <= 2; ++round)
    {
        rect->set_parent(round == 1 ? parent.Get() : nullptr);
        size_t warnings = 0;
        for (size_t i = 0; i < log.messages.size(); ++i)
            if (log.messages[i].rfind("A RectTransform is being parented", 0) == 0)
                warnings++;
        EXPECT_EQ(warnings, static_cast<size_t>(round));
    }
    EXPECT_EQ(rect->get_parent(), nullptr);
    // A plain transform is not warned about.
    Ref<Script::Transform> plain = NewTransform("Plain");
    const size_t before = log.messages.size();
    plain->set_parent(parent);
    EXPECT_EQ(log.messages.size(), before);
    EXPECT_EQ(plain->get_parent().Get(), parent.Get());
}
} // namespace
