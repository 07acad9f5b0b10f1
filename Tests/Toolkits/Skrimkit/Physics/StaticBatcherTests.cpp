// The static sprite batcher: stored data of older layouts upgraded once, entries sorted by render queue with
// their parents kept, one sub-mesh per material run, and the combined 3D or 2D collider.
#include <vector>

#include "Runtime/Rendering/Renderer.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/Renderer.h"
#include "Tests/Toolkits/Skrimkit/SpriteKindTestSupport.h"
#include "Toolkits/Skrimkit/Batching/skrimStaticSpriteBatcher.h"

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Material;
using OrvelEngine::Matrix4x4;
using OrvelEngine::Quaternion;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Skrimkit::skrimBatchEntry;
using Skrimkit::skrimBatchEntryKind;
using Skrimkit::skrimBatcherFlags;
using Skrimkit::skrimColliderKind;
using Skrimkit::skrimPhysicsKind;
using Skrimkit::skrimSpriteCollectionData;
using Skrimkit::skrimSpriteInfo;
using Skrimkit::skrimStaticSpriteBatcher;
using skrimtest::VectorNear;

class StaticBatcherTest : public skrimtest::SpriteKindTest
{
public:
    Ref<skrimStaticSpriteBatcher> NewBatcher(std::initializer_list<Ref<skrimBatchEntry>> items, int32_t format = 3)
    {
        Ref<skrimStaticSpriteBatcher> batcher = AddKind<skrimStaticSpriteBatcher>(NativeObject("Batch"));
        batcher->entries = Array<skrimBatchEntry>::New(int32_t(items.size()));
        int32_t i = 0;
        for (const Ref<skrimBatchEntry>& e : items)
            (*batcher->entries)[i++] = e;
        batcher->formatVersion = format;
        return batcher;
    }
    static Ref<skrimBatchEntry> Entry(skrimSpriteCollectionData* collection, int32_t spriteId, Vector3 at = Vector3(0, 0, 0))
    {
        Ref<skrimBatchEntry> e = managed::New<skrimBatchEntry>();
        e->collection = Ref<skrimSpriteCollectionData>(collection);
        e->spriteId = spriteId;
        e->localPosition = at;
        return e;
    }
    static int32_t Count(Ref<OrvelEngine::GameObject> owner, System::Type* type)
    {
        Ref<Array<OrvelEngine::Component>> found = owner->GetComponents(type);
        return found != nullptr ? found->get_Length() : 0;
    }
    // The instance IDs of the renderer's materials.
    static std::vector<int32_t> Materials(skrimStaticSpriteBatcher* batcher)
    {
        Ref<OrvelEngine::Component> component = batcher->get_renderer();
        Renderer* native = PPtr<Renderer>(component->instanceID);
        std::vector<int32_t> ids;
        for (int i = 0; native != nullptr && i < native->GetMaterialCount(); ++i)
            ids.push_back(native->GetMaterial(i).GetInstanceID());
        return ids;
    }
};

TEST_F(StaticBatcherTest, OldDataIsUpgradedOnceWithEmptyEntriesAndLocalMatrices)
{
    Ref<Material> material = NewMaterial();
    Ref<skrimSpriteCollectionData> legacy = CollectionOf("Legacy", {Quad("a", 1, 1, 1, material.Get())});
    Ref<skrimBatchEntry> drawn = Entry(nullptr, 0, Vector3(2, 3, 0));
    drawn->parentIndex = 1;
    Ref<skrimBatchEntry> hole = Entry(nullptr, -1, Vector3(5, 0, 0));
    Ref<skrimStaticSpriteBatcher> batcher = NewBatcher({drawn, hole}, 1);
    batcher->legacyCollection = legacy;
    batcher->batchScale = Vector3(0, 0, 0);
    EXPECT_TRUE(batcher->UpgradeData());
    EXPECT_EQ(batcher->formatVersion, 3);
    EXPECT_EQ(hole->kind, skrimBatchEntryKind::Empty);
    EXPECT_EQ(drawn->kind, skrimBatchEntryKind::Sprite);
    EXPECT_EQ(drawn->collection, legacy);
    EXPECT_EQ(drawn->parentIndex, -1);
    EXPECT_EQ(batcher->legacyCollection, nullptr);
    EXPECT_TRUE(VectorNear(drawn->toBatch.MultiplyPoint3x4(Vector3(0, 0, 0)), Vector3(2, 3, 0)));
    EXPECT_TRUE(VectorNear(batcher->batchScale, Vector3(1, 1, 1)));
    EXPECT_FALSE(batcher->UpgradeData());

    Ref<skrimStaticSpriteBatcher> current = NewBatcher({Entry(legacy.Get(), 0)});
    current->batchScale = Vector3(0, 0, 0);
    EXPECT_FALSE(current->UpgradeData());
    EXPECT_TRUE(VectorNear(current->batchScale, Vector3(0, 0, 0)));
}

