// The text asset and the program text asset built on it.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Objects/TextAsset.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Shaders/CGProgram.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

void RegisterAllClasses();

namespace
{
// The object model with the text asset classes, once for the test program.
class TextAssetEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RunInitializeCallbacks();
        RegisterAllClasses(); // the text asset and, through the device library, the program text asset
        InitializeAllClasses();
    }
    void TearDown() override
    {
        CallCleanupClassCallbacks();
        RunCleanupCallbacks();
    }
};
[[maybe_unused]] testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new TextAssetEnvironment);
} // namespace

TEST(TextAsset, WritesNameScriptPathAndReadsBack)
{
    auto* asset = static_cast<TextAsset*>(Object::CreateObjectByClassID(49, 0, kMemTextAsset, kCreateObjectDefault));
    ASSERT_NE(asset, nullptr);
    asset->SetName("A");
    EXPECT_TRUE(asset->SetScript("hello"));
    asset->SetPathName("p");
    std::vector<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer writer;
    writer.GetCacheWriter().InitWrite(sink);
    asset->TransferWrite(writer);
    writer.GetCacheWriter().CompleteWriting();
    ASSERT_EQ(bytes.size(), 8u + 12u + 8u); // "A", "hello", "p", each length-prefixed and padded to 4
    EXPECT_EQ(bytes[8], 5);
    EXPECT_EQ(bytes[24], 'p');

    auto* copy = static_cast<TextAsset*>(Object::CreateObjectByClassID(49, 0, kMemTextAsset, kCreateObjectDefault));
    MemoryCacheReader source(bytes);
    BinaryReadTransfer reader;
    reader.GetCacheReader().InitRead(source, 0, bytes.size());
    copy->TransferRead(reader);
    EXPECT_EQ(copy->GetScript(), "hello");
    EXPECT_EQ(copy->GetPathName(), "p");
    EXPECT_EQ(copy->GetScriptClassName(), "");

    auto* program = static_cast<CGProgram*>(Object::CreateObjectByClassID(109, 0, kMemShader, kCreateObjectDefault));
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->GetScriptClassName(), "");
    program->m_ProgramName = "Hidden/Program";
    EXPECT_EQ(program->GetScriptClassName(), "Hidden/Program");
    DeleteObjectImmediately(asset);
    DeleteObjectImmediately(copy);
    DeleteObjectImmediately(program);
}
