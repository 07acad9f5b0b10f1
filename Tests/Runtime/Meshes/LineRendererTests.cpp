// The line renderer on the recording device: what reset and too few positions give, the strip the current camera
// sees, bounds of local and world lines without the width, long lines through the heap scratch, refused chunks,
// and its stored form under its own and its older field names.
#include <vector>

#include "Runtime/Meshes/LineRenderer.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Meshes/MeshRenderingTestSupport.h"

using namespace meshrenderingtest;

namespace
{
class LineRendererTest : public MeshRecordingTest
{
protected:
    void SetUp() override
    {
        MeshRecordingTest::SetUp();
        m_Camera = NewCamera(0);
        GetRenderManager().SetCurrentCamera(m_Camera);
        m_Binding.sourceMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) |
                               (1u << kShaderChannelTexCoord0);
    }
    void TearDown() override
    {
        GetRenderManager().SetCurrentCamera(nullptr);
        MeshRecordingTest::TearDown();
    }
    LineRenderer* NewLine(const std::vector<Vector3f>& positions, const Vector3f& at = Vector3f(0, 0, 0))
    {
        Orvel::GameObject* gameObject = NewObject("Line");
        gameObject->GetTransform()->SetPosition(at);
        auto* line = static_cast<LineRenderer*>(Add(*gameObject, LineRenderer::kClassID));
        line->Reset();
        line->SetPositions(positions.data(), int(positions.size()));
        return line;
    }
    // The strip's vertices of the last chunk, back in world space.
    std::vector<StripVertex> WorldStrip()
    {
        const RecordingDynamicVBO& chunk = Chunks();
        std::vector<StripVertex> strip(chunk.committedVertices);
        std::memcpy(strip.data(), chunk.vertices.data(), strip.size() * sizeof(StripVertex));
        const Matrix4x4f toWorld = m_Camera->GetCameraToWorldMatrix();
        for (StripVertex& v : strip)
        {
            const Vector3f p = toWorld.MultiplyPoint3(Vector3f(v.x, v.y, v.z));
            v.x = p.x, v.y = p.y, v.z = p.z;
        }
        return strip;
    }

    Camera* m_Camera = nullptr;
};
} // namespace

TEST_F(LineRendererTest, AResetLineIsAWhiteWorldLineAndOnePositionDrawsNothing)
{
    LineRenderer* line = NewLine({});
    EXPECT_FALSE(line->GetVisibleToScene());
    EXPECT_EQ(line->GetWorldAABB().GetExtent(), Vector3f(0, 0, 0));
    line->Reset();
    EXPECT_TRUE(line->GetUseWorldSpace());
    EXPECT_EQ(line->GetPositions().size(), 2u);
    EXPECT_EQ(line->GetParameters().m_StartColor, ColorRGBA32(255, 255, 255, 255));
    EXPECT_TRUE(line->GetVisibleToScene());
    const Vector3f one(0, 0, 5);
    line->SetPositions(&one, 1);
    EXPECT_FALSE(line->GetVisibleToScene());
    line->Render(0, m_Binding);
    EXPECT_EQ(Chunks().drawnChunks, 0);
}

TEST_F(LineRendererTest, TheCameraSeesAStripAroundThePointsBuiltInItsSpace)
{
    LineRenderer* line = NewLine({Vector3f(-0.5f, 0, 5), Vector3f(0.5f, 0, 5)});
    line->Render(0, m_Binding);
    ASSERT_EQ(Chunks().drawnChunks, 1);
    EXPECT_EQ(Chunks().mask, 13u);
    EXPECT_EQ(Chunks().kind, 1);
    EXPECT_EQ(Chunks().committedIndices, 0u);
    const std::vector<StripVertex> strip = WorldStrip();
    ASSERT_EQ(strip.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(strip[size_t(i)].x, i < 2 ? -0.5f : 0.5f, 1e-5f) << i;
        EXPECT_NEAR(std::fabs(strip[size_t(i)].y), 0.5f, 1e-5f) << i;
        EXPECT_NEAR(strip[size_t(i)].z, 5.0f, 1e-5f) << i;
    }
    EXPECT_NEAR(strip[0].y, -strip[1].y, 1e-5f);
    // The device draws the camera-space strip through the camera-to-world matrix.
    const Matrix4x4f toWorld = m_Camera->GetCameraToWorldMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(m_Device.GetWorldMatrix()[i], toWorld.GetPtr()[i]) << i;
    // Without a current camera nothing is drawn.
    GetRenderManager().SetCurrentCamera(nullptr);
    line->Render(0, m_Binding);
    EXPECT_EQ(Chunks().drawnChunks, 1);
}

