#include <cmath>
#include <utility>

#include "Runtime/Utilities/Log.h"
#include "SceneTestSupport.h"

using namespace Orvel;
using namespace scenetest;

namespace
{
class TransformTest : public SceneTest
{
protected:
    static Light* Listen(Transform* transform) { return Add<Light>(*transform->GetGameObjectPtr()); }
    static std::vector<std::string> Messages(int32_t receiverID)
    {
        std::vector<std::string> names;
        for (const Delivery& delivery : Deliveries())
            if (delivery.receiverID == receiverID)
                names.push_back(delivery.message);
        return names;
    }
};

void ExpectNear(const Vector3f& a, const Vector3f& b, float epsilon = 1e-4F)
{
    EXPECT_NEAR(a.x, b.x, epsilon);
    EXPECT_NEAR(a.y, b.y, epsilon);
    EXPECT_NEAR(a.z, b.z, epsilon);
}

TEST_F(TransformTest, SetParentRefusesCyclesAndMovesToTheLastSibling)
{
    Transform* root = NewNode("Root");
    Transform* a = NewNode("A", root);
    Transform* b = NewNode("B", root);
    Transform* grandchild = NewNode("G", a);

    EXPECT_FALSE(a->SetParent(a));
    EXPECT_FALSE(a->SetParent(grandchild));
    EXPECT_EQ(a->GetParent(), root);
    EXPECT_EQ(root->GetChild(0), a);
    EXPECT_EQ(grandchild->GetDepth(), 2);
    EXPECT_EQ(grandchild->GetRoot(), root);
    EXPECT_TRUE(grandchild->IsChildOf(root));

    Light* listener = Listen(a);
    Light* parentListener = Listen(root);
    Deliveries().clear();
    EXPECT_TRUE(a->SetParent(root));
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->GetChild(1), a);
    const std::vector<std::string> own = Messages(listener->GetInstanceID());
    EXPECT_EQ(own.front(), "OnBeforeTransformParentChanged");
    EXPECT_NE(std::find(own.begin(), own.end(), "OnTransformParentChanged"), own.end());
    EXPECT_EQ(Messages(parentListener->GetInstanceID()),
              (std::vector<std::string>{"OnTransformChildrenChanged", "OnTransformChildrenChanged"}));

    b->SetAsFirstSibling(); // already first: nothing
    a->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), a);
    EXPECT_EQ(root->FindChildSlot(b), 1);
}

TEST_F(TransformTest, KeepingTheWorldPositionAndKeepingLocalValues)
{
    Transform* parent = NewNode("Parent");
    parent->SetLocalPosition(Vector3f(1, 2, 3));
    parent->SetLocalEulerAngles(Vector3f(0, 0, 90));
    Transform* child = NewNode("Child", parent);
    child->SetLocalPosition(Vector3f(1, 0, 0));
    const Vector3f world = child->GetPosition();
    ExpectNear(world, Vector3f(1, 3, 3));

    EXPECT_TRUE(child->SetParent(nullptr, Transform::kWorldPositionStays));
    ExpectNear(child->GetLocalPosition(), world);

    // Local values kept: the transform reports 0x2B, its children 0x12B.
    child->SetParent(parent, Transform::kNoSpecialTreatment);
    Transform* grandchild = NewNode("Grandchild", child);
    Light* childListener = Listen(child);
    Light* grandchildListener = Listen(grandchild);
    TransformMasks().clear();
    child->SetParent(nullptr, Transform::kNoSpecialTreatment);
    EXPECT_EQ(TransformMasks(), (std::vector<std::pair<int32_t, int32_t>>{
                                    {childListener->GetInstanceID(), 0x2B}, {grandchildListener->GetInstanceID(), 0x12B}}));

    // Keep-world under a rotated, non-uniformly scaled parent: position and rotation exactly.
    Transform* skewed = NewNode("Skewed");
    skewed->SetLocalEulerAngles(Vector3f(0, 0, 45));
    skewed->SetLocalScale(Vector3f(1, 2, 1));
    child->SetLocalPosition(Vector3f(4, 5, 6));
    const Quaternionf rotation = child->GetRotation();
    child->SetParent(skewed, Transform::kWorldPositionStays);
    ExpectNear(child->GetPosition(), Vector3f(4, 5, 6));
    const Quaternionf after = child->GetRotation();
    EXPECT_NEAR(std::fabs(Dot(after, rotation)), 1.0F, 1e-4F);
}

