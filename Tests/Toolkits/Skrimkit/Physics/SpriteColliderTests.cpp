// Attach points following the shown sprite (they run here beside the colliders), and the colliders a sprite record asks for: the 3D box and mesh,
// the 2D box and outlines, the kind swap and the contradictory setup.
#include "Runtime/Physics/Rigidbody.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Physics/Rigidbody.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Toolkits/Skrimkit/SpriteKindTestSupport.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteAttachPoint.h"

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Skrimkit::skrimAttachPointInfo;
using Skrimkit::skrimColliderKind;
using Skrimkit::skrimColliderOutline;
using Skrimkit::skrimPhysicsKind;
using Skrimkit::skrimSprite;
using Skrimkit::skrimSpriteAttachPoint;
using Skrimkit::skrimSpriteCollectionData;
using Skrimkit::skrimSpriteInfo;
using skrimtest::Text;
using skrimtest::VectorNear;

class AttachAndColliderTest : public skrimtest::SpriteKindTest
{
public:
    static Ref<Array<skrimAttachPointInfo>> Points(std::initializer_list<std::pair<const char*, Vector3>> points, float angle = 0)
    {
        Ref<Array<skrimAttachPointInfo>> all = Array<skrimAttachPointInfo>::New(int32_t(points.size()));
        int32_t i = 0;
        for (const auto& [name, at] : points)
        {
            Ref<skrimAttachPointInfo> p = managed::New<skrimAttachPointInfo>();
            p->name = Text(name);
            p->position = at;
            p->angle = angle;
            (*all)[i++] = p;
        }
        return all;
    }
    static Ref<Array<skrimColliderOutline>> Outlines(int32_t count)
    {
        Ref<Array<skrimColliderOutline>> all = Array<skrimColliderOutline>::New(count);
        for (int32_t i = 0; i < count; ++i)
        {
            Ref<skrimColliderOutline> o = managed::New<skrimColliderOutline>();
            o->points = Array<Vector2>::New(3);
            (*o->points)[0] = Vector2(0, 0), (*o->points)[1] = Vector2(1, 0), (*o->points)[2] = Vector2(0, 1);
            (*all)[i] = o;
        }
        return all;
    }
    Ref<skrimSprite> PlainSprite(skrimSpriteCollectionData* collection, int32_t id = 0)
    {
        return NewKind<skrimSprite>(collection, id);
    }
    static int32_t ChildCount(OrvelEngine::Component* component)
    {
        return component->get_transform()->get_childCount();
    }
};

TEST_F(AttachAndColliderTest, AttachPointsMakeOneChildPerNameAndHideTheAbsentOnes)
{
    Ref<OrvelEngine::Material> material = NewMaterial();
    Ref<skrimSpriteInfo> both = Quad("both", 1, 1, 1, material.Get()), one = Quad("one", 1, 1, 1, material.Get());
    both->attachPoints = Points({{"a", Vector3(1, 0, 0)}, {"b", Vector3(0, 1, 0)}});
    one->attachPoints = Points({{"a", Vector3(2, 0, 0)}});
    Ref<skrimSpriteCollectionData> kinds = CollectionOf("Points", {both, one});
    Ref<skrimSprite> sprite = PlainSprite(kinds.Get());
    Ref<skrimSpriteAttachPoint> points = AddKind<skrimSpriteAttachPoint>(NativeObject("Holder"));
    points->sprite = sprite;
    points->hideAbsentPoints = true;
    points->OnEnable();
    points->UpdateAttachPoints(sprite.Get());
    ASSERT_EQ(points->pointTransforms->get_Count(), 2);
    Ref<OrvelEngine::Transform> b = points->pointTransforms->get_Item(1);
    EXPECT_TRUE(VectorNear(b->get_localPosition(), Vector3(0, 1, 0)));

    sprite->set_spriteId(1);  // through the sprite's change event
    EXPECT_TRUE(VectorNear(points->pointTransforms->get_Item(0)->get_localPosition(), Vector3(2, 0, 0)));
    EXPECT_FALSE(b->get_gameObject()->get_activeSelf());
    sprite->set_spriteId(0);
    EXPECT_TRUE(b->get_gameObject()->get_activeSelf());
    EXPECT_EQ(points->pointTransforms->get_Count(), 2);
    EXPECT_EQ(ChildCount(points.Get()), 2);
}

