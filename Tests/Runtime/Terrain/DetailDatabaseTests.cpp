// The detail layers' geometry: the dither that thins counts by density, the seeded placement that makes a patch
// the same bytes however often and in whatever order it is built, the quad and mesh prototypes, the billboard
// tangents and grown bounds, and the stored layouts that are refused.
#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/RuntimeTextures.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/Terrain/TerrainTestSupport.h"

using namespace terraintest;

namespace
{
int16_t DetailSlope(int x, int z) { return static_cast<int16_t>(x * 300 + z * 100); }

Texture2D* SolidDetailTexture(int side, uint8_t alpha)
{
    Texture2D* texture = CreateRuntimeTexture2D(4, kMemTexture);
    texture->Resize(side, side, kTexFormatRGBA32, false);
    uint8_t* pixels = texture->GetImageDataOf(0, 0);
    for (int i = 0; i < side * side; ++i)
    {
        pixels[i * 4 + 0] = 40;
        pixels[i * 4 + 1] = 200;
        pixels[i * 4 + 2] = 60;
        pixels[i * 4 + 3] = alpha;
    }
    return texture;
}

class DetailDatabaseTest : public TerrainTest
{
protected:
    // One patch of S x S samples, every sample holding count of layer 0 (a textured quad), over a sloped
    // 64 x 20 x 64 terrain.
    TerrainData* OnePatchTerrain(int samples, uint8_t count, int mode)
    {
        TerrainData* data = NewTerrain("Meadow");
        FillHeights(data->GetHeightmap(), 0, Vector3f(4, 20, 4), &DetailSlope);
        DetailDatabase& details = data->GetDetailDatabase();
        details.m_PatchCount = 1;
        details.m_PatchSamples = samples;
        details.m_Patches.resize(1);
        details.m_Patches[0].layerIndices = {0};
        details.m_Patches[0].numberOfObjects.assign(size_t(samples) * size_t(samples), count);
        DetailPrototype grass;
        grass.prototypeTexture.SetInstanceID(SolidDetailTexture(8, 255)->GetInstanceID());
        grass.renderMode = mode;
        details.m_DetailPrototypes = {grass};
        details.RefreshPrototypes();
        return data;
    }

    // A game object with a mesh filter and a renderer of one material, the mesh a triangle with positions and
    // (when asked) a first uv channel only.
    Orvel::GameObject* MeshPrefab(bool withUV)
    {
        Orvel::GameObject* prefab = NewUser("Flower");
        Mesh* mesh =
            static_cast<Mesh*>(Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        mesh->Reset();
        const Vector3f vertices[3] = {Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 0, 0)};
        mesh->SetVertices(vertices, 3);
        if (withUV)
        {
            const Vector2f uv[3] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 0)};
            mesh->SetUV(0, uv, 3);
        }
        const uint32_t triangle[3] = {0, 1, 2};
        mesh->SetTriangles(triangle, 3, 0);
        MeshFilter* filter = static_cast<MeshFilter*>(
            Object::CreateObjectByClassID(MeshFilter::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        filter->Reset();
        prefab->AttachComponent(*filter);
        filter->SetSharedMesh(mesh->GetInstanceID());
        MeshRenderer* renderer = static_cast<MeshRenderer*>(
            Object::CreateObjectByClassID(MeshRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        renderer->Reset();
        prefab->AttachComponent(*renderer);
        renderer->SetMaterial(PPtr<Orvel::Material>(Orvel::Material::CreateMaterial(nullptr, 0)), 0);
        return prefab;
    }
};

std::vector<uint8_t> MeshBytes(Mesh& mesh)
{
    std::vector<Vector3f> positions(mesh.GetVertexCount());
    mesh.GetVertices(positions.data());
    std::vector<Vector2f> uv(mesh.GetVertexCount()), uv1(mesh.GetVertexCount());
    mesh.GetUV(0, uv.data());
    mesh.GetUV(1, uv1.data());
    std::vector<uint32_t> triangles;
    mesh.GetTriangles(triangles);
    std::vector<uint8_t> bytes;
    auto append = [&bytes](const void* data, size_t size) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    };
    append(positions.data(), positions.size() * sizeof(Vector3f));
    append(uv.data(), uv.size() * sizeof(Vector2f));
    append(uv1.data(), uv1.size() * sizeof(Vector2f));
    append(triangles.data(), triangles.size() * sizeof(uint32_t));
    uint32_t stride = 0;
    if (const ColorRGBA32* colors = mesh.GetVertexData().GetChannelDataColor(kShaderChannelColor, stride))
        for (uint32_t i = 0; i < mesh.GetVertexCount(); ++i)
            append(reinterpret_cast<const uint8_t*>(colors) + size_t(i) * stride, 4);
    return bytes;
}
} // namespace

TEST(DetailPlacement, DitherKeepsWholeCountsAndThinsHalvesEvenly)
{
    int kept = 0;
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 8; ++z)
        {
            EXPECT_EQ(DetailInstanceCount(3, 1.0f, x, z), 3);
            EXPECT_EQ(DetailInstanceCount(3, 0.0f, x, z), 0);
            EXPECT_EQ(DetailInstanceCount(255, 1.0f, x + 8, z + 16), 255);
            kept += DetailInstanceCount(1, 0.5f, x, z);
        }
    EXPECT_EQ(kept, 32);
    // The samples kept at half density are those whose matrix entry is 33 or more.
    EXPECT_EQ(DetailInstanceCount(1, 0.5f, 0, 0), 0); // D 1
    EXPECT_EQ(DetailInstanceCount(1, 0.5f, 0, 1), 1); // D 49
    EXPECT_EQ(DetailInstanceCount(1, 0.5f, 1, 0), 1); // D 33
    EXPECT_EQ(DetailInstanceCount(1, 0.5f, 1, 1), 0); // D 17

