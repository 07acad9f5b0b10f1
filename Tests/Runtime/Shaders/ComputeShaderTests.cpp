// The compute shader asset: its stream form and type tree, the device resources made after loading (kernel
// bind points, the constant-buffer layout), the limits of the fixed records, and a round trip through a
// written serialized file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/ComputeShader.h"
#include "Runtime/Utilities/BaseDirectory.h"
#include "Tests/Platform/Host/TemporaryFolder.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
// A device whose compute operations answer with recognisable handles and record what they were given.
class ComputeRecordingDevice : public RecordingGfxDevice
{
public:
    ComputeProgramHandle CreateComputeProgram(const uint8_t* code, size_t length) override
    {
        programCodes.emplace_back(code, code + length);
        return &m_ProgramCells[programCodes.size() % 8];
    }
    void DeleteComputeProgram(ComputeProgramHandle& program) override
    {
        ++deletedPrograms;
        program = nullptr;
    }
    void CreateComputeConstantBuffers(int count, const uint32_t* sizes, ComputeBufferHandle* out) override
    {
        bufferSizes.push_back(std::vector<uint32_t>(sizes, sizes + count));
        for (int i = 0; i < count; ++i)
            out[i] = &m_BufferCells[i];
    }
    void DeleteComputeConstantBuffers(int count, ComputeBufferHandle* buffers) override
    {
        deletedBufferCounts.push_back(count);
        for (int i = 0; i < count; ++i)
            buffers[i] = nullptr;
    }
    int DeviceCalls() const
    {
        return int(programCodes.size() + bufferSizes.size() + deletedBufferCounts.size()) + deletedPrograms;
    }

    std::vector<std::vector<uint8_t>> programCodes;
    int deletedPrograms = 0;
    std::vector<std::vector<uint32_t>> bufferSizes;
    std::vector<int> deletedBufferCounts;

private:
    char m_ProgramCells[8] = {};
    char m_BufferCells[16] = {};
};

class ComputeShaderTest : public testing::Test
{
protected:
    void SetUp() override { SetGfxDevice(&m_Device); }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DeleteObjectImmediately(object);
        SetGfxDevice(nullptr);
    }
    ComputeShader* Make()
    {
        auto* shader = static_cast<ComputeShader*>(
            Object::CreateObjectByClassID(ComputeShader::kClassID, 0, kMemShader, kCreateObjectDefault));
        m_Objects.push_back(shader);
        return shader;
    }
    static ComputeShaderResource Resource(const char* name, int bindPoint)
    {
        ComputeShaderResource resource;
        resource.name.Init(name);
        resource.bindPoint = bindPoint;
        return resource;
    }
    static ComputeShaderCB Buffer(const char* name, int byteSize)
    {
        ComputeShaderCB buffer;
        buffer.name.Init(name);
        buffer.byteSize = byteSize;
        return buffer;
    }

    ComputeRecordingDevice m_Device;
    std::vector<Object*> m_Objects;
};

// Little-endian words and strings as the stream holds them.
struct Stream
{
    std::vector<uint8_t> bytes;
    Stream& Int(int32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(uint32_t(value) >> (8 * i)));
        return *this;
    }
    Stream& Raw(const std::vector<uint8_t>& raw)
    {
        bytes.insert(bytes.end(), raw.begin(), raw.end());
        return *this;
    }
    Stream& Pad()
    {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        return *this;
    }
    Stream& String(const std::string& text)
    {
        Int(int32_t(text.size()));
        return Raw(std::vector<uint8_t>(text.begin(), text.end())).Pad();
    }
};

TEST_F(ComputeShaderTest, AnEmptyShaderLoadsWithoutDeviceResources)
{
    ComputeShader* shader = Make();
    ReadObjectFromMemory(*shader, Stream().String("empty").Int(0).Int(0).bytes, kNoTransferInstructionFlags);
    shader->FinishLoad(0);
    EXPECT_STREQ(shader->GetName(), "empty");
    EXPECT_TRUE(shader->HasDeviceResources());
    EXPECT_EQ(shader->GetRuntimeKernels(), nullptr);
    EXPECT_EQ(shader->GetRuntimeKernelCount(), 0);
    EXPECT_EQ(shader->GetConstantBufferStorage(), nullptr);
    EXPECT_EQ(shader->GetConstantBufferTotalSize(), 0);
    EXPECT_TRUE(m_Device.programCodes.empty());
    ASSERT_EQ(m_Device.bufferSizes.size(), 1u);
    EXPECT_TRUE(m_Device.bufferSizes[0].empty());
}

