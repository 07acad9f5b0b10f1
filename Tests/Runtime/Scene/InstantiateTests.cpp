// Deep copies: a component or game object copies its whole tree, references inside the tree point at
// the copies, references outside it stay, and the copies are named and finished.
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scene/Instantiate.h"
#include "SceneTestSupport.h"

using namespace Orvel;
using namespace scenetest;

namespace
{
class InstantiateTest : public SceneTest
{
protected:
    // Root (holder -> Child's game object) / Child (holder -> the text asset) / Grand (holder -> a game
    // object outside the tree, and a mesh renderer).
    void SetUp() override
    {
        SceneTest::SetUp();
        m_Asset = static_cast<TextAsset*>(
            Object::CreateObjectByClassID(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Asset->SetName("Mat");
        m_Outside = NewGameObject("Outside");
        m_Root = NewNode("Root");
        m_Child = NewNode("Child", m_Root);
        m_Grand = NewNode("Grand", m_Child);
        m_Child->SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
        m_RootHolder = AddHolder(m_Root, m_Child->GetGameObjectPtr(), 7);
        AddHolder(m_Child, m_Asset, 8);
        AddHolder(m_Grand, m_Outside, 9);
        Add<MeshRenderer>(*m_Grand->GetGameObjectPtr());
    }

    ReferenceHolder* AddHolder(Transform* node, Object* target, int32_t value)
    {
        ReferenceHolder* holder = Add<ReferenceHolder>(*node->GetGameObjectPtr());
        holder->m_Target = target;
        holder->m_Value = value;
        return holder;
    }

    static ReferenceHolder* HolderOf(Transform* node)
    {
        return node->GetGameObjectPtr()->QueryComponentExact<ReferenceHolder>();
    }

    TextAsset* m_Asset = nullptr;
    GameObject* m_Outside = nullptr;
    Transform* m_Root = nullptr;
    Transform* m_Child = nullptr;
    Transform* m_Grand = nullptr;
    ReferenceHolder* m_RootHolder = nullptr;
};

TEST_F(InstantiateTest, AComponentCopiesItsWholeGameObjectTree)
{
    Object* copy = Instantiate(*m_RootHolder);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetClassID(), ReferenceHolder::kClassID);
    ASSERT_NE(copy, m_RootHolder);
    ReferenceHolder* holderCopy = static_cast<ReferenceHolder*>(copy);
    GameObject* rootCopy = holderCopy->GetGameObjectPtr();
    ASSERT_NE(rootCopy, nullptr);
    EXPECT_NE(rootCopy, m_Root->GetGameObjectPtr());
    EXPECT_STREQ(rootCopy->GetName(), "Root(Clone)");
    EXPECT_EQ(rootCopy->GetComponentCount(), 2);

    Transform* rootTransform = rootCopy->GetTransform();
    ASSERT_NE(rootTransform, nullptr);
    EXPECT_EQ(rootTransform->GetParent(), nullptr);
    ASSERT_EQ(rootTransform->GetChildrenCount(), 1);
    Transform* childCopy = rootTransform->GetChild(0);
    ASSERT_NE(childCopy, m_Child);
    EXPECT_EQ(childCopy->GetParent(), rootTransform);
    EXPECT_STREQ(childCopy->GetGameObjectPtr()->GetName(), "Child");
    EXPECT_EQ(childCopy->GetLocalPosition(), Vector3f(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(childCopy->GetChildrenCount(), 1);
    Transform* grandCopy = childCopy->GetChild(0);
    EXPECT_NE(grandCopy, m_Grand);
    EXPECT_EQ(grandCopy->GetGameObjectPtr()->GetComponentCount(), 3);

    // Inside the tree the reference follows the copy; outside it stays.
    EXPECT_EQ(holderCopy->m_Value, 7);
    EXPECT_EQ(holderCopy->m_Target.GetInstanceID(), childCopy->GetGameObjectPtr()->GetInstanceID());
    EXPECT_EQ(HolderOf(childCopy)->m_Target.GetInstanceID(), m_Asset->GetInstanceID());
    EXPECT_EQ(HolderOf(grandCopy)->m_Target.GetInstanceID(), m_Outside->GetInstanceID());
    EXPECT_EQ(HolderOf(grandCopy)->m_Value, 9);
    // The source is untouched.
    EXPECT_EQ(m_RootHolder->m_Target.GetInstanceID(), m_Child->GetGameObjectPtr()->GetInstanceID());
    EXPECT_EQ(m_Root->GetChildrenCount(), 1);
}

TEST_F(InstantiateTest, AChildGivesARootCopyOfItsSubtree)
{
    Object* copy = Instantiate(*m_Child->GetGameObjectPtr());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetClassID(), GameObject::kClassID);
    Transform* copyTransform = static_cast<GameObject*>(copy)->GetTransform();
    EXPECT_EQ(copyTransform->GetParent(), nullptr);
    ASSERT_EQ(copyTransform->GetChildrenCount(), 1);
    EXPECT_STREQ(copyTransform->GetChild(0)->GetGameObjectPtr()->GetName(), "Grand");
    EXPECT_EQ(m_Child->GetParent(), m_Root);
    EXPECT_EQ(m_Root->GetChildrenCount(), 1);
    EXPECT_EQ(m_Child->GetChildrenCount(), 1);
    // The root's reference into the child is not part of this copy.
    EXPECT_EQ(m_RootHolder->m_Target.GetInstanceID(), m_Child->GetGameObjectPtr()->GetInstanceID());
}

TEST_F(InstantiateTest, CopiesOfCopiesAppendAnotherSuffix)
{
    Object* first = Instantiate(*m_Root->GetGameObjectPtr());
    ASSERT_NE(first, nullptr);
    Object* second = Instantiate(*first);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->GetName(), "Root(Clone)(Clone)");
    // Children keep their names.
    EXPECT_STREQ(static_cast<GameObject*>(second)->GetTransform()->GetChild(0)->GetName(), "Child");
}

TEST_F(InstantiateTest, AnObjectOutsideTheSceneIsCopiedAlone)
{
    Object* copy = Instantiate(*m_Asset);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, m_Asset);
    EXPECT_EQ(copy->GetClassID(), TextAsset::kClassID);
    EXPECT_STREQ(copy->GetName(), "Mat(Clone)");
    EXPECT_STREQ(m_Asset->GetName(), "Mat");
}

TEST_F(InstantiateTest, CopiesAreFinishedAndVisible)
{
    m_Root->GetGameObjectPtr()->SetHideFlags(1);
    Object* copy = Instantiate(*m_Root->GetGameObjectPtr());
    ASSERT_NE(copy, nullptr);
    GameObject* rootCopy = static_cast<GameObject*>(copy);
    EXPECT_EQ(rootCopy->GetHideFlags(), 0u);
    EXPECT_TRUE(rootCopy->IsActive());
    MeshRenderer* renderer =
        rootCopy->GetTransform()->GetChild(0)->GetChild(0)->GetGameObjectPtr()->QueryComponentExact<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->finishLoadModes, std::vector<int32_t>{4});
}