    DetailPlacementRandom fresh, seeded;
    seeded.Seed(0);
    EXPECT_EQ(fresh.x, seeded.x);
    EXPECT_EQ(fresh.w, seeded.w);
    EXPECT_EQ(seeded.z, 1812433254u);
    EXPECT_EQ(seeded.w, 1900727103u);
    for (int i = 0; i < 100; ++i)
    {
        const float draw = seeded.Draw();
        EXPECT_GE(draw, 0.0f);
        EXPECT_LT(draw, 1.0f);
    }
}

TEST_F(DetailDatabaseTest, BillboardPatchIsTheSameBytesEachTimeWithTangentsAndGrownBounds)
{
    TerrainData* data = OnePatchTerrain(8, 1, kDetailBillboardWaving);
    DetailDatabase& details = data->GetDetailDatabase();
    ASSERT_EQ(details.GetPrototypeGeometry()[0].vertices.size(), 4u);
    Mesh* first = details.BuildPatchMesh(0, 0, kDetailBillboardWaving, 64, 64, 1.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetVertexCount(), 64u * 4u);
    EXPECT_EQ(first->GetHideFlags(), 13u);
    EXPECT_NE(first->GetAvailableChannels() & (1u << kShaderChannelTangent), 0u);
    // Every vertex sits on its base point: the bounds reach past the positions by the billboard's size.
    std::vector<Vector3f> positions(first->GetVertexCount());
    first->GetVertices(positions.data());
    float top = -1e9f;
    for (const Vector3f& p : positions)
    {
        top = std::max(top, p.y);
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 64.0f);
        EXPECT_NEAR(p.y, data->GetHeightmap().InterpolateHeight(p.x / 64, p.z / 64), 1e-3f);
    }
    const AABB& bounds = first->GetBounds();
    EXPECT_GT(bounds.GetCenter().y + bounds.GetExtent().y, top + 0.9f);
    // The quad's bottom corners fade out, its top corners keep the instance colour's alpha.
    uint32_t stride = 0;
    const ColorRGBA32* colors = first->GetVertexData().GetChannelDataColor(kShaderChannelColor, stride);
    ASSERT_NE(colors, nullptr);
    auto colorAt = [&](int i) { return *reinterpret_cast<const ColorRGBA32*>(reinterpret_cast<const uint8_t*>(colors) + size_t(i) * stride); };
    EXPECT_EQ(colorAt(0).a, 0);
    EXPECT_EQ(colorAt(3).a, 0);
    EXPECT_EQ(colorAt(1).a, 255);

    // Built again, or after another patch of the same data, the bytes are the same.
    Mesh* other = details.BuildPatchMesh(0, 0, kDetailBillboardWaving, 64, 64, 0.5f);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetVertexCount(), 32u * 4u);
    Mesh* second = details.BuildPatchMesh(0, 0, kDetailBillboardWaving, 64, 64, 1.0f);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(MeshBytes(*first), MeshBytes(*second));
    // The other modes have nothing in this patch.
    EXPECT_EQ(details.BuildPatchMesh(0, 0, kDetailVertexlit, 64, 64, 1.0f), nullptr);
    EXPECT_EQ(details.BuildPatchMesh(0, 0, kDetailWaving, 64, 64, 1.0f), nullptr);
    EXPECT_EQ(details.BuildPatchMesh(0, 0, kDetailBillboardWaving, 64, 64, 0.0f), nullptr);
    for (Mesh* mesh : {first, other, second})
        DeleteObjectImmediately(mesh);
}

