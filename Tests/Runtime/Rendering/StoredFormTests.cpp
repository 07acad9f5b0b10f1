#include <cstring>
#include <vector>

#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/RendererArrayTransfer.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/Material.h"
#include "Tests/Runtime/Rendering/RenderingTestSupport.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

using namespace renderingtest;

namespace
{
using StoredFormTest = RenderingTest;

// A camera body as the fixture writer lays it out, with values unlike the defaults.
std::vector<uint8_t> StoredFormCameraBody()
{
    ObjectBodyWriter body;
    body.PPtr(0, 0).Bool(true).Align();
    body.UInt32Value(2).Float(0.25f).Float(0.5f).Float(0.75f).Float(1.0f);
    body.Float(0.5f).Float(0.0f).Float(0.5f).Float(1.0f);
    body.Float(0.5f).Float(300.0f).Float(45.0f).Bool(true).Align();
    body.Float(7.0f).Float(-2.0f).UInt32Value(0x0000FF0Fu);
    body.Int32(1).PPtr(0, 0).UInt32Value(0);
    body.Bool(true).Bool(false).Align().Float(12.0f).Float(0.03f);
    return body.Bytes();
}

// A renderer body: enabled, shadows off/on, lightmap 3, tiling, two materials, subsets (1, 0), no roots, probes,
// sorting layer 0 and order -4.
std::vector<uint8_t> StoredFormRendererBody()
{
    ObjectBodyWriter body;
    body.PPtr(0, 0);
    body.Bool(true).Bool(false).Bool(true).UInt8Value(3);
    body.Float(2).Float(3).Float(0.25f).Float(0.5f);
    body.Int32(2).PPtr(0, 0).PPtr(0, 0);
    body.Int32(2).UInt32Value(1).UInt32Value(0);
    body.PPtr(0, 0).Bool(true).Align().PPtr(0, 0).Align();
    body.UInt32Value(0).Int16(-4).Align();
    return body.Bytes();
}

template <class T>
T* StoredFormNew()
{
    auto* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}
} // namespace