TEST_F(AttachAndColliderTest, AMirroredSpriteMirrorsItsPointsAndTheirAngles)
{
    Ref<OrvelEngine::Material> material = NewMaterial();
    Ref<skrimSpriteInfo> record = Quad("fish", 1, 1, 1, material.Get());
    record->attachPoints = Points({{"fin", Vector3(2, 3, 0)}}, 30);
    Ref<skrimSpriteCollectionData> kinds = CollectionOf("Mirror", {record});
    Ref<skrimSprite> sprite = PlainSprite(kinds.Get());
    sprite->set_scale(Vector3(-1, 1, 1));
    Ref<skrimSpriteAttachPoint> points = AddKind<skrimSpriteAttachPoint>(NativeObject("Holder"));
    points->UpdateAttachPoints(sprite.Get());
    Ref<OrvelEngine::Transform> fin = points->pointTransforms->get_Item(0);
    EXPECT_TRUE(VectorNear(fin->get_localPosition(), Vector3(-2, 3, 0)));
    EXPECT_TRUE(VectorNear(fin->get_localScale(), Vector3(-1, 1, 1)));
    EXPECT_NEAR(fin->get_localEulerAngles().z, 330.0f, 1e-3f);  // -30 degrees
}

TEST_F(AttachAndColliderTest, A3DBoxRecordSizesItsBoxFromTheColliderVerticesAndScale)
{
    Ref<OrvelEngine::Material> material = NewMaterial();
    Ref<skrimSpriteInfo> record = Quad("boxed", 1, 1, 1, material.Get());
    record->colliderKind = skrimColliderKind::Box;
    record->colliderVertices = Array<Vector3>::New(2);
    (*record->colliderVertices)[0] = Vector3(0.1f, 0.2f, 0);
    (*record->colliderVertices)[1] = Vector3(0.5f, 0.25f, 0.3f);
    Ref<skrimSpriteCollectionData> kinds = CollectionOf("Boxes", {record});
    Ref<skrimSprite> sprite = PlainSprite(kinds.Get());
    sprite->set_scale(Vector3(2, 2, 1));
    ASSERT_NE(sprite->boxCollider, nullptr);
    EXPECT_TRUE(VectorNear(sprite->boxCollider->get_center(), Vector3(0.2f, 0.4f, 0)));
    EXPECT_TRUE(VectorNear(sprite->boxCollider->get_size(), Vector3(2, 1, 0.6f)));
}

TEST_F(AttachAndColliderTest, ARecordAskingForABoxGetsOneSizedToItsScaledCollider)
{
    Ref<OrvelEngine::Material> material = NewMaterial();
    Ref<skrimSpriteInfo> wall = Quad("wall", 1, 1, 1, material.Get());
    wall->colliderKind = skrimColliderKind::Box;
    wall->colliderVertices = Array<Vector3>::New(2);
    (*wall->colliderVertices)[1] = Vector3(0.5f, 0.5f, 0.5f);
    Ref<skrimSpriteCollectionData> kinds = CollectionOf("Walls", {wall, Quad("open", 1, 1, 1, material.Get())});
    Ref<skrimSprite> sprite = PlainSprite(kinds.Get());
    ASSERT_NE(sprite->boxCollider, nullptr);
    sprite->set_scale(Vector3(3, 1, 1));
    EXPECT_TRUE(VectorNear(sprite->boxCollider->get_size(), Vector3(3, 1, 1)));
    sprite->SetSprite(1);  // a record without a collider leaves the box as it was
    EXPECT_TRUE(VectorNear(sprite->boxCollider->get_size(), Vector3(3, 1, 1)));
}

TEST_F(AttachAndColliderTest, AMeshRecordOnAMirroredSpriteUsesTheBackIndicesAndCentresTheBody)
{
    Ref<OrvelEngine::Material> material = NewMaterial();
    Ref<skrimSpriteInfo> record = Quad("hull", 1, 1, 1, material.Get());
    record->colliderKind = skrimColliderKind::Mesh;
    record->colliderVertices = Array<Vector3>::New(3);
    (*record->colliderVertices)[1] = Vector3(1, 0, 0);
    (*record->colliderVertices)[2] = Vector3(0, 1, 0);
    record->colliderIndicesFront = Array<int32_t>::New(3);
    (*record->colliderIndicesFront)[1] = 1, (*record->colliderIndicesFront)[2] = 2;
    record->colliderIndicesBack = Array<int32_t>::New(3);
    (*record->colliderIndicesBack)[1] = 2, (*record->colliderIndicesBack)[2] = 1;
    Ref<skrimSpriteCollectionData> kinds = CollectionOf("Hulls", {record});
    Orvel::GameObject* native = NativeObject();
    Ref<OrvelEngine::Rigidbody> body = Wrapper(native)->AddComponent<OrvelEngine::Rigidbody>();
    body->set_centerOfMass(Vector3(1, 1, 1));
    Ref<skrimSprite> sprite = AddKind<skrimSprite>(native);
    sprite->scale = Vector3(-1, 1, 1);
    sprite->set_collection(kinds.Get());
    sprite->spriteId = 0;
    sprite->Build();
    ASSERT_NE(sprite->meshCollider, nullptr);
    ASSERT_NE(sprite->colliderMesh, nullptr);
    EXPECT_TRUE(VectorNear((*sprite->colliderPositions)[1], Vector3(-1, 0, 0)));
    EXPECT_EQ(sprite->meshCollider->get_sharedMesh(), sprite->colliderMesh);
    Rigidbody* nativeBody = PPtr<Rigidbody>(body->instanceID);
    ASSERT_NE(nativeBody, nullptr);
    EXPECT_NEAR(nativeBody->GetCenterOfMass().x, 0.0f, 1e-6f);
    EXPECT_NEAR(nativeBody->GetCenterOfMass().y, 0.0f, 1e-6f);
}