TEST_F(StaticBatcherTest, EntriesSortByQueueAndChildrenFollowTheirParents)
{
    Ref<Material> transparent = NewMaterial(3000), opaque = NewMaterial(2000);
    Ref<skrimSpriteCollectionData> kinds = CollectionOf(
        "Queues", {Quad("a", 1, 1, 1, transparent.Get()), Quad("b", 1, 1, 1, nullptr), Quad("c", 1, 1, 1, opaque.Get())});
    Ref<skrimBatchEntry> a = Entry(kinds.Get(), 0), b = Entry(kinds.Get(), 1), c = Entry(kinds.Get(), 2);
    Ref<skrimBatchEntry> e = Entry(kinds.Get(), 0);
    e->kind = skrimBatchEntryKind::Empty;
    Ref<skrimBatchEntry> child = Entry(kinds.Get(), 2);
    child->parentIndex = 0;  // a
    Ref<skrimStaticSpriteBatcher> batcher = NewBatcher({a, b, c, e, child});
    batcher->SortEntries();
    const Ref<skrimBatchEntry> expected[] = {b, c, child, a, e};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ((*batcher->entries)[i], expected[i]) << i;
    EXPECT_EQ(child->parentIndex, 3);

    // The four: B, C, A, E, A's child naming index 2.
    Ref<skrimBatchEntry> a2 = Entry(kinds.Get(), 0), b2 = Entry(kinds.Get(), 1), c2 = Entry(kinds.Get(), 2);
    Ref<skrimBatchEntry> e2 = Entry(kinds.Get(), 0);
    e2->kind = skrimBatchEntryKind::Empty;
    e2->parentIndex = 0;
    Ref<skrimStaticSpriteBatcher> four = NewBatcher({a2, b2, c2, e2});
    four->SortEntries();
    EXPECT_EQ((*four->entries)[0], b2);
    EXPECT_EQ((*four->entries)[2], a2);
    EXPECT_EQ(e2->parentIndex, 2);
}

TEST_F(StaticBatcherTest, EachRunOfOneMaterialIsOneSubMesh)
{
    Ref<Material> x = NewMaterial(), y = NewMaterial();
    Ref<skrimSpriteCollectionData> kinds = CollectionOf("Runs", {Quad("x", 1, 1, 1, x.Get()), Quad("y", 1, 1, 1, y.Get())});
    // Stored before the format that keeps the matrices: the upgrade makes them from the places.
    Ref<skrimStaticSpriteBatcher> batcher = NewBatcher(
        {Entry(kinds.Get(), 0), Entry(kinds.Get(), 1, Vector3(2, 0, 0)), Entry(kinds.Get(), 0, Vector3(4, 0, 5))}, 2);
    batcher->batchFlags = int32_t(skrimBatcherFlags::FlattenDepth);
    batcher->Build();
    const std::vector<int32_t> materials = Materials(batcher.Get());
    EXPECT_EQ(materials, (std::vector<int32_t>{x->instanceID, y->instanceID, x->instanceID}));
    EXPECT_EQ(batcher->batchMesh->get_vertexCount(), 12);
    EXPECT_NEAR(batcher->batchMesh->get_bounds().get_size().z, 0.0f, 1e-6f);  // flattened
    EXPECT_NEAR(batcher->batchMesh->get_bounds().get_max().x, 4.5f, 1e-5f);
}

TEST_F(StaticBatcherTest, ABatchBeyondSixteenBitIndicesLogsOneErrorAndBuildsNothing)
{
    Ref<Material> material = NewMaterial();
    Ref<skrimSpriteCollectionData> kinds = CollectionOf("Huge", {Quad("tile", 1, 1, 1, material.Get())});
    Ref<skrimBatchEntry> tiled = Entry(kinds.Get(), 0);
    tiled->kind = skrimBatchEntryKind::TiledSprite;
    tiled->dimensions = Vector2(120, 120);  // 14,400 tiles: 57,600 vertices
    Ref<skrimBatchEntry> more = Entry(kinds.Get(), 0);
    more->kind = skrimBatchEntryKind::TiledSprite;
    more->dimensions = Vector2(60, 60);
    Ref<skrimStaticSpriteBatcher> batcher = NewBatcher({tiled, more});
    batcher->batchFlags = 0;
    batcher->Build();
    EXPECT_EQ(log.Count("needs more than 65535 vertices"), 1u);
    EXPECT_EQ(batcher->batchMesh->get_vertexCount(), 0);
}

