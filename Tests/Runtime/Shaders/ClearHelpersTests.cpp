#include <gtest/gtest.h>

#include <string>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/BoundDeviceState.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Shaders/ClearHelpers.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
// A device reporting a chosen target size that records the quad's colour.
class ClearRecordingDevice : public RecordingGfxDevice
{
public:
    int GetTargetWidth() override { return targetSize; }
    int GetTargetHeight() override { return targetSize; }
    void ImmSetColor(float r, float g, float b, float a) override
    {
        calls.push_back("ImmSetColor");
        quadColor[0] = r;
        quadColor[1] = g;
        quadColor[2] = b;
        quadColor[3] = a;
    }
    // The record lives for the call only: kept by copy.
    void RecordColor(const void* record) override
    {
        recordedColor = *static_cast<const BoundColorRecord*>(record);
        ++colorRecords;
    }
    void SetRecording(bool recording) { m_IsRecording = recording; }
    int targetSize = 512;
    float quadColor[4] = {};
    BoundColorRecord recordedColor = {};
    int colorRecords = 0;
};

std::string ClearHelpersShaderText(int passes)
{
    std::string text = "Shader \"Hidden/ClearShader\" { SubShader {";
    for (int i = 0; i < passes; ++i)
        text += " Pass { Color (1,1,1,1) }";
    return text + " } }";
}

class ClearHelpersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = GetDeviceCapabilities();
        GetDeviceCapabilities().clearHonoursViewport = false;
        SetGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        for (Shader* shader : m_Shaders)
            DeleteObjectImmediately(shader);
        SetGfxDevice(nullptr);
        GetDeviceCapabilities() = m_SavedCaps;
    }
    Shader* MakeShader(const std::string& text)
    {
        auto* shader =
            static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetScriptAndReparse(text);
        m_Shaders.push_back(shader);
        return shader;
    }

    ClearRecordingDevice m_Device;
    DeviceCapabilities m_SavedCaps;
    std::vector<Shader*> m_Shaders;
};
} // namespace

TEST_F(ClearHelpersTest, WholeTargetsClearThroughTheDeviceAndPartsByQuad)
{
    struct Case
    {
        int viewport[4];
        int targetSize;
        bool honoursViewport;
        bool deviceClear;
    };
    const Case cases[] = {
        {{0, 0, 512, 512}, 512, false, true}, {{10, 0, 502, 512}, 512, false, false},
        {{0, 0, 512, 512}, 0, false, false},  {{0, 0, 512, 512}, 0, true, true},
        {{10, 0, 502, 512}, 512, true, true},
    };
    const float color[4] = {1, 0, 0, 1};
    for (const Case& c : cases)
    {
        m_Device.calls.clear();
        m_Device.targetSize = c.targetSize;
        GetDeviceCapabilities().clearHonoursViewport = c.honoursViewport;
        m_Device.SetViewport(c.viewport[0], c.viewport[1], c.viewport[2], c.viewport[3]);
        GraphicsHelper::Clear(m_Device, 7, color, 1.0f, 0);
        EXPECT_EQ(m_Device.CountOf("Clear"), c.deviceClear ? 1 : 0) << c.viewport[0] << " " << c.targetSize;
    }
}

TEST_F(ClearHelpersTest, QuadUsesThePassOfTheFlagsOnTheFarPlane)
{
    Shader* eight = MakeShader(ClearHelpersShaderText(8));
    ASSERT_NE(eight->GetRuntimeShader(), nullptr);
    ASSERT_EQ(eight->GetRuntimeShader()->GetActiveSubShader().GetPassCount(), 8);
    const float color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    const float projection[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    m_Device.SetProjectionMatrix(projection);
    GraphicsHelper::ClearWithQuad(m_Device, 3, color, eight);
    EXPECT_EQ(m_Device.CountOf("ImmBegin"), 1);
    ASSERT_EQ(m_Device.immVertices.size(), 4u);
    EXPECT_EQ(m_Device.immVertices[2].x, 1.0f);
    EXPECT_EQ(m_Device.immVertices[2].z, -100.0f);
    EXPECT_EQ(m_Device.quadColor[1], 0.5f);
    EXPECT_EQ(m_Device.GetProjectionMatrix()[0], 2.0f); // the matrices come back

    // A clear shader of seven passes draws nothing.
    m_Device.calls.clear();
    GraphicsHelper::ClearWithQuad(m_Device, 3, color, MakeShader(ClearHelpersShaderText(7)));
    EXPECT_EQ(m_Device.CountOf("ImmBegin"), 0);
    GraphicsHelper::ClearWithQuad(m_Device, 3, color, nullptr);
    EXPECT_EQ(m_Device.CountOf("ImmBegin"), 0);
}

TEST_F(ClearHelpersTest, ClearShaderSourceHasEightPasses)
{
    std::string text;
    ASSERT_TRUE(ReadStringFromFile(&text, std::string(ORVEL_TEST_DATA_DIR) + "/../Tools/ShaderSources/ClearShader.shader"));
    Shader* shader = MakeShader(text);
    ASSERT_NE(shader->GetRuntimeShader(), nullptr);
    EXPECT_EQ(shader->GetRuntimeShader()->GetActiveSubShader().GetPassCount(), 8);
}

// A fixed colour whose alpha alone is bound to a property: the sheet's value replaces only the alpha. A recording
// device gets the unresolved colour and the sheet instead.
TEST_F(ClearHelpersTest, ColorWithOnlyAlphaBound)
{
    Vitrail::PropertySheet sheet;
    const int alphaId = Vitrail::FastPropertyName("_ClearHelpersAlpha").index;
    sheet.SetFloat(alphaId, 0.5f);
    const Vitrail::StateColor color = {{0.25f, -1}, {0.5f, -1}, {0.75f, -1}, {1.0f, alphaId}, -1};
    GraphicsHelper::SetColorBound(m_Device, color, &sheet);
    ASSERT_EQ(m_Device.CountOf("SetFixedColor"), 1);
    EXPECT_EQ(m_Device.lastColor[0], 0.25f);
    EXPECT_EQ(m_Device.lastColor[1], 0.5f);
    EXPECT_EQ(m_Device.lastColor[2], 0.75f);
    EXPECT_EQ(m_Device.lastColor[3], 0.5f);

    m_Device.SetRecording(true);
    GraphicsHelper::SetColorBound(m_Device, color, &sheet);
    m_Device.SetRecording(false);
    EXPECT_EQ(m_Device.CountOf("SetFixedColor"), 1);
    ASSERT_EQ(m_Device.colorRecords, 1);
    EXPECT_EQ(m_Device.recordedColor.color.r.value, 0.25f);
    EXPECT_EQ(m_Device.recordedColor.color.a.propertyId, alphaId);
    EXPECT_EQ(m_Device.recordedColor.sheet, &sheet);
}