TEST_F(DetailDatabaseTest, StandingMeshesAreTurnedAndSizedWithoutTangentsAndTheBudgetCapsAPatch)
{
    // 64 x 64 samples of 255 quads: far past 50,000 vertices, so the patch takes whole quads up to the budget.
    TerrainData* data = OnePatchTerrain(64, 255, kDetailVertexlit);
    DetailDatabase& details = data->GetDetailDatabase();
    int vertices = 0, indices = 0;
    details.CountPatchGeometry(details.m_Patches[0], kDetailVertexlit, 1.0f, vertices, indices);
    EXPECT_EQ(vertices, 50000);
    EXPECT_EQ(indices, 75000);
    Mesh* mesh = details.BuildPatchMesh(0, 0, kDetailVertexlit, 64, 64, 1.0f);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 50000u);
    EXPECT_EQ(mesh->GetAvailableChannels() & (1u << kShaderChannelTangent), 0u);
    std::vector<uint32_t> triangles;
    mesh->GetTriangles(triangles);
    ASSERT_EQ(triangles.size(), 75000u);
    for (uint32_t index : triangles)
        ASSERT_LT(index, 50000u);
    DeleteObjectImmediately(mesh);
}

TEST_F(DetailDatabaseTest, PrototypesThatCannotBeBuiltPlaceNothingAndTakeANullSlot)
{
    TerrainData* data = OnePatchTerrain(8, 1, kDetailWaving);
    DetailDatabase& details = data->GetDetailDatabase();
    // A mesh prototype whose renderer has two materials, and a quad prototype without a texture.
    Orvel::GameObject* prefab = MeshPrefab(true);
    prefab->QueryComponent<MeshRenderer>()->SetMaterialCount(2);
    DetailPrototype twoMaterials;
    twoMaterials.usePrototypeMesh = 1;
    twoMaterials.prototype.SetInstanceID(prefab->GetInstanceID());
    twoMaterials.renderMode = kDetailWaving;
    DetailPrototype noTexture;
    noTexture.renderMode = kDetailWaving;
    details.m_DetailPrototypes.push_back(twoMaterials);
    details.m_DetailPrototypes.push_back(noTexture);
    details.m_Patches[0].layerIndices = {1, 2};
    std::vector<Texture2D*> textures;
    details.BuildPrototypeGeometry(textures);
    ASSERT_EQ(textures.size(), 3u);
    EXPECT_NE(textures[0], nullptr);
    EXPECT_EQ(textures[1], nullptr);
    EXPECT_EQ(textures[2], nullptr);
    EXPECT_TRUE(details.GetPrototypeGeometry()[1].vertices.empty());
    EXPECT_TRUE(details.GetPrototypeGeometry()[2].vertices.empty());
    EXPECT_EQ(details.BuildPatchMesh(0, 0, kDetailWaving, 64, 64, 1.0f), nullptr);
}

TEST_F(DetailDatabaseTest, BrokenStoredLayoutsAreEmptyPatchesLoggedOnce)
{
    struct Case
    {
        const char* what;
        int patchCount;
        size_t patches;
        size_t counts;
        uint8_t layer;
        const char* message;
    };
    const Case cases[] = {
        {"patches other than P x P", 2, 3, 64, 0, "Detail patches do not match the patch count"},
        {"a patch count of 2^30 and no patches", 1 << 30, 0, 64, 0, "Detail patches do not match the patch count"},
        {"counts shorter than the layers", 1, 1, 63, 0, "A detail patch holds fewer counts than its layers need"},
        {"a layer past the prototypes", 1, 1, 64, 7, "A detail layer names a prototype the terrain does not have"},
    };
    for (const Case& c : cases)
    {
        messages.clear();
        TerrainData* data = OnePatchTerrain(8, 1, kDetailWaving);
        DetailDatabase& details = data->GetDetailDatabase();
        details.m_PatchCount = c.patchCount;
        details.m_Patches.resize(c.patches);
        for (DetailPatch& patch : details.m_Patches)
        {
            patch.layerIndices = {c.layer};
            patch.numberOfObjects.assign(c.counts, 1);
        }
        EXPECT_EQ(details.BuildPatchMesh(0, 0, kDetailWaving, 64, 64, 1.0f), nullptr) << c.what;
        EXPECT_EQ(details.BuildPatchMesh(0, 0, kDetailWaving, 64, 64, 1.0f), nullptr) << c.what;
        EXPECT_EQ(CountLogged(c.message), 1) << c.what;
        // A walk over the patches visits none of a broken layout.
        EXPECT_EQ(details.GetUsablePatchCount(), size_t(c.patchCount) * size_t(c.patchCount) == c.patches ? c.patchCount : 0)
            << c.what;
    }
}