TEST_F(TransformTest, HierarchyChangesAreRefusedWhileTheParentIsBeingActivated)
{
    Transform* parent = NewNode("Parent");
    Transform* child = NewNode("Child", parent);
    MeshRenderer* renderer = Add<MeshRenderer>(*parent->GetGameObjectPtr());
    LogRecorder log;
    bool result = true;
    renderer->onDeactivate = [&](int32_t) { result = child->SetParent(nullptr); };
    parent->GetGameObjectPtr()->SetActive(false);
    EXPECT_FALSE(result);
    EXPECT_EQ(child->GetParent(), parent);
    const LogRecorder::Entry* entry =
        log.Find("Cannot change GameObject hierarchy while activating or deactivating the parent.");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->instanceID, child->GetInstanceID());
    renderer->onDeactivate = nullptr;
    EXPECT_TRUE(child->SetParent(nullptr)); // the pass has ended
}

TEST_F(TransformTest, FindFollowsRelativeAndAbsolutePaths)
{
    Transform* cube = NewNode("Cube");
    Transform* first = NewNode("A", cube);
    Transform* second = NewNode("A", cube);
    Transform* b = NewNode("B", second);
    Transform* sibling = NewNode("S", cube);
    Transform* two = NewNode("2", cube);
    Transform* hidden = NewNode("H", cube, false);
    hidden->GetGameObjectPtr()->SetActive(false);
    (void)first;

    EXPECT_EQ(cube->Find(""), cube);
    EXPECT_EQ(b->Find(".."), second);
    EXPECT_EQ(cube->Find(".."), nullptr);
    EXPECT_EQ(first->Find("../S"), sibling);
    EXPECT_EQ(cube->Find("A/B"), b); // tries every child named A
    EXPECT_EQ(cube->Find("H"), hidden); // inactive children are found
    EXPECT_EQ(GameObject::Find("/Cube/A/B"), b);
    EXPECT_EQ(GameObject::Find("A/B"), b);    // a non-root A is accepted without the slash
    EXPECT_EQ(GameObject::Find("/A/B"), nullptr);
    EXPECT_EQ(GameObject::Find("Cube2"), two); // the name is matched as a prefix
    EXPECT_EQ(GameObject::Find("Cube/H"), nullptr);
    EXPECT_EQ(GameObject::Find("/"), nullptr);
}

TEST_F(TransformTest, ScaleKinds)
{
    Transform* t = NewNode("Scaled");
    const struct
    {
        Vector3f scale;
        uint8_t kind;
    } cases[] = {{{2, 2, 2}, 1}, {{-1, -1, -1}, 6}, {{1, 1, -1}, 6}, {{1, 2, 3}, 2}, {{1.00005F, 1.00005F, 1.00005F}, 0}};
    for (const auto& c : cases)
    {
        t->SetLocalScale(c.scale);
        EXPECT_EQ(t->GetScaleKind(), c.kind) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
    }
    Matrix4x4f local;
    t->CalculateLocalMatrix(local);
    EXPECT_EQ(local[0], 1.0F); // near-uniform scale is ignored

    Transform* mirrored = NewNode("Mirror");
    mirrored->SetLocalScale(Vector3f(1, 1, -1));
    Transform* child = NewNode("MirrorChild", mirrored);
    child->SetLocalScale(Vector3f(1, 1, -1));
    Matrix4x4f world;
    EXPECT_EQ(child->CalculateLocalToWorld(world), 2); // the mirrors cancel

    t->SetLocalScale(Vector3f(0, 1, 1));
    ExpectNear(t->InverseTransformPoint(Vector3f(5, 1, 1)), Vector3f(0, 1, 1));
}