TEST_F(AttachAndColliderTest, TwoOutlinesFillTwoOfThreePolygonCollidersAndDisableTheThird)
{
    Ref<OrvelEngine::Material> material = NewMaterial();
    Ref<skrimSpriteInfo> record = Quad("reef", 1, 1, 1, material.Get());
    record->physicsKind = skrimPhysicsKind::Physics2D;
    record->colliderKind = skrimColliderKind::Mesh;
    record->polygonOutlines = Outlines(2);
    Ref<skrimSpriteCollectionData> kinds = CollectionOf("Reefs", {record});
    Orvel::GameObject* native = NativeObject();
    Ref<skrimSprite> sprite = AddKind<skrimSprite>(native);
    Ref<OrvelEngine::GameObject> owner = Wrapper(native);
    for (int i = 0; i < 3; ++i)
        sprite->polygonColliders->Add(owner->AddComponent<OrvelEngine::PolygonCollider2D>());
    sprite->set_collection(kinds.Get());
    sprite->spriteId = 0;
    sprite->Build();
    ASSERT_EQ(sprite->polygonColliders->get_Count(), 3);
    EXPECT_TRUE(sprite->polygonColliders->get_Item(0)->get_enabled());
    EXPECT_TRUE(sprite->polygonColliders->get_Item(1)->get_enabled());
    EXPECT_FALSE(sprite->polygonColliders->get_Item(2)->get_enabled());
}

TEST_F(AttachAndColliderTest, EnsureBoxColliderKindKeepsOnlyTheBoxOfTheRecordsPhysics)
{
    Ref<OrvelEngine::Material> material = NewMaterial();
    Ref<skrimSpriteInfo> record = Quad("plank", 1, 1, 1, material.Get());
    Ref<skrimSpriteCollectionData> kinds = CollectionOf("Planks", {record});
    Ref<skrimSprite> sprite = PlainSprite(kinds.Get());
    Ref<OrvelEngine::GameObject> owner = sprite->get_gameObject();
    sprite->EnsureBoxColliderKind();
    EXPECT_NE(owner->GetComponent<OrvelEngine::BoxCollider>(), nullptr);
    record->physicsKind = skrimPhysicsKind::Physics2D;
    sprite->EnsureBoxColliderKind();
    EXPECT_EQ(owner->GetComponent<OrvelEngine::BoxCollider>(), nullptr);
    EXPECT_NE(owner->GetComponent<OrvelEngine::BoxCollider2D>(), nullptr);
    EXPECT_EQ(sprite->boxCollider2D, owner->GetComponent<OrvelEngine::BoxCollider2D>());
}

TEST_F(AttachAndColliderTest, AContradictorySetupIsReportedWhilePlayingOnly)
{
    Ref<OrvelEngine::Material> material = NewMaterial();
    Ref<skrimSpriteInfo> record = Quad("hull", 1, 1, 1, material.Get());
    record->colliderKind = skrimColliderKind::Mesh;
    Ref<skrimSpriteCollectionData> kinds = CollectionOf("Clash", {record});
    Orvel::GameObject* native = NativeObject("Clashing");
    Wrapper(native)->AddComponent<OrvelEngine::BoxCollider>();
    Ref<skrimSprite> sprite = AddKind<skrimSprite>(native);
    sprite->set_collection(kinds.Get());
    sprite->spriteId = 0;
    sprite->SetupCollider();
    const size_t reported = log.Count("Clashing");
    EXPECT_EQ(reported, OrvelEngine::Application::get_isPlaying() ? 1u : 0u);
    EXPECT_EQ(sprite->meshCollider, nullptr);
}
} // namespace
