#include <cmath>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Tests/Runtime/Physics/PhysicsTestSupport.h"

using namespace physicstest;
using namespace Orvel;

TEST_F(PhysicsTest, AnisotropyNeedsADirectionOfAtLeastATenth)
{
    struct Case
    {
        Vector3f direction;
        bool on;
        physics::Vec3 kitDirection;
    };
    const Case cases[] = {{Vector3f(0.0f, 0.05f, 0.05f), false, {0, 0, 0}},
                          {Vector3f(0.0f, 0.0f, 2.0f), true, {0, 0, 1}},
                          {Vector3f(NAN, 0.0f, 0.0f), false, {0, 0, 0}}};
    for (const Case& c : cases)
    {
        PhysicMaterial* material = NewAsset<PhysicMaterial>();
        material->frictionDirection2 = c.direction;
        material->FinishLoad(0);
        ASSERT_NE(material->GetKitMaterial(), nullptr);
        const physics::MaterialDesc& desc = material->GetKitMaterial()->GetDesc();
        EXPECT_EQ((desc.flags & physics::kAnisotropic) != 0, c.on);
        EXPECT_FLOAT_EQ(desc.dirOfAnisotropy.z, c.kitDirection.z);
        EXPECT_FLOAT_EQ(desc.dirOfAnisotropy.y, c.kitDirection.y);
    }
}

TEST_F(PhysicsTest, EditingTheDefaultMaterialUpdatesKitMaterialZeroAndOthersLeaveIt)
{
    PhysicMaterial* other = NewAsset<PhysicMaterial>();
    other->dynamicFriction = 0.1f;
    other->FinishLoad(0);
    EXPECT_FLOAT_EQ(GetDynamicsScene()->getMaterialFromIndex(0)->GetDesc().dynamicFriction, 0.6f);
    PhysicMaterial* chosen = NewAsset<PhysicMaterial>();
    chosen->FinishLoad(0);
    manager->SetDefaultMaterial(chosen);
    chosen->dynamicFriction = 0.25f;
    chosen->bounciness = 3.0f; // clamped for the kit, kept as stored
    chosen->FinishLoad(0);
    const physics::MaterialDesc& zero = GetDynamicsScene()->getMaterialFromIndex(0)->GetDesc();
    EXPECT_FLOAT_EQ(zero.dynamicFriction, 0.25f);
    EXPECT_FLOAT_EQ(zero.restitution, 1.0f);
    EXPECT_FLOAT_EQ(chosen->bounciness, 3.0f);
}

TEST_F(PhysicsTest, ColliderWithoutMaterialOrWithARefusedOneUsesIndexZero)
{
    GameObject* floor = NewObject("Floor");
    BoxCollider* box = Add<BoxCollider>(*floor);
    EXPECT_EQ(box->GetShapeIfExists()->getMaterial(), 0);
    PhysicMaterial* negative = NewAsset<PhysicMaterial>();
    negative->SetName("Broken");
    negative->dynamicFriction = -1.0f;
    negative->FinishLoad(0);
    EXPECT_TRUE(Logged("Invalid physics material Broken"));
    EXPECT_EQ(negative->GetKitMaterial(), nullptr);
    EXPECT_EQ(negative->GetMaterialIndex(), 0);
    box->SetMaterial(negative);
    EXPECT_EQ(box->GetShapeIfExists()->getMaterial(), 0);
}