TEST_F(TransformTest, FortyDeepChainMatchesAFreshProductAndCachesThirtyTwoLevels)
{
    std::vector<Transform*> chain{NewNode("0")};
    for (int i = 1; i < 40; i++)
    {
        Transform* t = NewNode("n", chain.back());
        t->SetLocalPosition(Vector3f(0.5F, float(i % 3), 0.25F));
        t->SetLocalEulerAngles(Vector3f(float(i), float(2 * i), 3.0F));
        t->SetLocalScale(i % 5 == 0 ? Vector3f(1.1F, 0.9F, 1.0F) : Vector3f::one);
        chain.push_back(t);
    }
    Matrix4x4f expected;
    expected.SetIdentity();
    for (Transform* t : chain)
    {
        Matrix4x4f local;
        t->CalculateLocalMatrix(local);
        expected = expected * local;
    }
    for (Transform* t : chain)
        t->InvalidateCachedMatrices();
    Matrix4x4f cached;
    chain.back()->CalculateLocalToWorld(cached);
    EXPECT_TRUE(CompareApproximately(cached, expected, 1e-3F));
    for (int i = 0; i < 40; i++)
        EXPECT_EQ(chain[i]->IsCacheValid(), i >= 8) << i;
    ExpectNear(chain.back()->GetPosition(), cached.GetPosition(), 1e-3F);

    // Moving the root makes the whole chain stale; the next read recomputes it.
    chain[0]->SetLocalPosition(Vector3f(10, 0, 0));
    EXPECT_FALSE(chain.back()->IsCacheValid());
    Matrix4x4f moved;
    chain.back()->CalculateLocalToWorld(moved);
    ExpectNear(moved.GetPosition(), chain.back()->GetPosition(), 1e-3F);
}

TEST_F(TransformTest, InversesUndoTheForwardTransformOnAChain)
{
    std::vector<Transform*> chain{NewNode("0")};
    for (int i = 1; i < 12; i++)
    {
        Transform* t = NewNode("n", chain.back());
        t->SetLocalPosition(Vector3f(0.5F, float(i % 3), -0.25F));
        t->SetLocalEulerAngles(Vector3f(float(7 * i), float(3 * i), 11.0F));
        t->SetLocalScale(i % 4 == 0 ? Vector3f(1.5F, 0.5F, 2.0F) : Vector3f::one);
        chain.push_back(t);
    }
    const Vector3f point(1.0F, -2.0F, 3.0F);
    for (Transform* t : {chain[0], chain[5], chain.back()})
    {
        ExpectNear(t->InverseTransformPoint(t->TransformPoint(point)), point, 1e-3F);
        const Matrix4x4f product = t->GetWorldToLocalMatrix() * t->GetLocalToWorldMatrix();
        Matrix4x4f identity;
        identity.SetIdentity();
        EXPECT_TRUE(CompareApproximately(product, identity, 1e-3F));
    }
}