TEST_F(LineRendererTest, ALocalLineFollowsItsObjectAWorldLineDoesNotAndNeitherCountsTheWidth)
{
    const std::vector<Vector3f> points = {Vector3f(0, 0, 0), Vector3f(2, 0, 0)};
    LineRenderer* world = NewLine(points, Vector3f(0, 3, 5));
    LineRenderer* local = NewLine(points, Vector3f(0, 3, 5));
    local->SetUseWorldSpace(false);
    EXPECT_EQ(world->GetWorldAABB().GetCenter(), Vector3f(1, 0, 0));
    EXPECT_EQ(local->GetWorldAABB().GetCenter(), Vector3f(1, 3, 5));
    EXPECT_EQ(local->GetWorldAABB().GetExtent(), Vector3f(1, 0, 0));
    for (LineRenderer* line : {world, local})
        line->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0, -1, 5));
    EXPECT_EQ(world->GetWorldAABB().GetCenter(), Vector3f(1, 0, 0));
    EXPECT_EQ(local->GetWorldAABB().GetCenter(), Vector3f(1, -1, 5));
    local->Render(0, m_Binding);
    const std::vector<StripVertex> strip = WorldStrip();
    ASSERT_EQ(strip.size(), 4u);
    EXPECT_NEAR(strip[0].z, 5.0f, 1e-5f);
    EXPECT_NEAR((strip[0].y + strip[1].y) * 0.5f, -1.0f, 1e-5f);
}

TEST_F(LineRendererTest, LongLinesDrawThroughTheHeapScratchAndARefusedChunkDrawsNothing)
{
    std::vector<Vector3f> points;
    for (int i = 0; i < 400; ++i)
        points.emplace_back(float(i) * 0.01f, 0.0f, 5.0f);
    LineRenderer* line = NewLine(points);
    line->Render(0, m_Binding);
    EXPECT_EQ(Chunks().committedVertices, 800u);
    EXPECT_EQ(Chunks().drawnChunks, 1);
    Chunks().refuseChunks = true;
    line->Render(0, m_Binding);
    EXPECT_EQ(Chunks().drawnChunks, 1);
}

TEST_F(LineRendererTest, TheStoredFormKeepsPositionsParametersAndTheWorldSpaceSwitchUnderBothNames)
{
    LineRenderer* line = NewLine({Vector3f(1, 2, 3), Vector3f(4, 5, 6), Vector3f(7, 8, 9)});
    line->GetParameters().startWidth = 0.2f;
    line->GetParameters().endWidth = 0.0f;
    line->GetParameters().m_EndColor = ColorRGBA32(0, 0, 255, 128);
    line->SetUseWorldSpace(false);
    TypeTree tree;
    BuildTypeTree(*line, tree, 0);
    const char* const fields[][2] = {
        {"m_Positions", "vector"}, {"m_Parameters", "LineParameters"}, {"m_UseWorldSpace", "bool"}};
    for (const auto& [name, type] : fields)
    {
        const TypeTree* field = tree.FindChild(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->m_Type, type);
    }
    const OldFieldNames* old = GetFieldRenames("LineRenderer", "m_UseWorldSpace");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->count("m_WorldSpace"), 1u);

    std::vector<uint8_t> bytes;
    WriteObjectToMemory(*line, bytes, 0);
    LineRenderer* copy = NewLine({});
    ReadObjectFromMemory(*copy, bytes, 0);
    copy->FinishLoad(0);
    EXPECT_EQ(copy->GetPositions(), line->GetPositions());
    EXPECT_EQ(copy->GetParameters().startWidth, 0.2f);
    EXPECT_EQ(copy->GetParameters().m_EndColor, ColorRGBA32(0, 0, 255, 128));
    EXPECT_FALSE(copy->GetUseWorldSpace());
    EXPECT_TRUE(copy->GetVisibleToScene());
}
