#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Tests/Runtime/Serialize/SerializeTestFixtures.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

using Vitrail::FastPropertyName;

namespace
{
bool IsOrdinary(const FastPropertyName& name) { return name.index >= 0; }

TEST(FastPropertyNameTest, InterningAndReverseLookups)
{
    const FastPropertyName main("_TestMainTex");
    const FastPropertyName again("_TestMainTex");
    const FastPropertyName other("_TestOtherTex");
    const FastPropertyName empty("");
    const FastPropertyName fog(BuiltinShaderParams::VectorName(kShaderVecFogColor));
    const FastPropertyName view(BuiltinShaderParams::MatrixName(kShaderMatView));
    const FastPropertyName texture(BuiltinShaderParams::TextureName(3));

    struct Case
    {
        const char* what;
        FastPropertyName name;
        const char* expectedName;
    };
    FastPropertyName unset, neverIssued, vectorOutside, matrixOutside, textureOutside;
    neverIssued.index = 0x3FFFFFFF;
    vectorOutside.index = int32_t(kBuiltinVectorIdBit | uint32_t(kBuiltinVectorCount));
    matrixOutside.index = int32_t(kBuiltinMatrixIdBit | 0x1000u);
    textureOutside.index = int32_t(kBuiltinTextureIdBit | uint32_t(kBuiltinTextureCount));
    const Case cases[] = {
        {"ordinary", main, "_TestMainTex"},
        {"empty", empty, ""},
        {"built-in vector", fog, BuiltinShaderParams::VectorName(kShaderVecFogColor)},
        {"built-in matrix", view, BuiltinShaderParams::MatrixName(kShaderMatView)},
        {"built-in texture", texture, BuiltinShaderParams::TextureName(3)},
        {"unset", unset, "<noninit>"},
        {"never issued", neverIssued, "<noninit>"},
        {"vector index outside its table", vectorOutside, "<noninit>"},
        {"matrix index outside its table", matrixOutside, "<noninit>"},
        {"texture index outside its table", textureOutside, "<noninit>"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.name.GetName(), c.expectedName) << c.what;

    EXPECT_EQ(main, again);
    EXPECT_NE(main, other);
    EXPECT_TRUE(IsOrdinary(main) && IsOrdinary(other) && IsOrdinary(empty));
    EXPECT_EQ(uint32_t(fog.index), kBuiltinVectorIdBit | uint32_t(kShaderVecFogColor));
    EXPECT_EQ(uint32_t(view.index), kBuiltinMatrixIdBit | uint32_t(kShaderMatView));
    EXPECT_EQ(uint32_t(texture.index), kBuiltinTextureIdBit | 3u);
    EXPECT_TRUE(fog.IsBuiltinVector() && view.IsBuiltinMatrix() && texture.IsBuiltinTexture());
    EXPECT_FALSE(unset.IsBuiltin() || unset.IsBuiltinTexture() || main.IsBuiltin());

    FastPropertyName nullName("_TestMainTex");
    nullName.Init(nullptr);
    EXPECT_EQ(nullName.index, -1);
}

TEST(FastPropertyNameTest, HashesAndCollisions)
{
    // The standard check value of the IEEE CRC-32, masked to 28 bits.
    EXPECT_EQ(FastPropertyName::HashName("123456789"), 0x0BF43926u);
    EXPECT_EQ(FastPropertyName::HashName(""), 0u);

    // Two names with the same 28-bit hash: the one later in byte order wins.
    const char* first = "_Prop3985819";
    const char* later = "_Prop4420602";
    ASSERT_EQ(FastPropertyName::HashName(first), FastPropertyName::HashName(later));
    const FastPropertyName laterName(later);
    const FastPropertyName firstName(first);
    FastPropertyName found;
    found.InitFromHash(FastPropertyName::HashName(first));
    EXPECT_EQ(found, laterName);

    found.InitFromHash(FastPropertyName::HashName("_TestUnhashedName"));
    EXPECT_EQ(found.index, -1);

    const FastPropertyName tint("_TestTint");
    found.InitFromHash(FastPropertyName::HashName("_TestTint"));
    EXPECT_EQ(found, tint);
}

TEST(FastPropertyNameTest, StoredAsItsName)
{
    TypeTree tree;
    FastPropertyName name("_TestStored");
    TypeTreeTransfer typeTree(tree, 0, &name, sizeof(name));
    typeTree.BeginTransfer("Base", FastPropertyName::GetTypeString(), &name, 0);
    name.Transfer(typeTree);
    typeTree.EndTransfer();
    const TypeTree& node = tree;
    EXPECT_EQ(node.m_Type, "FastPropertyName");
    ASSERT_EQ(node.GetChildCount(), 1u);
    EXPECT_EQ(node.GetChild(0).m_Name, "name");
    EXPECT_EQ(node.GetChild(0).m_Type, "string");

    // Length, text, padding to four bytes; the id is not stored.
    std::vector<UInt8> bytes = WriteToMemory(name);
    const std::vector<UInt8> expected = {11, 0, 0, 0, '_', 'T', 'e', 's', 't', 'S', 't', 'o', 'r', 'e', 'd', 0};
    EXPECT_EQ(bytes, expected);
    FastPropertyName read;
    ReadFromMemory(read, bytes);
    EXPECT_EQ(read, name);

    // An unset id is written as "<noninit>", which reads back as an ordinary name of that text.
    FastPropertyName unset;
    bytes = WriteToMemory(unset);
    ReadFromMemory(read, bytes);
    EXPECT_TRUE(IsOrdinary(read));
    EXPECT_STREQ(read.GetName(), "<noninit>");

    // Truncated data is reported and never gives the written id.
    bytes = WriteToMemory(name);
    bytes.resize(6);
    FastPropertyName truncated;
    {
        LogCapture quiet;
        ReadFromMemory(truncated, bytes);
    }
    EXPECT_NE(truncated.index, name.index);
}

// The counter and the table are process-wide, so the first id and cleanup are looked at in a fresh
// process of their own. The child reports the first failed check as its exit code.
int FreshProcessChecks()
{
    FastPropertyName first("_FreshFirst");
    if (first.index != 0)
        return 1;
    FastPropertyName second("_FreshSecond");
    if (second.index != 1)
        return 2;
    FastPropertyName::Cleanup();
    FastPropertyName::Cleanup(); // twice is harmless
    FastPropertyName after("_FreshFirst");
    if (after.index <= second.index)
        return 3;
    if (std::string(after.GetName()) != "_FreshFirst" || std::string(first.GetName()) != "<noninit>")
        return 4;
    FastPropertyName builtin(BuiltinShaderParams::VectorName(0));
    if (uint32_t(builtin.index) != kBuiltinVectorIdBit)
        return 5;
    FastPropertyName::Cleanup();
    return 0;
}

TEST(FastPropertyNameDeathTest, FirstIdIsZeroAndCleanupNeverReusesIds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(_exit(FreshProcessChecks()), testing::ExitedWithCode(0), "");
}
} // namespace