TEST_F(DetailDatabaseTest, MeshPrototypesTakeWhiteAndUpWhereTheirMeshHasNoColoursOrNormals)
{
    TerrainData* data = OnePatchTerrain(8, 1, kDetailVertexlit);
    DetailDatabase& details = data->GetDetailDatabase();
    for (bool withUV : {true, false})
    {
        DetailPrototype flower;
        flower.usePrototypeMesh = 1;
        flower.prototype.SetInstanceID(MeshPrefab(withUV)->GetInstanceID());
        flower.renderMode = kDetailVertexlit;
        details.m_DetailPrototypes = {flower};
        std::vector<Texture2D*> textures;
        details.BuildPrototypeGeometry(textures);
        const DetailPrototypeGeometry& geometry = details.GetPrototypeGeometry()[0];
        EXPECT_EQ(textures[0], nullptr); // the material has no "_MainTex"
        if (!withUV)
        {
            EXPECT_TRUE(geometry.vertices.empty());
            EXPECT_EQ(details.BuildPatchMesh(0, 0, kDetailVertexlit, 64, 64, 1.0f), nullptr);
            continue;
        }
        ASSERT_EQ(geometry.vertices.size(), 3u);
        ASSERT_EQ(geometry.colors.size(), 3u);
        uint8_t white[4];
        std::memcpy(white, &geometry.colors[1], 4);
        EXPECT_EQ(white[0], 255);
        EXPECT_EQ(white[3], 255);
        ASSERT_EQ(geometry.normals.size(), 3u);
        EXPECT_EQ(geometry.normals[2].y, 1.0f);
        EXPECT_EQ(geometry.triangles, (std::vector<uint16_t>{0, 1, 2}));
        Mesh* mesh = details.BuildPatchMesh(0, 0, kDetailVertexlit, 64, 64, 1.0f);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->GetVertexCount(), 64u * 3u);
        DeleteObjectImmediately(mesh);
    }
}

namespace
{
Texture2D* ColouredDetailTexture(int side, uint8_t red)
{
    Texture2D* texture = SolidDetailTexture(side, 255);
    uint8_t* pixels = texture->GetImageDataOf(0, 0);
    for (int i = 0; i < side * side; ++i)
        pixels[i * 4] = red;
    return texture;
}
} // namespace

