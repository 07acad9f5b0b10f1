// The scene settings' stored form: occlusion bytes loaded through the kit (padded to 4), the two reference arrays,
// and lengths from outside checked against the bytes there are.
#include "Runtime/Rendering/CullingScene.h"
#include "Runtime/Rendering/SceneSettings.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Platform/Occlusion/OcclusionTestRooms.h"
#include "Tests/Runtime/Rendering/RenderingTestSupport.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

using namespace renderingtest;

namespace
{
using SceneSettingsTest = RenderingTest;

SceneSettings* NewSceneSettings()
{
    auto* settings = static_cast<SceneSettings*>(
        Object::CreateObjectByClassID(SceneSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    settings->Reset();
    return settings;
}
} // namespace

TEST_F(SceneSettingsTest, ReadsAndWritesItsBytes)
{
    const std::vector<uint8_t> data = occlusiontest::BakeRooms();
    ObjectBodyWriter body;
    body.Int32(int32_t(data.size())).Raw(data.data(), data.size()).Align();
    body.Int32(2).PPtr(0, 0).PPtr(0, 0);
    body.Int32(1).PPtr(0, 0);
    SceneSettings* settings = NewSceneSettings();
    ReadObjectFromMemory(*settings, body.Bytes(), 0);
    ASSERT_NE(settings->GetOcclusionData(), nullptr);
    EXPECT_EQ(settings->GetPVSObjectsArray().Size(), 2u);
    EXPECT_EQ(settings->GetPVSPortalsArray().Size(), 1u);
    settings->FinishLoad(0);
    EXPECT_TRUE(GetScene().NeedsOcclusionRebuild());

    std::vector<uint8_t> written;
    WriteObjectToMemory(*settings, written, 0);
    EXPECT_EQ(written, body.Bytes());
    DeleteObjectImmediately(settings);
}

TEST_F(SceneSettingsTest, LengthsBeyondTheBytesReadAsEmpty)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    ObjectBodyWriter hugeData;
    hugeData.Int32(0x7FFFFFFF).Int32(1);
    ObjectBodyWriter hugeArray;
    hugeArray.Int32(0).Int32(1000000).PPtr(0, 0);
    ObjectBodyWriter negative;
    negative.Int32(-4).Int32(-1).Int32(-1);
    const Case cases[] = {{"data", hugeData.Bytes()}, {"objects", hugeArray.Bytes()}, {"negative", negative.Bytes()}};
    for (const Case& c : cases)
    {
        SceneSettings* settings = NewSceneSettings();
        ReadObjectFromMemory(*settings, c.bytes, 0);
        EXPECT_EQ(settings->GetOcclusionData(), nullptr) << c.name;
        EXPECT_TRUE(settings->GetPVSObjectsArray().Empty()) << c.name;
        EXPECT_TRUE(settings->GetPVSPortalsArray().Empty()) << c.name;
        DeleteObjectImmediately(settings);
    }
}

TEST_F(SceneSettingsTest, TypeTreeNamesItsFields)
{
    SceneSettings* settings = NewSceneSettings();
    TypeTree tree;
    BuildTypeTree(*settings, tree, 0);
    ASSERT_NE(tree.FindChild("m_PVSData"), nullptr);
    EXPECT_EQ(tree.FindChild("m_PVSData")->m_Type, "vector");
    ASSERT_NE(tree.FindChild("m_PVSObjectsArray"), nullptr);
    ASSERT_NE(tree.FindChild("m_PVSPortalsArray"), nullptr);
    const TypeTree& portals = *tree.FindChild("m_PVSPortalsArray");
    ASSERT_GT(portals.GetChildCount(), 0u);
    const TypeTree* element = portals.GetChild(0).FindChild("data");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->m_Type, "PPtr<OcclusionPortal>");
    DeleteObjectImmediately(settings);
}