TEST_F(InstantiateTest, SiblingOrderAndDeepChainsAreKept)
{
    Transform* top = NewNode("Top");
    for (const char* name : {"A", "B", "C"})
        NewNode(name, top);
    Transform* deepest = top->GetChild(1);
    const int kDepth = 2000;
    for (int i = 0; i < kDepth; ++i)
        deepest = NewNode("Link", deepest);

    Object* copy = Instantiate(*top->GetGameObjectPtr());
    ASSERT_NE(copy, nullptr);
    Transform* copyTop = static_cast<GameObject*>(copy)->GetTransform();
    ASSERT_EQ(copyTop->GetChildrenCount(), 3);
    EXPECT_STREQ(copyTop->GetChild(0)->GetName(), "A");
    EXPECT_STREQ(copyTop->GetChild(1)->GetName(), "B");
    EXPECT_STREQ(copyTop->GetChild(2)->GetName(), "C");
    int depth = 0;
    for (Transform* node = copyTop->GetChild(1); node->GetChildrenCount() == 1; node = node->GetChild(0))
        ++depth;
    EXPECT_EQ(depth, kDepth);
}

std::vector<std::pair<int32_t, int32_t>> s_ScriptCopies;

TEST_F(InstantiateTest, ScriptComponentsGetTheirScriptBeforeTheCopy)
{
    MonoBehaviour* script = Add<MonoBehaviour>(*m_Grand->GetGameObjectPtr());
    s_ScriptCopies.clear();
    SetInstantiateCopyScriptFunction([](Object& source, Object& copy) {
        s_ScriptCopies.emplace_back(source.GetInstanceID(), copy.GetInstanceID());
    });
    Object* copy = Instantiate(*m_Root);
    SetInstantiateCopyScriptFunction(nullptr);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(s_ScriptCopies.size(), 1u);
    EXPECT_EQ(s_ScriptCopies[0].first, script->GetInstanceID());
    Object* scriptCopy = Object::FindLoadedObject(s_ScriptCopies[0].second);
    ASSERT_NE(scriptCopy, nullptr);
    EXPECT_EQ(scriptCopy->GetClassID(), MonoBehaviour::kClassID);
}

TEST_F(InstantiateTest, APositionedCopyIsPlacedAndNamed)
{
    const Vector3f position(10.0f, 0.0f, -5.0f);
    Object* copy = InstantiateAtAndFinish(*m_Child, position, Quaternionf::identity());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetClassID(), Transform::kClassID);
    Transform* transform = static_cast<Transform*>(copy);
    EXPECT_STREQ(transform->GetName(), "Child(Clone)");
    EXPECT_EQ(transform->GetParent(), nullptr);
    const Vector3f placed = transform->GetPosition();
    EXPECT_FLOAT_EQ(placed.x, 10.0f);
    EXPECT_FLOAT_EQ(placed.z, -5.0f);
}
} // namespace
