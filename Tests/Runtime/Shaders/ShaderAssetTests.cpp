// The shader asset: its serialized form, its declared name, the built-in shaders, the unload queue and the
// shader-wide operations.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/GfxDevice/GraphicsResourceReload.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include <algorithm>
#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderParse.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include <fstream>
#include <sstream>
#include "Tests/Runtime/Shaders/ShaderAssetTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

using shadertests::ShaderBody;
using shadertests::SimpleShaderText;

namespace
{
class ShaderTest : public shadertests::ShaderAssetTest
{
};

TEST_F(ShaderTest, NameIsTheDeclaredOne)
{
    Shader* shader = MakeShader(SimpleShaderText("Declared/Name"));
    shader->SetName("Object name");
    EXPECT_STREQ(shader->GetName(), "Declared/Name");
    EXPECT_EQ(shader->GetShaderName(), "Declared/Name");
    EXPECT_EQ(shader->GetScriptClassName(), "Declared/Name");
    EXPECT_FALSE(shader->GetNeedsParse());
}

// Read from a file: the text parsed on load, dependencies resolved, the baked byte as stored. Written again
// (a clone), the baked byte is always 1 and the list is the same.
TEST_F(ShaderTest, RoundTripThroughAWrittenFile)
{
    SerializedFileWriter file;
    file.AddObject(1, Shader::kClassID, ShaderBody("Main", SimpleShaderText("Main/Shader"), {{0, 2}}, false));
    file.AddObject(2, Shader::kClassID, ShaderBody("Dep", SimpleShaderText("Dependency"), {}, true));
    const int32_t id = WriteAndLocate(file, "shaders.assets", 1);
    Shader* shader = PPtr<Shader>(id).Get();
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->GetShaderName(), "Main/Shader");
    EXPECT_EQ(shader->GetScript(), SimpleShaderText("Main/Shader"));
    EXPECT_FALSE(shader->GetShaderIsBaked());
    ASSERT_EQ(shader->GetDependencies().size(), 1u);
    Shader* dependency = shader->GetDependencies()[0].Get();
    ASSERT_NE(dependency, nullptr);
    EXPECT_TRUE(dependency->GetShaderIsBaked());
    EXPECT_EQ(dependency->GetShaderName(), "Dependency");

    std::vector<UInt8> bytes;
    WriteObjectToMemory(*shader, bytes, kNoTransferInstructionFlags);
    EXPECT_EQ(bytes.size() % 4, 0u);
    EXPECT_EQ(bytes[bytes.size() - 4], 1); // the baked byte, then padding
    auto* clone = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    Track(clone);
    ReadObjectFromMemory(*clone, bytes, kNoTransferInstructionFlags);
    EXPECT_TRUE(clone->GetShaderIsBaked());
    ASSERT_EQ(clone->GetDependencies().size(), 1u);
    EXPECT_EQ(clone->GetDependencies()[0], shader->GetDependencies()[0]);
    EXPECT_FALSE(shader->GetShaderIsBaked()); // the source keeps its own value
}

TEST_F(ShaderTest, TypeTreeLayout)
{
    Shader* shader = MakeShader(SimpleShaderText("T"));
    TypeTree root;
    TypeTreeTransfer transfer(root, 0);
    transfer.Transfer(*shader, "Base");
    EXPECT_EQ(root.m_Type, "Shader");
    ASSERT_EQ(root.GetChildCount(), 5u);
    const TypeTree& dependencies = root.GetChild(3);
    EXPECT_EQ(dependencies.m_Name, "m_Dependencies");
    EXPECT_EQ(dependencies.m_Type, "vector");
    ASSERT_EQ(dependencies.GetChildCount(), 1u);
    const TypeTree& array = dependencies.GetChild(0);
    ASSERT_EQ(array.GetChildCount(), 2u);
    EXPECT_EQ(array.GetChild(1).m_Type, "PPtr<Shader>");
    ASSERT_EQ(array.GetChild(1).GetChildCount(), 2u);
    EXPECT_EQ(array.GetChild(1).GetChild(0).m_Name, "m_FileID");
    EXPECT_EQ(array.GetChild(1).GetChild(1).m_Name, "m_PathID");
    const TypeTree& baked = root.GetChild(4);
    EXPECT_EQ(baked.m_Name, "m_ShaderIsBaked");
    EXPECT_EQ(baked.m_Type, "bool");
    EXPECT_EQ(baked.m_ByteSize, 1);
}