TEST_F(ComputeShaderTest, StreamFormPadsTheCodeAndReadsBack)
{
    ComputeShader* shader = Make();
    shader->SetName("blur");
    ComputeShaderKernel kernel;
    kernel.name.Init("CSMain");
    kernel.cbs.push_back(Resource("Params", 2));
    kernel.builtinSamplers.push_back(ComputeShaderBuiltinSampler{3, 1});
    kernel.outBuffers.push_back(Resource("Result", 4));
    const uint8_t code[] = {0xC0, 0xDE, 1, 2, 3};
    kernel.code.Assign(code, code + 5);
    shader->GetKernels().push_back(kernel);
    ComputeShaderCB buffer = Buffer("Params", 32);
    ComputeShaderParam param;
    param.name.Init("_Radius");
    param.type = 1;
    param.offset = 4;
    param.arraySize = 0;
    param.rowCount = 1;
    param.colCount = 1;
    buffer.params.push_back(param);
    shader->GetConstantBuffers().push_back(buffer);

    std::vector<UInt8> written;
    WriteObjectToMemory(*shader, written, kNoTransferInstructionFlags);
    Stream expected;
    expected.String("blur").Int(1);
    expected.String("CSMain").Int(1).String("Params").Int(2); // cbs
    expected.Int(0);                                          // textures
    expected.Int(1).Int(3).Int(1);                            // builtinSamplers: sampler, bindPoint
    expected.Int(0);                                          // inBuffers
    expected.Int(1).String("Result").Int(4);                  // outBuffers
    expected.Int(5).Raw({0xC0, 0xDE, 1, 2, 3}).Raw({0, 0, 0}); // 5 code bytes, then 3 of padding
    expected.Int(1).String("Params").Int(32).Int(1).String("_Radius").Int(1).Int(4).Int(0).Int(1).Int(1);
    EXPECT_EQ(written, expected.bytes);

    ComputeShader* read = Make();
    ReadObjectFromMemory(*read, written, kNoTransferInstructionFlags);
    std::vector<UInt8> again;
    WriteObjectToMemory(*read, again, kNoTransferInstructionFlags);
    EXPECT_EQ(again, written);
    ASSERT_EQ(read->GetKernels().size(), 1u);
    EXPECT_EQ(std::vector<uint8_t>(read->GetKernels()[0].code.begin(), read->GetKernels()[0].code.end()),
              std::vector<uint8_t>(code, code + 5));
}