// The loading thread packs the saved preload list into an atlas nobody can find yet and does not upload it; the
// main thread's after-load registers it, clamps it, uploads it and maps the prototypes' uvs into it, as a pack on
// the main thread would. A list that does not resolve to textures, or is shorter than the prototypes, leaves the
// packing to the main thread.
TEST_F(DetailDatabaseTest, ThePreloadListIsPackedOnTheLoadingThreadAndAdoptedOnTheMainThread)
{
    Texture2D* red = ColouredDetailTexture(8, 220);
    Texture2D* dark = ColouredDetailTexture(16, 20);
    Orvel::GameObject* notATexture = NewUser("Not A Texture");
    auto terrainWith = [&](const std::vector<int32_t>& preload) {
        TerrainData* data = OnePatchTerrain(8, 1, kDetailWaving);
        DetailDatabase& details = data->GetDetailDatabase();
        DetailPrototype second = details.m_DetailPrototypes[0];
        details.m_DetailPrototypes[0].prototypeTexture.SetInstanceID(red->GetInstanceID());
        second.prototypeTexture.SetInstanceID(dark->GetInstanceID());
        details.m_DetailPrototypes.push_back(second);
        details.m_PreloadTextureAtlasData.resize(preload.size());
        for (size_t i = 0; i < preload.size(); ++i)
            details.m_PreloadTextureAtlasData[i].SetInstanceID(preload[i]);
        return data;
    };

    // The reference: no preload list, packed on the main thread.
    TerrainData* plain = terrainWith({});
    plain->FinishLoadThreaded();
    EXPECT_EQ(plain->GetDetailDatabase().GetPreloadedAtlas(), nullptr);
    plain->FinishLoad(kTerrainLoadedOnLoadingThread);
    const Texture2D* plainAtlas = plain->GetDetailDatabase().GetAtlasTexture();
    ASSERT_NE(plainAtlas, nullptr);
    const std::vector<DetailPrototypeGeometry>& expected = plain->GetDetailDatabase().GetPrototypeGeometry();

    TerrainData* preloaded = terrainWith({red->GetInstanceID(), dark->GetInstanceID()});
    DetailDatabase& details = preloaded->GetDetailDatabase();
    std::thread loading([preloaded] { preloaded->FinishLoadThreaded(); });
    loading.join();
    Texture2D* atlas = details.GetPreloadedAtlas();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetInstanceID(), 0) << "not registered on the loading thread";
    EXPECT_FALSE(atlas->IsUploaded());
    // The fixture packed an atlas of its own first: the adopted one replaces it.
    const Texture2D* earlier = details.GetAtlasTexture();
    ASSERT_NE(earlier, nullptr);
    const int32_t earlierID = earlier->GetInstanceID();
    preloaded->FinishLoad(kTerrainLoadedOnLoadingThread);
    EXPECT_EQ(Object::FindLoadedObject(earlierID), nullptr);
    EXPECT_EQ(details.GetPreloadedAtlas(), nullptr);
    ASSERT_EQ(details.GetAtlasTexture(), atlas);
    EXPECT_NE(atlas->GetInstanceID(), 0);
    EXPECT_EQ(atlas->GetHideFlags(), 13u);
    EXPECT_EQ(atlas->GetWrapMode(), 1);
    EXPECT_EQ(atlas->IsUploaded(), IsGfxDeviceCreated()) << "uploaded where there is a device";
    EXPECT_FALSE(details.ArePrototypesDirty());
    EXPECT_TRUE(details.IsAtlasFromPreloadList());
    EXPECT_FALSE(plain->GetDetailDatabase().IsAtlasFromPreloadList());
    EXPECT_EQ(atlas->GetDataWidth(), plainAtlas->GetDataWidth());
    EXPECT_EQ(atlas->GetDataHeight(), plainAtlas->GetDataHeight());
    EXPECT_EQ(0, std::memcmp(atlas->GetRawImageData(), plainAtlas->GetRawImageData(),
                             size_t(atlas->GetDataWidth()) * size_t(atlas->GetDataHeight()) * 4));
    for (size_t i = 0; i < 2; ++i)
    {
        const std::vector<Vector2f>& uvs = details.GetPrototypeGeometry()[i].uvs;
        ASSERT_EQ(uvs.size(), expected[i].uvs.size());
        for (size_t v = 0; v < uvs.size(); ++v)
        {
            EXPECT_FLOAT_EQ(uvs[v].x, expected[i].uvs[v].x) << "prototype " << i << " vertex " << v;
            EXPECT_FLOAT_EQ(uvs[v].y, expected[i].uvs[v].y);
        }
    }
    EXPECT_NE(details.GetPrototypeGeometry()[0].uvs[2].x, details.GetPrototypeGeometry()[1].uvs[2].x)
        << "the two textures sit in different places";

    const struct
    {
        const char* name;
        std::vector<int32_t> preload;
    } refused[] = {{"an entry that is no texture", {red->GetInstanceID(), notATexture->GetInstanceID()}},
                   {"an entry that names nothing", {red->GetInstanceID(), 0}},
                   {"fewer entries than prototypes", {red->GetInstanceID()}}};
    for (const auto& row : refused)
    {
        TerrainData* data = terrainWith(row.preload);
        std::thread other([data] { data->FinishLoadThreaded(); });
        other.join();
        EXPECT_EQ(data->GetDetailDatabase().GetPreloadedAtlas(), nullptr) << row.name;
        data->FinishLoad(kTerrainLoadedOnLoadingThread);
        const Texture2D* packed = data->GetDetailDatabase().GetAtlasTexture();
        ASSERT_NE(packed, nullptr) << row.name;
        EXPECT_NE(packed->GetInstanceID(), 0) << row.name;
        EXPECT_FLOAT_EQ(data->GetDetailDatabase().GetPrototypeGeometry()[1].uvs[2].x, expected[1].uvs[2].x) << row.name;
    }

    // A preloaded atlas never adopted goes with its terrain.
    TerrainData* dropped = terrainWith({red->GetInstanceID(), dark->GetInstanceID()});
    dropped->FinishLoadThreaded();
    ASSERT_NE(dropped->GetDetailDatabase().GetPreloadedAtlas(), nullptr);
    DeleteObjectImmediately(dropped);
}
