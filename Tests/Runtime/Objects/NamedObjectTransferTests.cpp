// The name through the engine's own transfers.
#include <gtest/gtest.h>

#include "ObjectsTestSupport.h"
#include "Runtime/Objects/TextAsset.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"

using namespace testclasses;

namespace
{
TextAsset* CreateAsset()
{
    return static_cast<TextAsset*>(Object::CreateObjectByClassID(49, 0, kMemTextAsset, kCreateObjectDefault));
}

TEST(NamedObjectTransfer, FiveByteNameTakesTwelveBytesAndReadsBack)
{
    TextAsset* asset = CreateAsset();
    asset->SetName("Crate");
    std::vector<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer writer;
    writer.GetCacheWriter().InitWrite(sink);
    asset->TransferWrite(writer);
    writer.GetCacheWriter().CompleteWriting();
    // The name: length, five bytes, three bytes of padding; then the empty text and path, a length each.
    EXPECT_EQ(bytes.size(), 12u + 4u + 4u);

    TextAsset* copy = CreateAsset();
    MemoryCacheReader source(bytes);
    BinaryReadTransfer reader;
    reader.GetCacheReader().InitRead(source, 0, bytes.size());
    copy->TransferRead(reader);
    EXPECT_STREQ(copy->GetName(), "Crate");
    DeleteObjectImmediately(asset);
    DeleteObjectImmediately(copy);
}

TEST(NamedObjectTransfer, TypeTreeIsABaseNodeWithTheNameString)
{
    TextAsset* asset = CreateAsset();
    TypeTree root;
    TypeTreeTransfer transfer(root, 0);
    transfer.Transfer(*asset, "Base");
    EXPECT_EQ(root.m_Name, "Base");
    EXPECT_EQ(root.m_Type, "TextAsset");
    ASSERT_EQ(root.GetChildCount(), 3u); // the name first, then the text asset's own two strings
    EXPECT_EQ(root.GetChild(0).m_Name, "m_Name");
    EXPECT_EQ(root.GetChild(0).m_Type, "string");
    EXPECT_EQ(root.GetChild(1).m_Name, "m_Script");
    EXPECT_EQ(root.GetChild(2).m_Name, "m_PathName");
    DeleteObjectImmediately(asset);
}
} // namespace