TEST_F(ComputeShaderTest, DeviceResourcesFollowTheKernelsAndTheBufferLayout)
{
    ComputeShader* shader = Make();
    ComputeShaderKernel first;
    first.name.Init("First");
    first.cbs.push_back(Resource("Globals", 5));
    first.cbs.push_back(Resource("Lights", 6));
    first.textures.push_back(Resource("_MainTex", 7));
    first.textures.push_back(Resource("_Noise", 9));
    first.builtinSamplers.push_back(ComputeShaderBuiltinSampler{2, 3});
    first.inBuffers.push_back(Resource("Input", 1));
    first.outBuffers.push_back(Resource("Output", 0));
    const uint8_t code[] = {1, 2, 3};
    first.code.Assign(code, code + 3);
    ComputeShaderKernel second;
    second.name.Init("Second");
    second.cbs.push_back(Resource("Undeclared", 4)); // names no buffer of the shader
    shader->GetKernels() = {first, second};
    shader->GetConstantBuffers() = {Buffer("Lights", 16), Buffer("Globals", 64)};
    shader->FinishLoad(0);

    ASSERT_EQ(shader->GetRuntimeKernelCount(), 2);
    const ComputeShader::RuntimeKernel& a = shader->GetRuntimeKernels()[0];
    EXPECT_NE(a.program, nullptr);
    EXPECT_EQ(a.cbBindPoints[0], 6); // by the shader's buffer index, not the kernel's order
    EXPECT_EQ(a.cbBindPoints[1], 5);
    EXPECT_EQ(a.cbBindPoints[2], -1);
    EXPECT_EQ(a.textureBindPoints[0], 7);
    EXPECT_EQ(a.textureBindPoints[1], 9);
    EXPECT_EQ(a.builtinSamplers[0], 3 | (2 << 16));
    EXPECT_EQ(a.inBufferBindPoints[0], 1);
    EXPECT_EQ(a.outBufferBindPoints[0], 0);
    EXPECT_EQ(a.textureHandles[0], 0u);
    EXPECT_EQ(a.outBufferCounters[0], 0u);
    const ComputeShader::RuntimeKernel& b = shader->GetRuntimeKernels()[1];
    for (int32_t bindPoint : b.cbBindPoints)
        EXPECT_EQ(bindPoint, -1);
    ASSERT_EQ(m_Device.programCodes.size(), 2u);
    EXPECT_EQ(m_Device.programCodes[0], std::vector<uint8_t>(code, code + 3));
    EXPECT_TRUE(m_Device.programCodes[1].empty());

    // 16 and 64 bytes: offsets 0 and 16 in one zeroed block of 80.
    EXPECT_EQ(shader->GetConstantBufferOffset(0), 0);
    EXPECT_EQ(shader->GetConstantBufferOffset(1), 16);
    EXPECT_EQ(shader->GetConstantBufferSize(1), 64);
    ASSERT_EQ(shader->GetConstantBufferTotalSize(), 80);
    ASSERT_NE(shader->GetConstantBufferStorage(), nullptr);
    EXPECT_EQ(std::vector<uint8_t>(shader->GetConstantBufferStorage(), shader->GetConstantBufferStorage() + 80),
              std::vector<uint8_t>(80, 0));
    ASSERT_EQ(m_Device.bufferSizes.size(), 1u);
    EXPECT_EQ(m_Device.bufferSizes[0], (std::vector<uint32_t>{16, 64}));
    EXPECT_NE(shader->GetConstantBufferHandle(1), nullptr);

    // Loading again gives the old resources back first; destruction gives back the last ones.
    shader->FinishLoad(0);
    EXPECT_EQ(m_Device.deletedPrograms, 2);
    EXPECT_EQ(m_Device.deletedBufferCounts, (std::vector<int>{2}));
    DeleteObjectImmediately(shader);
    m_Objects.clear();
    EXPECT_EQ(m_Device.deletedPrograms, 4);
    EXPECT_EQ(m_Device.deletedBufferCounts, (std::vector<int>{2, 2}));
}

TEST_F(ComputeShaderTest, WhatTheFixedRecordsCannotHoldGetsNoDeviceResources)
{
    struct Case
    {
        const char* what;
        int buffers;      // constant buffers of 16 bytes
        int entries;      // of the kind below in one kernel
        int kind;         // 0 textures, 1 built-in samplers, 2 input buffers, 3 output buffers
        int32_t lastSize; // replaces the last buffer's size when not 16
    };
    const Case cases[] = {
        {"17 constant buffers", 17, 0, 0, 16},
        {"17 textures", 1, 17, 0, 16},
        {"17 built-in samplers", 1, 17, 1, 16},
        {"17 input buffers", 1, 17, 2, 16},
        {"17 output buffers", 1, 17, 3, 16},
        {"a negative size", 2, 0, 0, -16},
        {"sizes past an int", 2, 0, 0, INT32_MAX},
    };
    for (const Case& c : cases)
    {
        ComputeShader* shader = Make();
        shader->SetName("hostile");
        ComputeShaderKernel kernel;
        for (int i = 0; i < c.entries; ++i)
        {
            if (c.kind == 0)
                kernel.textures.push_back(Resource("_Tex", i));
            else if (c.kind == 1)
                kernel.builtinSamplers.push_back(ComputeShaderBuiltinSampler{i, i});
            else if (c.kind == 2)
                kernel.inBuffers.push_back(Resource("In", i));
            else
                kernel.outBuffers.push_back(Resource("Out", i));
        }
        shader->GetKernels().push_back(kernel);
        for (int i = 0; i < c.buffers; ++i)
            shader->GetConstantBuffers().push_back(Buffer("B", i + 1 == c.buffers ? c.lastSize : 16));
        LogCapture log;
        shader->FinishLoad(0);
        EXPECT_TRUE(log.Contains("Compute shader 'hostile'")) << c.what << ": " << log.Text();
        EXPECT_FALSE(shader->HasDeviceResources()) << c.what;
        EXPECT_EQ(shader->GetRuntimeKernels(), nullptr) << c.what;
        EXPECT_EQ(shader->GetConstantBufferStorage(), nullptr) << c.what;
        EXPECT_EQ(m_Device.DeviceCalls(), 0) << c.what;
    }
    // Sixteen of each fit.
    ComputeShader* full = Make();
    ComputeShaderKernel kernel;
    for (int i = 0; i < 16; ++i)
    {
        kernel.textures.push_back(Resource("_Tex", i));
        kernel.outBuffers.push_back(Resource("Out", i));
        full->GetConstantBuffers().push_back(Buffer("B", 4));
    }
    full->GetKernels().push_back(kernel);
    full->FinishLoad(0);
    ASSERT_TRUE(full->HasDeviceResources());
    EXPECT_EQ(full->GetRuntimeKernels()[0].outBufferBindPoints[15], 15);
    EXPECT_EQ(full->GetConstantBufferOffset(15), 60);
}