TEST_F(StoredFormTest, CameraReadsAndWritesTheFixtureBytes)
{
    const std::vector<uint8_t> bytes = StoredFormCameraBody();
    Camera* camera = StoredFormNew<Camera>();
    ReadObjectFromMemory(*camera, bytes, 0);
    EXPECT_EQ(camera->GetClearFlags(), 2u);
    EXPECT_EQ(camera->GetBackgroundColor().g, 0.5f);
    EXPECT_EQ(camera->GetNormalizedViewportRect(), Rectf(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(camera->GetNear(), 0.5f);
    EXPECT_EQ(camera->GetFar(), 300.0f);
    EXPECT_EQ(camera->GetFieldOfView(), 45.0f);
    EXPECT_TRUE(camera->GetOrthographic());
    EXPECT_EQ(camera->GetOrthographicSize(), 7.0f);
    EXPECT_EQ(camera->GetDepth(), -2.0f);
    EXPECT_EQ(camera->GetCullingMask(), 0x0000FF0Fu);
    EXPECT_EQ(camera->GetRenderingPath(), 1);
    EXPECT_TRUE(camera->GetHDR());
    EXPECT_FALSE(camera->GetOcclusionCulling());
    EXPECT_EQ(camera->GetStereoConvergence(), 12.0f);
    std::vector<uint8_t> written;
    WriteObjectToMemory(*camera, written, 0);
    EXPECT_EQ(written, bytes);
    DeleteObjectImmediately(camera);

    // The older name of the orthographic switch is accepted.
    const OldFieldNames* old = GetFieldRenames("Camera", "orthographic");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->count("is ortho graphic"), 1u);
}

TEST_F(StoredFormTest, CameraTypeTreeNamesItsFields)
{
    Camera* camera = StoredFormNew<Camera>();
    TypeTree tree;
    BuildTypeTree(*camera, tree, 0);
    EXPECT_EQ(tree.m_Version, 2);
    const char* const names[] = {"m_ClearFlags", "m_BackGroundColor", "m_NormalizedViewPortRect", "near clip plane",
                                 "far clip plane", "field of view", "orthographic", "orthographic size", "m_Depth",
                                 "m_CullingMask", "m_RenderingPath", "m_TargetTexture", "m_TargetDisplay", "m_HDR",
                                 "m_OcclusionCulling", "m_StereoConvergence", "m_StereoSeparation"};
    for (const char* name : names)
        EXPECT_NE(tree.FindChild(name), nullptr) << name;
    EXPECT_EQ(tree.FindChild("m_BackGroundColor")->m_Type, "ColorRGBA");
    EXPECT_EQ(tree.FindChild("m_CullingMask")->m_Type, "BitField");
    EXPECT_EQ(tree.FindChild("m_TargetTexture")->m_Type, "PPtr<RenderTexture>");
    DeleteObjectImmediately(camera);
}

TEST_F(StoredFormTest, RendererReadsAndWritesTheFixtureBytes)
{
    const std::vector<uint8_t> bytes = StoredFormRendererBody();
    TestRenderer* renderer = StoredFormNew<TestRenderer>();
    ReadObjectFromMemory(*renderer, bytes, 0);
    EXPECT_TRUE(renderer->GetEnabled());
    EXPECT_FALSE(renderer->GetCastShadows());
    EXPECT_EQ(renderer->GetLightmapIndex(), 3);
    EXPECT_EQ(renderer->GetLightmapTilingOffset().w, 0.5f);
    EXPECT_EQ(renderer->GetMaterialCount(), 2);
    EXPECT_EQ(renderer->GetSubsetIndex(0), 1);
    EXPECT_TRUE(renderer->GetUseLightProbes());
    EXPECT_EQ(renderer->GetSortingOrder(), -4);
    std::vector<uint8_t> written;
    WriteObjectToMemory(*renderer, written, 0);
    EXPECT_EQ(written, bytes);

    TypeTree tree;
    BuildTypeTree(*renderer, tree, 0);
    ASSERT_NE(tree.FindChild("m_Materials"), nullptr);
    EXPECT_EQ(tree.FindChild("m_Materials")->m_Type, "vector");
    EXPECT_EQ(tree.FindChild("m_LightmapTilingOffset")->m_Type, "Vector4f");
    EXPECT_EQ(tree.FindChild("m_SortingOrder")->m_Type, "SInt16");
    DeleteObjectImmediately(renderer);
}

TEST_F(StoredFormTest, ResourceImageMaterialsAreAdoptedCopiedBeforeGrowingAndNeverFreed)
{
    // Two material references at offset 16 of the image; the body holds the count and the offset.
    std::vector<uint8_t> imageBytes(32, 0);
    const int32_t ids[2] = {11, 12};
    std::memcpy(imageBytes.data() + 16, ids, sizeof(ids));
    ResourceImage image;
    image.data = imageBytes.data();
    image.size = static_cast<UInt32>(imageBytes.size());
    ObjectBodyWriter body;
    body.Int32(2).Int32(16).Int32(5).Int32(30);
    MemoryCacheReader source(body.Bytes());
    BinaryReadTransfer transfer;
    CacheReader& reader = transfer.GetCacheReader();
    reader.InitRead(source, 0, body.Bytes().size());

    DynamicArray<PPtr<Orvel::Material>> materials;
    reader.SetActiveResourceImage(&image);
    TransferDynamicArray(transfer, materials, "m_Materials", 0);
    ASSERT_EQ(materials.Size(), 2u);
    EXPECT_FALSE(materials.OwnsData());
    EXPECT_EQ(materials.Data(), reinterpret_cast<PPtr<Orvel::Material>*>(imageBytes.data() + 16));
    // Growing copies into owned storage; the image keeps its bytes.
    materials.PushBack(PPtr<Orvel::Material>(13));
    EXPECT_TRUE(materials.OwnsData());
    EXPECT_EQ(materials[1].GetInstanceID(), 12);
    EXPECT_EQ(std::memcmp(imageBytes.data() + 16, ids, sizeof(ids)), 0);

    // Five references at offset 30 do not fit the image: the array is left empty.
    reader.SetActiveResourceImage(&image);
    TransferDynamicArray(transfer, materials, "m_Materials", 0);
    EXPECT_EQ(materials.Size(), 0u);
}

TEST_F(StoredFormTest, GraphicsSettingsStoresItsShaderList)
{
    GraphicsSettings* settings = StoredFormNew<GraphicsSettings>();
    std::vector<uint8_t> written;
    WriteObjectToMemory(*settings, written, 0);
    ObjectBodyWriter empty;
    empty.Int32(0);
    EXPECT_EQ(written, empty.Bytes());

    ObjectBodyWriter two;
    two.Int32(2).PPtr(0, 0).PPtr(7, 0);
    ReadObjectFromMemory(*settings, two.Bytes(), 0);
    EXPECT_EQ(settings->GetAlwaysIncludedShaders().size(), 2u);
    // A count larger than the bytes left reads as an empty list.
    ObjectBodyWriter lying;
    lying.Int32(1000000);
    ReadObjectFromMemory(*settings, lying.Bytes(), 0);
    EXPECT_TRUE(settings->GetAlwaysIncludedShaders().empty());
    DeleteObjectImmediately(settings);
}
