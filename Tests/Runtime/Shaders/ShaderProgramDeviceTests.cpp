// Shader sub-programs and their GPU programs are made and given back through the device's program entries,
// also when a lost context makes every shader parse again. The programs compile for real on an OpenGL ES
// context; the device that counts the entries passes each on to the base device's behaviour.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsResourceReload.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES20TestDevice.h"
#include "Tests/Runtime/Shaders/ShaderAssetTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
class ProgramCountingDevice : public RecordingGfxDevice
{
public:
    GpuProgram* CreateProgramFromSource(const char* source, GpuProgramCreationRecord* record) override
    {
        GpuProgram* program = GfxDevice::CreateProgramFromSource(source, record);
        ++creates;
        if (program != nullptr)
            livePrograms.insert(program);
        return program;
    }
    void DeleteSubProgram(void* subProgram) override
    {
        ++subProgramDeletes;
        GfxDevice::DeleteSubProgram(subProgram);
    }
    void DeleteGpuProgram(GpuProgram* program) override
    {
        // Only programs this device made come back.
        EXPECT_EQ(livePrograms.erase(program), 1u);
        GfxDevice::DeleteGpuProgram(program);
    }

    int creates = 0;
    int subProgramDeletes = 0;
    std::set<GpuProgram*> livePrograms;
};

// One OpenGL ES program (vertex and fragment stage in one text) that draws white.
const char* const kDeviceProgramsShader = "Shader \"Test/Device Programs\" { SubShader { Pass {\n"
                                   "  Program \"vp\" { SubProgram \"gles \" { \"!!GLES\n"
                                   "#ifdef VERTEX\n"
                                   "attribute highp vec4 _glesVertex;\n"
                                   "void main() { gl_Position = _glesVertex; }\n"
                                   "#endif\n"
                                   "#ifdef FRAGMENT\n"
                                   "void main() { gl_FragColor = vec4(1.0); }\n"
                                   "#endif\n"
                                   "\" } }\n"
                                   "  Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } }\n"
                                   "} } }\n";

class ShaderProgramDeviceTest : public shadertests::ShaderAssetTest
{
protected:
    void SetUp() override
    {
        // The OpenGL ES device only lends its context to the compiles.
        m_Context.reset(CreateIdentityDeviceGLES20(8));
        if (m_Context == nullptr)
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
        shadertests::ShaderAssetTest::SetUp();
        SetGfxDevice(&m_Device);
        Shader::InitializeClass();
    }
    void TearDown() override
    {
        if (m_Context == nullptr)
            return;
        shadertests::ShaderAssetTest::TearDown();
        Shader::CleanupClass();
        SetGfxDevice(nullptr);
        m_Context.reset();
    }

    ProgramCountingDevice m_Device;
    std::unique_ptr<GfxDeviceGLES20> m_Context;
};
} // namespace

TEST_F(ShaderProgramDeviceTest, ProgramsComeFromTheDeviceAndGoBackThroughItAlsoAcrossALostContext)
{
    Shader* shader = MakeShader(kDeviceProgramsShader);
    ASSERT_TRUE(shader->IsSupported());
    const int made = m_Device.creates;
    const size_t programs = m_Device.livePrograms.size();
    ASSERT_GT(made, 0);
    ASSERT_GT(programs, 0u);

    // A lost context: every shader is parsed again, its old programs given back and new ones made, all
    // through the device.
    ReloadGraphicsResources(kReloadShaders);
    EXPECT_EQ(m_Device.subProgramDeletes, made);
    EXPECT_EQ(m_Device.creates, 2 * made);
    EXPECT_EQ(m_Device.livePrograms.size(), programs);
    EXPECT_TRUE(shader->IsSupported());

    // The shader going gives back what it holds.
    DeleteObjectImmediately(shader);
    m_Objects.clear();
    EXPECT_EQ(m_Device.subProgramDeletes, 2 * made);
    EXPECT_TRUE(m_Device.livePrograms.empty());
}

TEST(GfxDeviceProgramEntries, SubProgramsGoBackToTheShaderModuleOnly)
{
    RecordingGfxDevice device;
    // Without the shader module's function nothing can be destroyed: an error, not a crash.
    const SubProgramDestroyFunction installed = GetSubProgramDestroyFunction();
    SetSubProgramDestroyFunction(nullptr);
    int dummy = 0;
    {
        LogCapture capture;
        device.DeleteSubProgram(&dummy);
        EXPECT_TRUE(capture.Contains("no shader module to destroy it"));
    }
    static void* s_Destroyed = nullptr;
    SetSubProgramDestroyFunction([](void* subProgram) { s_Destroyed = subProgram; });
    device.DeleteSubProgram(&dummy);
    EXPECT_EQ(s_Destroyed, &dummy);
    SetSubProgramDestroyFunction(installed);
}