TEST_F(StaticBatcherTest, TwoDimensionalSpritesTakeEdgeCollidersInsteadOfTheMeshCollider)
{
    Ref<Material> material = NewMaterial();
    Ref<skrimSpriteInfo> boxed = Quad("boxed", 1, 1, 1, material.Get());
    boxed->colliderKind = skrimColliderKind::Box;
    boxed->colliderVertices = Array<Vector3>::New(2);
    (*boxed->colliderVertices)[1] = Vector3(0.5f, 0.5f, 0.5f);
    Ref<skrimSpriteInfo> outlined = Quad("outlined", 1, 1, 1, material.Get());
    outlined->physicsKind = skrimPhysicsKind::Physics2D;
    outlined->colliderKind = skrimColliderKind::Mesh;
    auto outline = [](std::initializer_list<Vector2> points) {
        Ref<Skrimkit::skrimColliderOutline> o = managed::New<Skrimkit::skrimColliderOutline>();
        o->points = Array<Vector2>::New(int32_t(points.size()));
        int32_t k = 0;
        for (Vector2 p : points)
            (*o->points)[k++] = p;
        return o;
    };
    outlined->edgeOutlines = Array<Skrimkit::skrimColliderOutline>::New(2);
    (*outlined->edgeOutlines)[0] = outline({{0, 0}, {1, 0}});
    (*outlined->edgeOutlines)[1] = outline({{0, 1}, {1, 1}});
    outlined->polygonOutlines = Array<Skrimkit::skrimColliderOutline>::New(1);
    (*outlined->polygonOutlines)[0] = outline({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    Ref<skrimSpriteCollectionData> kinds = CollectionOf("Physics", {boxed, outlined});

    Ref<skrimStaticSpriteBatcher> solid = NewBatcher({Entry(kinds.Get(), 0)});
    solid->Build();
    Ref<OrvelEngine::GameObject> solidOwner = solid->get_gameObject();
    EXPECT_EQ(Count(solidOwner, managed::TypeOfClass<OrvelEngine::MeshCollider>()), 1);
    ASSERT_NE(solid->colliderMesh, nullptr);
    EXPECT_EQ(solid->colliderMesh->get_vertexCount(), 8);

    Ref<skrimStaticSpriteBatcher> flat = NewBatcher({Entry(kinds.Get(), 0), Entry(kinds.Get(), 1)});
    flat->Build();
    Ref<OrvelEngine::GameObject> owner = flat->get_gameObject();
    EXPECT_EQ(Count(owner, managed::TypeOfClass<OrvelEngine::MeshCollider>()), 0);
    EXPECT_EQ(Count(owner, managed::TypeOfClass<OrvelEngine::EdgeCollider2D>()), 4);  // the box, two edges, the loop
    EXPECT_EQ(flat->colliderMesh, nullptr);

    flat->SetFlag(int32_t(skrimBatcherFlags::GenerateCollider), false);
    EXPECT_EQ(Count(owner, managed::TypeOfClass<OrvelEngine::EdgeCollider2D>()), 0);
}

TEST_F(StaticBatcherTest, AnObjectWhoseFirstColliderIsItsOwnKeepsItsColliders)
{
    Ref<Material> material = NewMaterial();
    Ref<skrimSpriteInfo> boxed = Quad("boxed", 1, 1, 1, material.Get());
    boxed->colliderKind = skrimColliderKind::Box;
    boxed->colliderVertices = Array<Vector3>::New(2);
    Ref<skrimSpriteCollectionData> kinds = CollectionOf("Own", {boxed});
    Ref<skrimStaticSpriteBatcher> batcher = NewBatcher({Entry(kinds.Get(), 0)});
    Ref<OrvelEngine::GameObject> owner = batcher->get_gameObject();
    Ref<OrvelEngine::BoxCollider> own = owner->AddComponent<OrvelEngine::BoxCollider>();
    Ref<OrvelEngine::MeshCollider> mesh = owner->AddComponent<OrvelEngine::MeshCollider>();
    batcher->Build();
    EXPECT_TRUE(OrvelEngine::Object::op_Implicit(own.Get()));
    EXPECT_TRUE(OrvelEngine::Object::op_Implicit(mesh.Get()));
    EXPECT_EQ(batcher->colliderMesh, nullptr);  // no collider mesh was made for it
    EXPECT_FALSE(batcher->UsesCollection(kinds.Get()));
}
} // namespace