// Truncated or hostile bodies leave the shader usable with empty fields.
TEST_F(ShaderTest, HostileBodiesReadEmpty)
{
    LogCapture capture;
    const std::vector<uint8_t> good = ShaderBody("N", SimpleShaderText("Hostile"), {{0, 2}}, true);
    std::vector<uint8_t> hugeCount = ShaderBody("N", "", {}, true);
    // The dependency count (after three empty strings) claims far more than the body holds.
    const int32_t huge = 0x7fffffff;
    std::memcpy(&hugeCount[12], &huge, 4);
    for (const std::vector<uint8_t>& body :
         {std::vector<uint8_t>(good.begin(), good.begin() + 10), hugeCount, std::vector<uint8_t>{}})
    {
        auto* shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        Track(shader);
        ReadObjectFromMemory(*shader, body, kNoTransferInstructionFlags);
        EXPECT_TRUE(shader->GetDependencies().empty());
        shader->FinishLoad(0);
        EXPECT_FALSE(shader->GetNeedsParse());
    }
}

// The built-in error and clear shaders come from the built-in resource file; the error shader's runtime shader
// becomes the one every unusable shader draws with.
TEST_F(ShaderTest, BuiltinShadersAndTheUnloadQueue)
{
    EXPECT_EQ(Shader::GetErrorShader(), nullptr); // no resource file yet
    SerializedFileWriter builtin;
    builtin.AddObject(17, Shader::kClassID, ShaderBody("Internal-ErrorShader", SimpleShaderText("Hidden/ErrorShader"), {}, true));
    builtin.AddObject(68, Shader::kClassID, ShaderBody("Internal-Clear", SimpleShaderText("Hidden/ClearShader"), {}, true));
    UseBuiltinResources(builtin);
    Shader* error = Shader::GetErrorShader();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetShaderName(), "Hidden/ErrorShader");
    EXPECT_EQ(Shader::GetErrorRuntimeShader(), error->GetRuntimeShader());
    EXPECT_EQ(Shader::GetErrorShader(), error);
    Shader* clear = Shader::GetClearShader();
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->GetShaderName(), "Hidden/ClearShader");

    // A shader whose programs failed moves to the error runtime shader at the next unload; queuing it twice
    // and queuing a destroyed one is harmless.
    Shader* failed = MakeShader(SimpleShaderText("Failed"));
    Shader* destroyed = MakeShader(SimpleShaderText("Destroyed"));
    QueueShaderForUnload(failed);
    QueueShaderForUnload(failed);
    QueueShaderForUnload(destroyed);
    QueueShaderForUnload(nullptr);
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), destroyed));
    DeleteObjectImmediately(destroyed);
    UnloadPendingShaders();
    EXPECT_EQ(failed->GetRuntimeShader(), Shader::GetErrorRuntimeShader());
    EXPECT_FALSE(failed->IsSupported());
    EXPECT_EQ(failed->GetShadowCasterPass(), nullptr);
    UnloadPendingShaders(); // the queue is empty now

    // After a device reset the error shader is parsed again first (its programs died with the context), then every
    // other shader; the error runtime shader stays the error shader's.
    ReloadAllShaders();
    EXPECT_EQ(error->GetRuntimeShader(), Shader::GetErrorRuntimeShader());
    EXPECT_FALSE(error->GetNeedsParse());
    EXPECT_FALSE(failed->GetNeedsParse());
    EXPECT_EQ(failed->GetShaderName(), "Failed");
    EXPECT_EQ(clear->GetShaderName(), "Hidden/ClearShader");

    // Shutdown drops the error runtime shader from every shader on it.
    DestroyErrorRuntimeShader();
    EXPECT_EQ(Shader::GetErrorRuntimeShader(), nullptr);
    EXPECT_EQ(error->GetRuntimeShader(), nullptr);
}

