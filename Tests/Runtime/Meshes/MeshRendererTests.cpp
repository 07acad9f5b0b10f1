// The mesh renderer's mesh, bounds and non-uniform-scale copy, and the filter that hands it the mesh, on the
// recording device.
#include <vector>

#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Meshes/MeshRenderingTestSupport.h"

using namespace meshrenderingtest;

namespace
{
class MeshRendererTest : public MeshRecordingTest
{
protected:
    // Three submeshes: triangles whose boxes span x in [s, s + 1] for submesh s.
    Mesh* ThreeParts()
    {
        Mesh* mesh = NewMesh();
        std::vector<Vector3f> vertices;
        for (int s = 0; s < 3; ++s)
        {
            vertices.emplace_back(float(s), 0, 0);
            vertices.emplace_back(float(s) + 1, 1, 0);
            vertices.emplace_back(float(s), 1, 1);
        }
        mesh->SetVertices(vertices.data(), 9);
        mesh->SetSubMeshCount(3);
        for (uint32_t s = 0; s < 3; ++s)
        {
            const uint32_t indices[3] = {3 * s, 3 * s + 1, 3 * s + 2};
            mesh->SetTriangles(indices, 3, s);
        }
        return mesh;
    }
    static float FirstX(Mesh& mesh)
    {
        std::vector<Vector3f> vertices(mesh.GetVertexCount());
        mesh.GetVertices(vertices.data());
        float largest = 0;
        for (const Vector3f& v : vertices)
            largest = std::max(largest, v.x);
        return largest;
    }
    static void SetScale(Renderer& renderer, const Vector3f& scale)
    {
        renderer.GetGameObjectPtr()->GetTransform()->SetLocalScale(scale);
    }
};

void ExpectBounds(const AABB& box, const Vector3f& center, const Vector3f& extent)
{
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(box.GetCenter()[i], center[i]) << i;
        EXPECT_FLOAT_EQ(box.GetExtent()[i], extent[i]) << i;
    }
}
} // namespace

