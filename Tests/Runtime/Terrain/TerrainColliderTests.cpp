#include <cmath>
#include <random>
#include <vector>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Tests/Runtime/Terrain/TerrainTestSupport.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

using namespace terraintest;

namespace
{
int16_t Slopes(int x, int z)
{
    return static_cast<int16_t>(12000 + 9000 * std::sin(x * 0.37) * std::cos(z * 0.23) + 40 * ((x * 5 + z * 11) % 7));
}

class TerrainColliderTest : public TerrainTest
{
protected:
    // A 33 x 33 terrain over `scale` per sample (scale.y the full height) on its own game object at `at`.
    TerrainCollider* NewTerrainCollider(const Vector3f& scale, const Vector3f& at = Vector3f(0, 0, 0))
    {
        data = NewTerrain();
        FillHeights(data->GetHeightmap(), 1, scale, &Slopes);
        owner = NewUser("Terrain Owner");
        owner->GetTransform()->SetPosition(at);
        TerrainCollider* collider = static_cast<TerrainCollider*>(
            Object::CreateObjectByClassID(TerrainCollider::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        collider->Reset();
        owner->AttachComponent(*collider);
        return collider;
    }
    // A tree prefab with a capsule collider, as a prototype of the data.
    void AddTreePrototype(float radius, float height, const Vector3f& center)
    {
        Orvel::GameObject* prefab = NewUser("Tree Prefab");
        prefab->SetActive(false);
        CapsuleCollider* capsule = static_cast<CapsuleCollider*>(
            Object::CreateObjectByClassID(CapsuleCollider::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        capsule->Reset();
        prefab->AttachComponent(*capsule);
        capsule->SetRadius(radius);
        capsule->SetHeight(height);
        capsule->SetCenter(center);
        TreePrototype prototype;
        prototype.prefab.SetInstanceID(prefab->GetInstanceID());
        data->GetTreeDatabase().GetTreePrototypeList().push_back(prototype);
    }
    void AddTree(float x, float z, float widthScale, float heightScale)
    {
        TreeInstance tree;
        tree.position = TerrainVector3{x, 0.0f, z};
        tree.widthScale = widthScale;
        tree.heightScale = heightScale;
        data->GetTreeDatabase().GetInstances().push_back(tree);
    }
    physics::Shape* RayDown(float x, float z, physics::RaycastHit& hit)
    {
        return GetDynamicsScene()->raycastClosestShape(physics::Vec3{x, 5000.0f, z}, physics::Vec3{0, -1, 0}, ~0u, hit,
                                                       10000.0f);
    }

    TerrainData* data = nullptr;
    Orvel::GameObject* owner = nullptr;
};

TEST_F(TerrainColliderTest, TheStoredFormHasNoMaterialAndEndsWithTheTreeFlagUnaligned)
{
    auto* collider = static_cast<TerrainCollider*>(
        Object::CreateObjectByClassID(TerrainCollider::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    collider->Reset();
    std::vector<UInt8> written;
    WriteObjectToMemory(*collider, written, 0);
    ObjectBodyWriter expected;
    expected.PPtr(0, 0).Bool(false).Bool(true).Align(); // game object, trigger, enabled
    expected.PPtr(0, 0).Bool(true);                     // no data, tree colliders on
    EXPECT_EQ(written, expected.Bytes());

    // Read back with tree colliders off and a trigger: both arrive.
    ObjectBodyWriter stored;
    stored.PPtr(0, 0).Bool(true).Bool(true).Align().PPtr(0, 0).Bool(false);
    ReadObjectFromMemory(*collider, stored.Bytes(), 0);
    EXPECT_TRUE(collider->GetIsTrigger());
    EXPECT_FALSE(collider->GetCreateTreeColliders());
    EXPECT_FALSE(collider->SupportsMaterial());
    DeleteObjectImmediately(collider);
}

TEST_F(TerrainColliderTest, TheFieldTakesTheHeightmapsScalesAndRaysLandOnTheSampledHeight)
{
    const Vector3f scale(2, 600, 2), at(10, -20, 30);
    TerrainCollider* collider = NewTerrainCollider(scale, at);
    collider->SetTerrainData(data);
    physics::Shape* shape = collider->GetShapeIfExists();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->getType(), physics::kHeightFieldShape);
    EXPECT_FLOAT_EQ(shape->getHeightScale(), 600.0f / 32766.0f);
    EXPECT_FLOAT_EQ(shape->getRowScale(), 2.0f);
    EXPECT_FLOAT_EQ(shape->getColumnScale(), 2.0f);
    EXPECT_EQ(shape->getHoleMaterial(), 1);
    EXPECT_EQ(shape->userData, collider);

    const Heightmap& map = data->GetHeightmap();
    std::mt19937 random(154);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 1000; ++i)
    {
        const float u = unit(random), v = unit(random);
        physics::RaycastHit hit;
        ASSERT_EQ(RayDown(at.x + u * 64.0f, at.z + v * 64.0f, hit), shape) << u << ", " << v;
        EXPECT_NEAR(hit.worldImpact.y, at.y + map.InterpolateHeight(u, v), 1e-4f * scale.y) << u << ", " << v;
    }
}

TEST_F(TerrainColliderTest, TheFieldMovesWithItsGameObjectButNeitherTurnsNorScales)
{
    TerrainCollider* collider = NewTerrainCollider(Vector3f(1, 100, 1));
    collider->SetTerrainData(data);
    const Heightmap& map = data->GetHeightmap();
    Orvel::Transform* transform = owner->GetTransform();
    transform->SetPosition(Vector3f(5, 7, -3));
    physics::RaycastHit hit;
    ASSERT_NE(RayDown(5.0f + 8.0f, -3.0f + 16.0f, hit), nullptr);
    EXPECT_NEAR(hit.worldImpact.y, 7.0f + map.InterpolateHeight(0.25f, 0.5f), 1e-3f);
    transform->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.0f));
    transform->SetLocalScale(Vector3f(3, 3, 3));
    ASSERT_NE(RayDown(5.0f + 8.0f, -3.0f + 16.0f, hit), nullptr);
    EXPECT_NEAR(hit.worldImpact.y, 7.0f + map.InterpolateHeight(0.25f, 0.5f), 1e-3f);
    EXPECT_EQ(RayDown(4.0f, 0.0f, hit), nullptr); // west of sample (0, 0): the field does not reach it
}

TEST_F(TerrainColliderTest, TreeCapsulesFollowTheTreesScalesAndStandUpright)
{
    TerrainCollider* collider = NewTerrainCollider(Vector3f(1, 50, 1), Vector3f(100, 0, 0));
    AddTreePrototype(0.5f, 4.0f, Vector3f(0, 2, 0));
    AddTreePrototype(1.0f, 0.5f, Vector3f(0, 0, 0));
    AddTree(0.5f, 0.25f, 2.0f, 1.5f);
    AddTree(0.75f, 0.75f, 1.0f, 1.0f);
    data->GetTreeDatabase().GetInstances()[1].index = 1;
    collider->SetTerrainData(data);
    const std::vector<physics::Shape*>& trees = collider->GetTreeShapes();
    ASSERT_EQ(trees.size(), 2u);
    EXPECT_FLOAT_EQ(trees[0]->getRadius(), 1.0f);
    EXPECT_FLOAT_EQ(trees[0]->getHeight(), 4.0f);
    const physics::Pose pose = trees[0]->getGlobalPose();
    EXPECT_FLOAT_EQ(pose.p.x, 100.0f + 16.0f);
    EXPECT_FLOAT_EQ(pose.p.y, 3.0f);
    EXPECT_FLOAT_EQ(pose.p.z, 8.0f);
    EXPECT_FLOAT_EQ(pose.q.w, 1.0f);
    // The cylinder loses the caps' unclamped length.
    EXPECT_FLOAT_EQ(trees[1]->getHeight(), 1e-5f);
    EXPECT_EQ(trees[0]->userData, collider);
    // A horizontal ray meets the first capsule at its radius.
    physics::RaycastHit hit;
    ASSERT_EQ(GetDynamicsScene()->raycastClosestShape(physics::Vec3{100.0f, 3.0f, 8.0f}, physics::Vec3{1, 0, 0}, ~0u,
                                                      hit, 100.0f),
              trees[0]);
    EXPECT_NEAR(hit.worldImpact.x, 116.0f - 1.0f, 1e-4f);
}

TEST_F(TerrainColliderTest, WithoutTreeCollidersOnlyTheFieldIsMade)
{
    TerrainCollider* collider = NewTerrainCollider(Vector3f(1, 50, 1));
    AddTreePrototype(0.5f, 4.0f, Vector3f(0, 2, 0));
    AddTree(0.5f, 0.5f, 1.0f, 1.0f);
    collider->SetCreateTreeColliders(false);
    const int32_t before = GetDynamicsScene()->getNbActors();
    collider->SetTerrainData(data);
    EXPECT_NE(collider->GetShapeIfExists(), nullptr);
    EXPECT_TRUE(collider->GetTreeShapes().empty());
    EXPECT_EQ(GetDynamicsScene()->getNbActors(), before + 1);
}

TEST_F(TerrainColliderTest, OnlyTheDataBeingDestroyedTakesTheShapesAwayAndTheSameDataIsNotRebuilt)
{
    TerrainCollider* collider = NewTerrainCollider(Vector3f(1, 50, 1));
    AddTreePrototype(0.5f, 4.0f, Vector3f(0, 2, 0));
    AddTree(0.5f, 0.5f, 1.0f, 1.0f);
    collider->SetTerrainData(data);
    physics::Shape* shape = collider->GetShapeIfExists();
    ASSERT_NE(shape, nullptr);
    collider->SetTerrainData(data);
    EXPECT_EQ(collider->GetShapeIfExists(), shape);
    MessageData trees = MessageData::FromInt(kTerrainTreeInstancesChanged);
    owner->SendMessage(kOnTerrainChanged, trees);
    EXPECT_EQ(collider->GetShapeIfExists(), shape);
    EXPECT_EQ(collider->GetTreeShapes().size(), 1u);
    MessageData destroyed = MessageData::FromInt(kTerrainDataDestroyed);
    owner->SendMessage(kOnTerrainChanged, destroyed);
    EXPECT_EQ(collider->GetShapeIfExists(), nullptr);
    EXPECT_TRUE(collider->GetTreeShapes().empty());
    physics::RaycastHit hit;
    for (float x : {1.0f, 16.0f, 31.0f})
        EXPECT_EQ(RayDown(x, 16.0f, hit), nullptr);
    // Deleting the data with a live collider: the collider lets go before the kit field goes.
    collider->SetTerrainData(nullptr);
    collider->SetTerrainData(data);
    ASSERT_NE(collider->GetShapeIfExists(), nullptr);
    DeleteObjectImmediately(data);
    EXPECT_EQ(collider->GetShapeIfExists(), nullptr);
    EXPECT_EQ(RayDown(16.0f, 16.0f, hit), nullptr);
}

// The samples carry the low seven bits of the default material's kit index, the shape the rest.
TEST_F(TerrainColliderTest, TheDefaultMaterialsIndexIsSplitBetweenSamplesAndShapeAndMakesNoHoles)
{
    // The scene's own materials come first; new ones take the next indices. 129 puts the hole material's value
    // (1) into every sample, which must stay solid ground.
    const int32_t wanted[3] = {5, 129, 300};
    int32_t found[3] = {0, 0, 0}; // instance IDs, 0 for none
    std::vector<PhysicMaterial*> made;
    for (int i = 0; i < 300; ++i)
    {
        made.push_back(static_cast<PhysicMaterial*>(
            Object::CreateObjectByClassID(PhysicMaterial::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        made.back()->Reset();
        made.back()->FinishLoad(0);
    }
    std::vector<Object*> materials;
    Object::ListObjectsOfClass(PhysicMaterial::kClassID, &materials, false);
    for (Object* object : materials)
        for (int k = 0; k < 3; ++k)
            if (static_cast<PhysicMaterial*>(object)->GetMaterialIndex() == wanted[k])
                found[k] = object->GetInstanceID();
    for (int k = 0; k < 3; ++k)
    {
        ASSERT_NE(found[k], 0) << wanted[k];
        TerrainCollider* collider = NewTerrainCollider(Vector3f(1, 50, 1), Vector3f(float(k) * 100.0f, 0, 0));
        data->GetHeightmap().SetDefaultPhysicMaterial(found[k]);
        collider->SetTerrainData(data);
        ASSERT_NE(collider->GetShapeIfExists(), nullptr);
        EXPECT_EQ(collider->GetShapeIfExists()->getMaterialIndexHighBits(), wanted[k] >> 7);
        physics::RaycastHit hit;
        ASSERT_NE(RayDown(float(k) * 100.0f + 10.5f, 10.25f, hit), nullptr) << wanted[k];
        EXPECT_EQ(hit.materialIndex, wanted[k]);
    }
    for (PhysicMaterial* material : made)
        DeleteObjectImmediately(material);
}
} // namespace