TEST_F(ShaderTest, LoadingThreadLeavesTheParseToTheMainThread)
{
    Shader* shader = MakeShader(SimpleShaderText("Threaded"));
    shader->UnloadRuntimeShader();
    const bool ownRuntime = shader->GetRuntimeShader() != nullptr && shader->GetRuntimeShader() != Shader::GetErrorRuntimeShader();
    EXPECT_FALSE(ownRuntime);
    Shader::EnsureParsed(shader);
    EXPECT_FALSE(shader->GetNeedsParse());
    EXPECT_EQ(shader->GetShaderName(), "Threaded");

    auto* loading = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    Track(loading);
    ASSERT_EQ(loading->GetRuntimeShader(), Shader::GetErrorRuntimeShader());
    loading->FinishLoadThreaded();
    EXPECT_TRUE(loading->GetNeedsParse());
    EXPECT_EQ(loading->GetRuntimeShader(), nullptr);
}

// The class start-up installs the shader reload that a lost context runs (every shader parsed again: this
// unsupported one says so again); the class cleanup removes it.
TEST_F(ShaderTest, ClassStartupInstallsTheReloadAfterALostContext)
{
    MakeShader(SimpleShaderText("Reloaded"));
    const std::string reparsed = "Unsupported: 'Reloaded'";
    Shader::InitializeClass();
    {
        LogCapture capture;
        ReloadGraphicsResources(kReloadShaders);
        EXPECT_TRUE(capture.Contains(reparsed));
    }
    Shader::CleanupClass();
    LogCapture capture;
    ReloadGraphicsResources(kReloadShaders);
    EXPECT_FALSE(capture.Contains(reparsed));
}

TEST_F(ShaderTest, GlobalMaximumLOD)
{
    const int before = Vitrail::GetGlobalMaximumLOD();
    Shader::SetGlobalMaximumLOD(before);
    EXPECT_EQ(Vitrail::GetGlobalMaximumLOD(), before);
    Shader::SetGlobalMaximumLOD(150);
    EXPECT_EQ(Vitrail::GetGlobalMaximumLOD(), 150);
    Shader::SetGlobalMaximumLOD(before);
}

// A name far longer than the message buffer is cut, never written past it.
TEST_F(ShaderTest, UnsupportedTextFallsBackWithItsConsoleLine)
{
    LogCapture capture;
    const std::string longName(600, 'N');
    Shader* shader = MakeShader("Shader \"" + longName + "\" { this is not a shader");
    EXPECT_EQ(shader->GetRuntimeShader(), Shader::GetErrorRuntimeShader());
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_TRUE(capture.Contains("WARNING: Shader "));
}
// The default shader kept in the repository: a program subshader and a texture-stage one, no errors.
TEST(DiffuseShaderSource, ParsesWithTwoSubShaders)
{
    std::ifstream in(std::string(ORVEL_TEST_DATA_DIR) + "/../Tools/ShaderSources/Diffuse.shader", std::ios::binary);
    ASSERT_TRUE(in);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    Vitrail::ShaderDiagnostics errors;
    Vitrail::ParserShader* tree = Vitrail::ParseShaderText(source.data(), source.size(), 8, &errors);
    ASSERT_NE(tree, nullptr);
    EXPECT_FALSE(errors.HasErrors());
    EXPECT_EQ(tree->subShaders.size(), 2u);
    EXPECT_EQ(Vitrail::GetParsedShaderName(), "Diffuse");
    Vitrail::DestroyParsedShader(tree);
}
} // namespace
