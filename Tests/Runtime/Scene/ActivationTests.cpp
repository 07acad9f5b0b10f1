#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Utilities/Log.h"
#include "SceneTestSupport.h"

using namespace Orvel;
using namespace scenetest;

namespace
{

class ActivationTest : public SceneTest
{
protected:
    // A renderer that appends its name to the shared order on Deactivate and FinishLoad(8).
    MeshRenderer* Tell(Transform* node, const char* tag)
    {
        MeshRenderer* renderer = Add<MeshRenderer>(*node->GetGameObjectPtr());
        renderer->onDeactivate = [this, tag](int32_t op) { order.push_back(std::string(tag) + std::to_string(op)); };
        renderer->onFinishLoad = [this, tag](int32_t mode) {
            if (mode == 8)
                order.push_back(std::string(tag) + "+");
        };
        return renderer;
    }
    std::vector<std::string> order;
};

TEST_F(ActivationTest, DeactivationRunsDeepestFirstAndActivationFinishesAfterTheWalk)
{
    Transform* parent = NewNode("P");
    Transform* first = NewNode("A", parent);
    Transform* firstChild = NewNode("A1", first);
    Transform* second = NewNode("B", parent);
    Tell(parent, "P");
    Tell(first, "A");
    Tell(firstChild, "A1");
    Tell(second, "B");

    parent->GetGameObjectPtr()->SetActive(false);
    EXPECT_EQ(order, (std::vector<std::string>{"A10", "A0", "B0", "P0"}));
    EXPECT_FALSE(firstChild->GetGameObjectPtr()->IsActive());
    EXPECT_FALSE(firstChild->GetGameObjectPtr()->IsInObjectLists());

    order.clear();
    second->GetGameObjectPtr()->SetActive(false); // own flag only: already inactive in the hierarchy
    EXPECT_TRUE(order.empty());
    parent->GetGameObjectPtr()->SetActive(true);
    EXPECT_EQ(order, (std::vector<std::string>{"A1+", "A+", "P+"}));
    EXPECT_FALSE(second->GetGameObjectPtr()->IsActive());
    EXPECT_FALSE(second->GetGameObjectPtr()->IsInObjectLists());

    order.clear();
    parent->GetGameObjectPtr()->SetActive(true); // already active: nothing
    EXPECT_TRUE(order.empty());
}

TEST_F(ActivationTest, ComponentsAreFinishedInClassPriorityOrder)
{
    Transform* root = NewNode("Root", nullptr);
    Transform* child = NewNode("Child", root);
    root->GetGameObjectPtr()->SetActive(false);
    MonoBehaviour* script = Add<MonoBehaviour>(*root->GetGameObjectPtr());
    Tell(root, "R");
    Rigidbody* body = Add<Rigidbody>(*child->GetGameObjectPtr());
    Tell(child, "C");
    script->onFinishLoad = [this](int32_t mode) { order.push_back(mode == 8 ? "script+" : "script"); };
    body->onFinishLoad = [this](int32_t mode) { order.push_back(mode == 8 ? "body+" : "body"); };
    order.clear();

    root->GetGameObjectPtr()->SetActive(true);
    EXPECT_EQ(order, (std::vector<std::string>{"body+", "C+", "R+", "script+"}));
    EXPECT_EQ(LoadedObjectQueue::QueueOfClass(Rigidbody::kClassID), 2);
    EXPECT_EQ(LoadedObjectQueue::QueueOfClass(GameObject::kClassID), 4);
    EXPECT_EQ(LoadedObjectQueue::QueueOfClass(TextAsset::kClassID), 1);
}

TEST_F(ActivationTest, ReparentingUnderAnInactiveParentDeactivates)
{
    Transform* hiddenParent = NewNode("Hidden");
    hiddenParent->GetGameObjectPtr()->SetActive(false);
    Transform* node = NewNode("Node");
    Transform* child = NewNode("Child", node);
    Transform* grandchild = NewNode("Grandchild", child);
    Tell(node, "N");
    Tell(child, "C");
    Tell(grandchild, "G");
    // One pass over the moved hierarchy tells each component once, deepest first.
    node->SetParent(hiddenParent);
    EXPECT_EQ(order, (std::vector<std::string>{"G0", "C0", "N0"}));
    EXPECT_FALSE(node->GetGameObjectPtr()->IsActive());
    EXPECT_FALSE(grandchild->GetGameObjectPtr()->IsActive());
    EXPECT_TRUE(node->GetGameObjectPtr()->IsSelfActive());
    EXPECT_FALSE(node->GetGameObjectPtr()->IsInObjectLists());
    order.clear();
    node->SetParent(nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"G+", "C+", "N+"}));
    EXPECT_TRUE(node->GetGameObjectPtr()->IsInObjectLists());
    EXPECT_TRUE(grandchild->GetGameObjectPtr()->IsInObjectLists());
}

// Moving a chain checks its active state in one walk over it: each object once, not once per level above it.
TEST_F(ActivationTest, MovingADeepChainVisitsEachObjectOnce)
{
    constexpr int kDepth = 64;
    Transform* root = NewNode("Root");
    Transform* last = root;
    for (int i = 1; i < kDepth; ++i)
        last = NewNode("Link", last);
    ASSERT_TRUE(last->GetGameObjectPtr()->IsActive());
    Transform* holder = NewNode("Holder");
    const uint64_t before = GameObject::GetActivationPassVisits();
    root->SetParent(holder);
    EXPECT_EQ(GameObject::GetActivationPassVisits() - before, uint64_t(kDepth));
    EXPECT_TRUE(last->GetGameObjectPtr()->IsActive());
}

TEST_F(ActivationTest, ReenteringActivationIsRefused)
{
    Transform* node = NewNode("Node");
    MeshRenderer* renderer = Tell(node, "N");
    GameObject* gameObject = node->GetGameObjectPtr();
    LogRecorder log;
    renderer->onDeactivate = [gameObject](int32_t) { gameObject->SetActive(true); };
    gameObject->SetActive(false);
    const LogRecorder::Entry* entry = log.Find("GameObject is already being activated or deactivated.");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->instanceID, gameObject->GetInstanceID());
    EXPECT_FALSE(gameObject->IsSelfActive());
    EXPECT_FALSE(gameObject->IsActive());
}
} // namespace
