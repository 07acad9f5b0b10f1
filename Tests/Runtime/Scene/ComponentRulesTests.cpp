#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/ComponentRequirements.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Utilities/Log.h"
#include "SceneTestSupport.h"

using namespace Orvel;
using namespace scenetest;

namespace
{
typedef SceneTest ComponentRulesTest;

std::vector<int32_t> Set(const ComponentClassSet& set) { return std::vector<int32_t>(set.begin(), set.end()); }

TEST_F(ComponentRulesTest, TablesInheritRowsAndSkipUnregisteredClasses)
{
    EXPECT_EQ(Set(GetRequiredComponentClasses(MeshRenderer::kClassID)), std::vector<int32_t>{4});
    EXPECT_EQ(Set(GetRequiredComponentClasses(HingeJoint::kClassID)), std::vector<int32_t>{54});
    EXPECT_EQ(Set(GetRequiredComponentClasses(AudioEchoFilter::kClassID)), std::vector<int32_t>{180});
    EXPECT_EQ(Set(GetRequiredComponentClasses(Canvas::kClassID)), std::vector<int32_t>{224});
    // Joint2D and Collider2D are not registered here: their rows are left out, never added as -1.
    EXPECT_EQ(Set(GetConflictingComponentClasses(BoxCollider::kClassID)), std::vector<int32_t>{50});
    EXPECT_EQ(Set(GetConflictingComponentClasses(Rigidbody2D::kClassID)), (std::vector<int32_t>{54, 56, 57}));
    EXPECT_TRUE(AllowsMultipleComponents(114));
    EXPECT_TRUE(AllowsMultipleComponents(65));
    EXPECT_FALSE(AllowsMultipleComponents(56));
    EXPECT_FALSE(AllowsMultipleComponents(4));
}

TEST_F(ComponentRulesTest, RequiredComponentsAreAddedFirst)
{
    GameObject* gameObject = CreateDefaultGameObject(nullptr);
    EXPECT_STREQ(gameObject->GetName(), "New Game Object");
    EXPECT_TRUE(gameObject->IsActive());
    EXPECT_EQ(ClassesOf(*gameObject), std::vector<int32_t>{4});

    std::string error;
    Component* joint = AddComponentByName(*gameObject, "OrvelEngine.HingeJoint", &error);
    ASSERT_NE(joint, nullptr) << error;
    EXPECT_EQ(joint->GetCachedClassID(), HingeJoint::kClassID);
    EXPECT_EQ(ClassesOf(*gameObject), (std::vector<int32_t>{4, 54, 59}));

    // Canvas needs a rect transform, which replaces the plain transform in the first entry.
    GameObject* panel = CreateDefaultGameObject("Panel");
    ASSERT_NE(AddComponent(*panel, Canvas::kClassID, nullptr, &error), nullptr) << error;
    EXPECT_EQ(ClassesOf(*panel), (std::vector<int32_t>{224, 223}));
}

TEST_F(ComponentRulesTest, RefusalsCreateNothingAndSayWhy)
{
    GameObject* gameObject = CreateDefaultGameObject("Thing");
    AddComponent(*gameObject, BoxCollider::kClassID, nullptr, nullptr);
    const struct
    {
        int32_t classID;
        const char* message;
    } cases[] = {
        {Rigidbody2D::kClassID,
         "Can't add component 'Rigidbody2D' to Thing because it conflicts with the existing 'BoxCollider' derived "
         "component!"},
        {AudioEchoFilter::kClassID, "Adding component failed. Add required component of type 'AudioListener' or "
                                    "'AudioSource' to the game object 'Thing' first."},
        {Renderer::kClassID, "Cannot add component of type 'Renderer' because it is abstract. Add component of type "
                             "that is derived from 'Renderer' instead."},
        {4, "Can't add component 'Transform' to Thing because such a component is already added to the game object!"},
        {TextAsset::kClassID, "Can't add component because 'TextAsset' is not derived from Component."},
    };
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_EQ(AddComponent(*gameObject, c.classID, nullptr, &error), nullptr);
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(ClassesOf(*gameObject), (std::vector<int32_t>{4, 65}));
    }
    std::string error;
    EXPECT_NE(AddComponent(*gameObject, BoxCollider::kClassID, nullptr, &error), nullptr); // may repeat
    EXPECT_EQ(AddComponentUnchecked(*gameObject, 4, nullptr, &error), nullptr);
    EXPECT_EQ(error, "Can't add a Transform component because one is already added.");
    EXPECT_EQ(AddComponentByName(*gameObject, "Nothing", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because class 'Nothing' doesn't exist!");
}

TEST_F(ComponentRulesTest, DestroyRefusesTransformsAndNeededComponents)
{
    GameObject* gameObject = CreateDefaultGameObject("Body");
    Component* joint = AddComponent(*gameObject, HingeJoint::kClassID, nullptr, nullptr);
    Component* body = gameObject->GetComponentAtIndex(1);
    Component* transform = gameObject->GetComponentAtIndex(0);
    LogRecorder log;
    DestroyObjectFully(transform, false);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message,
              "Can't destroy Transform component of 'Body'. If you want to destroy the game object, please call "
              "'Destroy' on the game object instead. Destroying the transform component is not allowed.");
    DestroyObjectFully(body, false);
    EXPECT_EQ(log.Entries().back().message, "Can't remove Rigidbody because HingeJoint depends on it");
    EXPECT_EQ(gameObject->GetComponentCount(), 3);

    Component* second = AddComponentUnchecked(*gameObject, Rigidbody::kClassID, nullptr, nullptr);
    ASSERT_NE(second, nullptr);
    DestroyObjectFully(body, false); // another rigid body remains
    EXPECT_EQ(gameObject->GetComponentCount(), 3);
    EXPECT_EQ(gameObject->IndexOfComponent(second), 2);
    (void)joint;
}

TEST_F(ComponentRulesTest, DestroyingAHierarchyLeavesNoIDBehind)
{
    GameObject* root = CreateDefaultGameObject("Root");
    std::vector<int32_t> ids{root->GetInstanceID(), root->GetComponentInstanceIDAtIndex(0)};
    Transform* parent = root->GetTransform();
    for (int i = 0; i < 3; i++)
    {
        GameObject* child = CreateDefaultGameObject("Child");
        AddComponent(*child, MeshRenderer::kClassID, nullptr, nullptr);
        child->GetTransform()->SetParent(parent);
        for (int32_t c = 0; c < child->GetComponentCount(); c++)
            ids.push_back(child->GetComponentInstanceIDAtIndex(c));
        ids.push_back(child->GetInstanceID());
        parent = child->GetTransform();
    }
    GameObject* outside = CreateDefaultGameObject("Outside");
    root->GetTransform()->SetParent(outside->GetTransform());

    MeshRenderer* deepRenderer = static_cast<MeshRenderer*>(parent->GetGameObjectPtr()->GetComponentAtIndex(1));
    LogRecorder log;
    // A component added mid-destroy by a handler is destroyed with the rest.
    deepRenderer->onDeactivate = [deepRenderer](int32_t operation) {
        EXPECT_EQ(operation, 3);
        deepRenderer->GetGameObjectPtr()->AttachComponent(
            *static_cast<Component*>(Object::CreateObjectByClassID(Light::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    };
    DestroyObjectFully(root, false);
    for (int32_t id : ids)
        EXPECT_EQ(Object::FindLoadedObject(id), nullptr) << id;
    std::vector<Object*> lights;
    Object::ListObjectsOfClass(Light::kClassID, &lights, false);
    EXPECT_TRUE(lights.empty());
    EXPECT_EQ(outside->GetTransform()->GetChildrenCount(), 0);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ComponentRulesTest, RepairAfterLoading)
{
    // Transform listed after a renderer: moved to the front.
    GameObject* gameObject = NewGameObject("Loaded");
    Add<MeshRenderer>(*gameObject);
    Add<Rigidbody>(*gameObject);
    Transform* transform = Add<Transform>(*gameObject);
    LogRecorder log;
    gameObject->CheckConsistency();
    EXPECT_EQ(ClassesOf(*gameObject), (std::vector<int32_t>{4, 54, 23}));
    EXPECT_TRUE(log.Entries().empty());

    // Two transforms: the second's children move to the first, its values are not copied.
    Transform* surplus = static_cast<Transform*>(
        Object::CreateObjectByClassID(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    surplus->Reset();
    gameObject->AppendComponentEntry(*surplus);
    Transform* child = Add<Transform>(*NewGameObject("Child"));
    child->Reset();
    child->SetParent(surplus);
    surplus->SetLocalPosition(Vector3f(5, 5, 5));
    const int32_t surplusID = surplus->GetInstanceID();
    gameObject->CheckConsistency();
    EXPECT_EQ(Object::FindLoadedObject(surplusID), nullptr);
    EXPECT_EQ(child->GetParent(), transform);
    EXPECT_EQ(transform->GetChild(0), child);
    EXPECT_EQ(transform->GetLocalPosition(), Vector3f::zero);

    // Without a transform one is added, first.
    GameObject* broken = NewGameObject("Broken");
    Add<MeshRenderer>(*broken);
    broken->CheckConsistency();
    EXPECT_NE(log.Find("Transform component could not be found on game object. Adding one!"), nullptr);
    EXPECT_EQ(ClassesOf(*broken), (std::vector<int32_t>{4, 23}));

    // A listed component whose link names another game object is removed and hidden, not destroyed.
    GameObject* owner = NewGameObject("Owner");
    Component* foreign = Add<Rigidbody>(*owner);
    broken->AppendComponentEntry(*foreign);
    owner->CheckConsistency();
    EXPECT_EQ(owner->IndexOfComponent(foreign), -1);
    EXPECT_NE(log.Find("Failed to load component (Rigidbody)! Removing it!"), nullptr);
    EXPECT_EQ(foreign->GetHideFlags(), 13u);
}

TEST_F(ComponentRulesTest, MergingNeverMakesTheKeptTransformItsOwnChild)
{
    Transform* kept = Add<Transform>(*NewGameObject("Kept"));
    Transform* from = Add<Transform>(*NewGameObject("From"));
    kept->Reset();
    from->Reset();
    Transform* top = Add<Transform>(*NewGameObject("Top"));
    Transform* sibling = Add<Transform>(*NewGameObject("Sibling"));
    top->Reset();
    sibling->Reset();
    from->SetParent(top);
    kept->SetParent(from);
    sibling->SetParent(from);
    MergeTransformInto(*from, *kept, false);
    EXPECT_EQ(kept->GetParent(), top);
    EXPECT_EQ(top->GetChild(0), kept);
    EXPECT_EQ(kept->GetChildrenCount(), 1);
    EXPECT_EQ(kept->GetChild(0), sibling);
    EXPECT_EQ(sibling->GetParent(), kept);
    EXPECT_EQ(from->GetChildrenCount(), 0);
    EXPECT_EQ(from->GetParent(), nullptr);
}
} // namespace