// Hierarchies loaded from files can be far deeper than any scene built by hand: path lookups and
// inverse transforms walk them without nesting calls.
TEST_F(TransformTest, VeryDeepHierarchiesAreWalkedWithoutNesting)
{
    const int kDepth = 100000;
    Transform* root = NewNode("Deep");
    Transform* leaf = root;
    for (int i = 1; i < kDepth; i++)
    {
        // Linked directly, as loading does: SetParent's checks would make building this quadratic.
        Transform* child = Add<Transform>(*NewGameObject("n"));
        child->Reset();
        child->GetFatherInternal().Set(leaf);
        leaf->GetChildrenInternal().PushBack(Transform::TransformRef(child));
        leaf = child;
    }
    leaf->SetLocalPosition(Vector3f(1.0F, 0.0F, 0.0F));
    root->SetLocalPosition(Vector3f(0.0F, 2.0F, 0.0F));

    std::string path;
    for (int i = 1; i < kDepth; i++)
        path += i == 1 ? "n" : "/n";
    EXPECT_EQ(root->Find(path.c_str()), leaf);
    EXPECT_EQ(GameObject::Find(("/Deep/" + path).c_str()), leaf);
    EXPECT_EQ(root->Find((path + "/n").c_str()), nullptr);
    std::string up;
    for (int i = 1; i < kDepth; i++)
        up += "../";
    EXPECT_EQ(leaf->Find((up + "..").c_str()), nullptr);
    EXPECT_EQ(leaf->Find(up.c_str()), root);

    ExpectNear(leaf->InverseTransformPoint(Vector3f(1.0F, 2.0F, 0.0F)), Vector3f(0.0F, 0.0F, 0.0F));
    ExpectNear(leaf->GetWorldToLocalMatrix().MultiplyPoint3(Vector3f(1.0F, 3.0F, 0.0F)), Vector3f(0.0F, 1.0F, 0.0F));
}

TEST_F(TransformTest, WorldScaleAndRotationEdgeCases)
{
    Transform* parent = NewNode("Parent");
    parent->SetLocalScale(Vector3f(2, 1, 1));
    Transform* child = NewNode("Child", parent);
    child->SetLocalEulerAngles(Vector3f(0, 0, 90));
    ExpectNear(child->GetApproxWorldScale(), Vector3f(1, 2, 1));
    child->SetLocalEulerAngles(Vector3f(0, 0, 45));
    ExpectNear(child->GetApproxWorldScale(), Vector3f(1.5F, 1.5F, 1));

    Transform* root = NewNode("Root");
    root->SetRotation(Quaternionf(0, 0, 0, 0));
    EXPECT_EQ(root->GetLocalRotation(), Quaternionf::identity());
    root->SetRotationUnnormalized(Quaternionf(0, 0, 0, 0));
    EXPECT_EQ(root->GetLocalRotation(), Quaternionf(0, 0, 0, 0));

    Light* listener = Listen(root);
    root->SetLocalRotation(Quaternionf::identity());
    TransformMasks().clear();
    root->RotateAroundInternal(Vector3f::zero, 1.0F);
    EXPECT_TRUE(TransformMasks().empty());
    (void)listener;
}

TEST_F(TransformTest, DeferredSettersHaveThresholdsAndFlushNotifiesTheSubtree)
{
    Transform* root = NewNode("Root");
    Transform* child = NewNode("Child", root);
    Light* rootListener = Listen(root);
    Light* childListener = Listen(child);
    TransformMasks().clear();

    root->SetLocalPositionDeferred(Vector3f(1e-6F, 0, 0));
    EXPECT_EQ(root->GetPendingChanges(), 0);
    root->SetLocalRotationDeferred(-root->GetLocalRotation());
    EXPECT_EQ(root->GetPendingChanges(), 0);
    root->SetLocalPositionDeferred(Vector3f(1e-3F, 0, 0));
    EXPECT_EQ(root->GetPendingChanges(), kPositionChanged);
    EXPECT_TRUE(TransformMasks().empty());

    root->FlushPendingChanges();
    EXPECT_EQ(TransformMasks(), (std::vector<std::pair<int32_t, int32_t>>{{rootListener->GetInstanceID(), 0x01},
                                                                         {childListener->GetInstanceID(), 0x101}}));
    EXPECT_EQ(root->GetPendingChanges(), 0);

    // Pending bits reported by a later notification lose the via-parent bit.
    child->SetLocalScaleDeferred(Vector3f(2, 2, 2));
    child->SetLocalPositionDeferred(Vector3f(3, 0, 0));
    TransformMasks().clear();
    child->NotifyTransformChanged(0);
    EXPECT_EQ(TransformMasks(), (std::vector<std::pair<int32_t, int32_t>>{{childListener->GetInstanceID(), 0x09}}));
}