TEST_F(MeshRendererTest, WithoutAMeshTheBoundsAreZeroAndNothingDraws)
{
    MeshRenderer* renderer = PlaceMesh("Empty", nullptr, Vector3f(0, 0, 5));
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
    EXPECT_EQ(renderer->GetMeshForRendering(), nullptr);
    renderer->UpdateLocalAABB();
    ExpectBounds(renderer->GetTransformInfo().localAABB, Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    const size_t calls = m_Device.calls.size();
    renderer->Render(0, m_Binding);
    EXPECT_EQ(m_Device.calls.size(), calls);
    EXPECT_EQ(renderer->GetMeshKey(), 0);
    EXPECT_EQ(renderer->GetStaticBatchKey(), 0);
}

TEST_F(MeshRendererTest, TheFilterMeshIsDrawnAndFollowedThroughItsMessages)
{
    Mesh* cube = NewCube(0.5f);
    MeshRenderer* renderer = PlaceMesh("Cube", cube, Vector3f(0, 0, 5));
    EXPECT_EQ(renderer->GetCachedMesh(), cube);
    EXPECT_EQ(renderer->GetMeshKey(), int(cube->GetMeshID()));
    renderer->Render(0, m_Binding);
    ASSERT_EQ(Buffer(*cube).draws.size(), 1u);
    EXPECT_EQ(Buffer(*cube).draws[0].indexCount, 36u);
    ExpectBounds(renderer->GetWorldAABB(), Vector3f(0, 0, 5), Vector3f(0.5f, 0.5f, 0.5f));

    // A change of the mesh's bounds queues the renderer's.
    MakeCube(*cube, 1.0f);
    cube->RecalculateBounds();
    EXPECT_TRUE(renderer->IsBoundsDirty());
    ExpectBounds(renderer->GetWorldAABB(), Vector3f(0, 0, 5), Vector3f(1, 1, 1));

    // A mesh that goes is forgotten.
    DeleteObjectImmediately(cube);
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
    renderer->Render(0, m_Binding);
}

TEST_F(MeshRendererTest, AnotherMeshEndsStaticBatchingAndQueuesTheBounds)
{
    Mesh* combined = ThreeParts();
    MeshRenderer* renderer = PlaceMesh("Part", combined, Vector3f(0, 0, 5));
    renderer->SetSubsetIndex(0, 2);
    EXPECT_TRUE(renderer->IsStaticallyBatched());
    EXPECT_EQ(renderer->GetStaticBatchKey(), combined->GetInstanceID());
    renderer->GetWorldAABB();
    renderer->SetSharedMesh(NewCube(0.5f)->GetInstanceID());
    EXPECT_FALSE(renderer->IsStaticallyBatched());
    EXPECT_TRUE(renderer->IsBoundsDirty());
    EXPECT_EQ(renderer->GetStaticBatchKey(), 0);
}

TEST_F(MeshRendererTest, StaticallyBatchedBoundsComeFromTheSubsetsInUse)
{
    struct Case
    {
        const char* name;
        std::vector<int> subsets;
        Vector3f center, extent;
    };
    const Case cases[] = {
        {"one material", {2}, Vector3f(2.5f, 0.5f, 0.5f), Vector3f(0.5f, 0.5f, 0.5f)},
        {"two materials", {0, 2}, Vector3f(1.5f, 0.5f, 0.5f), Vector3f(1.5f, 0.5f, 0.5f)},
        {"an index past the submeshes is ignored", {1, 7}, Vector3f(1.5f, 0.5f, 0.5f), Vector3f(0.5f, 0.5f, 0.5f)},
        {"none left", {7, 9}, Vector3f(0, 0, 0), Vector3f(0, 0, 0)},
    };
    Mesh* combined = ThreeParts();
    for (const Case& c : cases)
    {
        MeshRenderer* renderer = PlaceMesh(c.name, combined, Vector3f(0, 0, 5));
        renderer->SetMaterialCount(int(c.subsets.size()));
        for (size_t i = 0; i < c.subsets.size(); ++i)
            renderer->SetSubsetIndex(int(i), c.subsets[i]);
        renderer->UpdateLocalAABB();
        SCOPED_TRACE(c.name);
        ExpectBounds(renderer->GetTransformInfo().localAABB, c.center, c.extent);
    }
}

TEST_F(MeshRendererTest, ANonUniformScaleIsDrawnFromACopyRebuiltOnlyWhenItMatters)
{
    Mesh* cube = NewCube(0.5f);
    MeshRenderer* renderer = PlaceMesh("Stretched", cube, Vector3f(0, 0, 5));
    EXPECT_EQ(renderer->GetMeshForRendering(), cube);

    SetScale(*renderer, Vector3f(2, 1, 1));
    Mesh* copy = renderer->GetMeshForRendering();
    ASSERT_NE(copy, cube);
    EXPECT_EQ(copy, renderer->GetScaledMeshCopy());
    EXPECT_EQ(copy->GetHideFlags(), 13u);
    EXPECT_FLOAT_EQ(FirstX(*copy), 1.0f);
    const int32_t copyID = copy->GetInstanceID();

    // Under 0.00001 in every element: the copy stays as it was.
    SetScale(*renderer, Vector3f(2.000001f, 1, 1));
    EXPECT_EQ(renderer->GetMeshForRendering(), copy);
    EXPECT_FLOAT_EQ(FirstX(*copy), 1.0f);
    // More: the same copy is rebuilt.
    SetScale(*renderer, Vector3f(3, 1, 1));
    EXPECT_EQ(renderer->GetMeshForRendering(), copy);
    EXPECT_FLOAT_EQ(FirstX(*copy), 1.5f);
    // The mesh changed: rebuilt at the same scale, and the bounds are queued.
    renderer->GetWorldAABB();
    MakeCube(*cube, 1.0f);
    EXPECT_TRUE(renderer->IsBoundsDirty());
    EXPECT_FLOAT_EQ(FirstX(*renderer->GetMeshForRendering()), 3.0f);

    // Uniform again: the copy goes at the next draw.
    SetScale(*renderer, Vector3f(2, 2, 2));
    EXPECT_NE(Object::FindLoadedObject(copyID), nullptr);
    renderer->Render(0, m_Binding);
    EXPECT_EQ(renderer->GetScaledMeshCopy(), nullptr);
    EXPECT_EQ(Object::FindLoadedObject(copyID), nullptr);
    EXPECT_EQ(Buffer(*cube).draws.size(), 1u);
}

TEST_F(MeshRendererTest, DeactivationAndStaticBatchingFreeTheCopy)
{
    MeshRenderer* renderer = PlaceMesh("Stretched", NewCube(0.5f), Vector3f(0, 0, 5));
    SetScale(*renderer, Vector3f(1, 3, 1));
    ASSERT_NE(renderer->GetMeshForRendering(), renderer->GetCachedMesh());
    renderer->GetGameObjectPtr()->SetActive(false);
    EXPECT_EQ(renderer->GetScaledMeshCopy(), nullptr);
    renderer->GetGameObjectPtr()->SetActive(true);
    SetScale(*renderer, Vector3f(1, 4, 1));
    ASSERT_NE(renderer->GetMeshForRendering(), renderer->GetCachedMesh());
    renderer->SetSubsetIndex(0, 0);
    EXPECT_EQ(renderer->GetScaledMeshCopy(), nullptr);
    EXPECT_EQ(renderer->GetMeshForRendering(), renderer->GetCachedMesh());
}

TEST_F(MeshRendererTest, FilterHandsItsMeshToARendererAddedLaterAndNoneForZeroOrAMissingMesh)
{
    Mesh* cube = NewCube(0.5f);
    Orvel::GameObject* gameObject = NewObject("Later");
    auto* filter = static_cast<MeshFilter*>(Add(*gameObject, MeshFilter::kClassID));
    filter->SetSharedMeshObject(cube);
    auto* renderer = static_cast<MeshRenderer*>(Add(*gameObject, MeshRenderer::kClassID));
    EXPECT_EQ(renderer->GetSharedMeshID(), cube->GetInstanceID());
    EXPECT_EQ(renderer->GetCachedMesh(), cube);

    filter->SetSharedMesh(0);
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
    // A stored reference to a mesh that is not there resolves to none.
    filter->SetSharedMesh(987654321);
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
    renderer->Render(0, m_Binding);
    AABB bounds;
    EXPECT_TRUE(CalculateWorldAABB(*gameObject, bounds)); // the renderer's zero bounds
}

TEST_F(MeshRendererTest, FilterSetterReachesTheRendererEvenWithTheIdItHolds)
{
    Mesh* first = NewCube(0.5f);
    const int32_t id = first->GetInstanceID();
    MeshRenderer* renderer = PlaceMesh("Same id", first, Vector3f(0, 0, 5));
    DeleteObjectImmediately(first);
    ASSERT_EQ(renderer->GetCachedMesh(), nullptr);
    // A new mesh under the same id: pushing skips the renderer (same id), setting does not.
    auto* second = static_cast<Mesh*>(Object::CreateObjectByClassID(Mesh::kClassID, id, kMemGeometry,
                                                                    kCreateObjectDefault));
    Keep(second);
    MeshFilter* filter = FilterOf(*renderer);
    filter->PushMesh();
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
    filter->SetSharedMesh(id);
    EXPECT_EQ(renderer->GetCachedMesh(), second);
}

TEST_F(MeshRendererTest, FilterOwnMeshIsCopiedOnceOrMadeEmptyAndNamedAfterTheFilter)
{
    Mesh* cube = NewCube(0.5f);
    cube->SetName("Cube");
    MeshRenderer* renderer = PlaceMesh("Owner", cube, Vector3f(0, 0, 5));
    MeshFilter* filter = FilterOf(*renderer);
    Mesh* own = filter->GetOwnMesh();
    ASSERT_NE(own, cube);
    Keep(own);
    EXPECT_STREQ(own->GetName(), "Cube Instance");
    EXPECT_EQ(filter->GetSharedMesh(), own->GetInstanceID());
    EXPECT_EQ(renderer->GetCachedMesh(), own);
    EXPECT_EQ(filter->GetOwnMesh(), own);

    MeshRenderer* other = PlaceMesh("Bare", nullptr, Vector3f(0, 0, 5));
    Mesh* made = FilterOf(*other)->GetOwnMesh();
    ASSERT_NE(made, nullptr);
    Keep(made);
    EXPECT_STREQ(made->GetName(), "Bare");
    EXPECT_EQ(other->GetCachedMesh(), made);
}

TEST_F(MeshRendererTest, FilterStoresItsMeshReferenceUnderItsNameAndTheOldOne)
{
    Mesh* cube = NewCube(0.5f);
    MeshRenderer* renderer = PlaceMesh("Stored", cube, Vector3f(0, 0, 5));
    MeshFilter* filter = FilterOf(*renderer);
    TypeTree tree;
    BuildTypeTree(*filter, tree, 0);
    const TypeTree* field = tree.FindChild("m_Mesh");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->m_Type, "PPtr<Mesh>");
    EXPECT_EQ(field->m_MetaFlag & 0x800u, 0x800u);
    const OldFieldNames* old = GetFieldRenames("MeshFilter", "m_Mesh");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->count("m_LodMesh"), 1u);

    std::vector<uint8_t> bytes;
    WriteObjectToMemory(*filter, bytes, 0);
    filter->SetSharedMesh(0);
    ReadObjectFromMemory(*filter, bytes, 0);
    EXPECT_EQ(filter->GetSharedMesh(), cube->GetInstanceID());
}

TEST_F(MeshRendererTest, WorldBoundsOfAFilterWithoutAnActiveRendererComeFromTheMesh)
{
    Mesh* cube = NewCube(0.5f);
    MeshRenderer* renderer = PlaceMesh("Filtered", cube, Vector3f(1, 2, 3));
    Orvel::GameObject& gameObject = *renderer->GetGameObjectPtr();
    gameObject.SetActive(false);
    AABB bounds;
    ASSERT_TRUE(CalculateWorldAABB(gameObject, bounds));
    ExpectBounds(bounds, Vector3f(1, 2, 3), Vector3f(0.5f, 0.5f, 0.5f));
    ASSERT_TRUE(CalculateLocalAABB(gameObject, bounds));
    ExpectBounds(bounds, Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
}