std::string DescribeNames(const TypeTree& node, int depth = 0)
{
    std::string out(size_t(depth) * 2, ' ');
    out += node.m_Name + " " + node.m_Type + " " + std::to_string(node.m_ByteSize) + "\n";
    for (size_t i = 0; i < node.GetChildCount(); ++i)
        out += DescribeNames(node.GetChild(i), depth + 1);
    return out;
}

TEST_F(ComputeShaderTest, TypeTreeNamesEveryField)
{
    ComputeShader* shader = Make();
    TypeTree tree;
    BuildTypeTree(*shader, tree, kNoTransferInstructionFlags);
    const std::string text = DescribeNames(tree);
    const auto resourceVector = [](const std::string& indent, const char* name) {
        return indent + name + " vector -1\n" + indent + "  Array Array -1\n" + indent + "    size int 4\n" + indent +
               "    data ComputeShaderResource -1\n" + indent + "      name FastPropertyName -1\n" + indent +
               "        name string -1\n" + indent + "          Array Array -1\n" + indent +
               "            size int 4\n" + indent + "            data char 1\n" + indent + "      bindPoint int 4\n";
    };
    const std::string expected = "Base ComputeShader -1\n"
                                 "  m_Name string -1\n"
                                 "    Array Array -1\n"
                                 "      size int 4\n"
                                 "      data char 1\n"
                                 "  kernels vector -1\n"
                                 "    Array Array -1\n"
                                 "      size int 4\n"
                                 "      data ComputeShaderKernel -1\n"
                                 "        name FastPropertyName -1\n"
                                 "          name string -1\n"
                                 "            Array Array -1\n"
                                 "              size int 4\n"
                                 "              data char 1\n" +
                                 resourceVector("        ", "cbs") + resourceVector("        ", "textures") +
                                 "        builtinSamplers vector -1\n"
                                 "          Array Array -1\n"
                                 "            size int 4\n"
                                 "            data ComputeShaderBuiltinSampler 8\n"
                                 "              sampler int 4\n"
                                 "              bindPoint int 4\n" +
                                 resourceVector("        ", "inBuffers") + resourceVector("        ", "outBuffers") +
                                 "        code vector -1\n"
                                 "          Array Array -1\n"
                                 "            size int 4\n"
                                 "            data UInt8 1\n"
                                 "  constantBuffers vector -1\n"
                                 "    Array Array -1\n"
                                 "      size int 4\n"
                                 "      data ComputeShaderCB -1\n" +
                                 "        name FastPropertyName -1\n"
                                 "          name string -1\n"
                                 "            Array Array -1\n"
                                 "              size int 4\n"
                                 "              data char 1\n"
                                 "        byteSize int 4\n"
                                 "        params vector -1\n"
                                 "          Array Array -1\n"
                                 "            size int 4\n"
                                 "            data ComputeShaderParam -1\n"
                                 "              name FastPropertyName -1\n"
                                 "                name string -1\n"
                                 "                  Array Array -1\n"
                                 "                    size int 4\n"
                                 "                    data char 1\n"
                                 "              type int 4\n"
                                 "              offset int 4\n"
                                 "              arraySize int 4\n"
                                 "              rowCount int 4\n"
                                 "              colCount int 4\n";
    EXPECT_EQ(text, expected);
    const TypeTree* code = FindTypeTreeChildByPath(tree, "kernels.Array.data.code");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->m_MetaFlag & (kHideInEditorMask | kAlignBytesFlag), kHideInEditorMask | kAlignBytesFlag);
}