// A change message's handler that destroys what the walk has still to reach: the walk goes on over the rest, and
// the destroyed transform is neither read nor told; a walk in which nothing was destroyed tells every listener.
TEST_F(TransformTest, AChangeWalkSkipsWhatAHandlerDestroyedAndTellsTheRest)
{
    Transform* root = NewNode("Root");
    Transform* first = NewNode("First", root);
    Transform* second = NewNode("Second", root);
    Transform* grandchild = NewNode("Grandchild", first);
    Light* firstListener = Listen(first);
    const int32_t secondListenerID = Listen(second)->GetInstanceID();
    Light* grandchildListener = Listen(grandchild);
    const auto receivers = [] {
        std::vector<int32_t> ids;
        for (const std::pair<int32_t, int32_t>& delivery : TransformMasks())
            ids.push_back(delivery.first);
        return ids;
    };

    TransformMasks().clear();
    root->SetLocalPosition(Vector3f(1, 0, 0));
    EXPECT_EQ(receivers(), (std::vector<int32_t>{firstListener->GetInstanceID(), grandchildListener->GetInstanceID(),
                                                 secondListenerID}));

    GameObject* doomed = second->GetGameObjectPtr();
    AfterDelivery() = [&](Object* receiver, const std::string& message) {
        if (receiver == firstListener && message == "OnTransformChanged" && doomed != nullptr)
            DestroyWithComponents(std::exchange(doomed, nullptr));
    };
    TransformMasks().clear();
    root->SetLocalPosition(Vector3f(2, 0, 0));
    AfterDelivery() = nullptr;
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(receivers(), (std::vector<int32_t>{firstListener->GetInstanceID(), grandchildListener->GetInstanceID()}));
}

TEST_F(TransformTest, CheckConsistencyRepairsValuesChildListsAndParentLoops)
{
    Transform* parent = NewNode("Parent");
    Transform* child = NewNode("Child", parent);
    Transform* other = NewNode("Other");
    parent->SetLocalValuesInternal(Vector3f(INFINITY, 1, 2), Quaternionf(0, 0, 0, 0), Vector3f::one);
    Transform::TransformRef entry(child);
    parent->GetChildrenInternal().PushBack(entry);
    parent->GetChildrenInternal().PushBack(entry);
    Transform::TransformRef foreign(other);
    parent->GetChildrenInternal().PushBack(foreign);
    LogRecorder log;
    parent->CheckConsistency();
    EXPECT_EQ(parent->GetLocalPosition(), Vector3f(0, 1, 2));
    EXPECT_EQ(parent->GetLocalRotation(), Quaternionf::identity());
    EXPECT_EQ(parent->GetChildrenCount(), 1);
    ASSERT_NE(log.Find("linked multiple times"), nullptr);
    EXPECT_EQ(log.Find("linked multiple times")->instanceID, child->GetInstanceID());
    EXPECT_NE(log.Find("Transform child has another parent"), nullptr);

    // A loaded loop A -> B -> A: the transform checked first becomes a root.
    Transform* a = NewNode("LoopA");
    Transform* b = NewNode("LoopB", a);
    a->GetFatherInternal().Set(b);
    Transform::TransformRef aEntry(a);
    b->GetChildrenInternal().PushBack(aEntry);
    a->CheckConsistency();
    b->CheckConsistency();
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(b->GetParent(), a);
    EXPECT_EQ(b->GetRoot(), a);
    EXPECT_EQ(b->GetChildrenCount(), 0);
    EXPECT_NE(log.Find("its own ancestor"), nullptr);
}

} // namespace