class ComputeShaderFileTest : public ComputeShaderTest
{
protected:
    void SetUp() override
    {
        ComputeShaderTest::SetUp();
        SetBaseDirectory(m_Folder.Path());
        CreatePersistentManager(2);
    }
    void TearDown() override
    {
        ComputeShaderTest::TearDown();
        CleanupPersistentManager();
        ClearBaseDirectory();
    }
    TemporaryFolder m_Folder;
};

TEST_F(ComputeShaderFileTest, RoundTripsThroughAWrittenFile)
{
    ComputeShader* source = Make();
    source->SetName("particles");
    ComputeShaderKernel kernel;
    kernel.name.Init("Simulate");
    kernel.cbs.push_back(Resource("Step", 0));
    const uint8_t code[] = {9, 8, 7, 6, 5, 4, 3};
    kernel.code.Assign(code, code + 7);
    source->GetKernels().push_back(kernel);
    source->GetConstantBuffers().push_back(Buffer("Step", 48));
    std::vector<UInt8> body;
    WriteObjectToMemory(*source, body, kNoTransferInstructionFlags);
    SerializedFileWriter writer;
    writer.AddObject(1, ComputeShader::kClassID, body);
    ASSERT_TRUE(writer.WriteToFile(m_Folder / "compute.assets"));

    const int32_t id = GetPersistentManager()->PathAndLocalIDToInstanceID("compute.assets", 1);
    ComputeShader* loaded = PPtr<ComputeShader>(id).Get();
    ASSERT_NE(loaded, nullptr);
    m_Objects.push_back(loaded);
    EXPECT_STREQ(loaded->GetName(), "particles");
    std::vector<UInt8> again;
    WriteObjectToMemory(*loaded, again, kNoTransferInstructionFlags);
    EXPECT_EQ(again, body);
    // Loading made the device resources.
    ASSERT_TRUE(loaded->HasDeviceResources());
    ASSERT_EQ(loaded->GetRuntimeKernelCount(), 1);
    EXPECT_EQ(loaded->GetRuntimeKernels()[0].cbBindPoints[0], 0);
    EXPECT_EQ(loaded->GetConstantBufferTotalSize(), 48);
    ASSERT_EQ(m_Device.programCodes.size(), 1u);
    EXPECT_EQ(m_Device.programCodes[0], std::vector<uint8_t>(code, code + 7));
}

TEST_F(ComputeShaderTest, TruncatedOrHostileBodiesReadSafely)
{
    Stream whole;
    whole.String("x").Int(1).String("K").Int(0).Int(0).Int(0).Int(0).Int(0).Int(3).Raw({1, 2, 3}).Pad().Int(0);
    for (size_t cut = 0; cut < whole.bytes.size(); ++cut)
    {
        ComputeShader* shader = Make();
        LogCapture log;
        ReadObjectFromMemory(*shader, std::vector<UInt8>(whole.bytes.begin(), whole.bytes.begin() + long(cut)),
                             kNoTransferInstructionFlags);
        shader->FinishLoad(0);
    }
    // A kernel count, and a code length, far beyond the bytes there.
    for (const std::vector<uint8_t>& bytes :
         {Stream().String("x").Int(0x7FFFFFFF).bytes,
          Stream().String("x").Int(1).String("K").Int(0).Int(0).Int(0).Int(0).Int(0).Int(0x7FFFFFF0).bytes})
    {
        ComputeShader* shader = Make();
        LogCapture log;
        ReadObjectFromMemory(*shader, bytes, kNoTransferInstructionFlags);
        EXPECT_NE(log.Text(), "");
        for (const ComputeShaderKernel& kernel : shader->GetKernels())
            EXPECT_TRUE(kernel.code.Empty());
    }
    // A kernel takes at least 28 bytes: three claimed with the bytes of two are refused before any is made.
    Stream twoKernels;
    twoKernels.String("x").Int(3);
    for (int i = 0; i < 2; ++i)
        twoKernels.String("").Int(0).Int(0).Int(0).Int(0).Int(0).Int(0);
    ComputeShader* shader = Make();
    LogCapture log;
    ReadObjectFromMemory(*shader, twoKernels.bytes, kNoTransferInstructionFlags);
    EXPECT_NE(log.Text(), "");
    EXPECT_EQ(shader->GetKernels().capacity(), 0u);
}
} // namespace
