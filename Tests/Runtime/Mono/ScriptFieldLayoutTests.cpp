// Byte layout of script fields, arrays and lists, nested classes, and hostile data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/Serialization/ScriptFieldTransfer.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Tests/Runtime/Mono/MonoTestSupport.h"
#include "Tests/Runtime/Mono/ScriptSerializationTestSupport.h"
#include "Tests/Runtime/Mono/SerializationTestScripts.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

using namespace scriptser;
namespace Generic = System::Collections::Generic;

namespace
{
ObjectBodyWriter& Identity(ObjectBodyWriter& w)
{
    for (int i = 0; i < 16; ++i)
        w.Float(i % 5 == 0 ? 1.0F : 0.0F);
    return w;
}

TEST(ScriptFieldLayout, SmallFieldsAlignAndStringsEndAtTheirFirstNul)
{
    auto script = managed::New<Game::Small>();
    script->m_SByte = -1;
    script->m_Int = 7;
    script->m_First = true;
    script->m_Second = true;
    script->m_Text = System::String::NewUtf16(u"a\0b", 3);
    script->m_Matrix.m00 = script->m_Matrix.m11 = script->m_Matrix.m22 = script->m_Matrix.m33 = 1.0F;
    ObjectBodyWriter expected;
    expected.UInt8Value(0xFF).Align().Int32(7).UInt8Value(1).Align().UInt8Value(1).Align().String("a");
    Identity(expected);
    const std::vector<uint8_t> bytes = WriteScript(script.Get());
    EXPECT_EQ(bytes, expected.Bytes());

    // A stored boolean other than 0 or 1 reads as true: a C++ bool may hold nothing else.
    ObjectBodyWriter odd;
    odd.UInt8Value(0xFF).Align().Int32(7).UInt8Value(1).Align().UInt8Value(0x97).Align().String("a");
    Identity(odd);
    auto copy = managed::New<Game::Small>();
    EXPECT_FALSE(ReadScript(copy.Get(), odd.Bytes()));
    uint8_t second = 0;
    memcpy(&second, &copy->m_Second, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(copy->m_Int, 7);

    // Stored bytes with an embedded NUL give the text before it; a length of 0 gives "", not null.
    ObjectBodyWriter nul;
    nul.UInt8Value(1).Align().Int32(2).UInt8Value(0).Align().UInt8Value(0).Align().Int32(3).Raw("a\0b", 3).Align();
    Identity(nul);
    ReadScript(copy.Get(), nul.Bytes());
    EXPECT_EQ(copy->m_Text->ToUtf8(), "a");
    ObjectBodyWriter empty;
    empty.UInt8Value(1).Align().Int32(2).UInt8Value(0).Align().UInt8Value(0).Align().String("");
    Identity(empty);
    ReadScript(copy.Get(), empty.Bytes());
    ASSERT_TRUE(copy->m_Text);
    EXPECT_EQ(copy->m_Text->get_Length(), 0);
    // A null string writes a zero count.
    copy->m_Text = nullptr;
    EXPECT_EQ(WriteScript(copy.Get()), empty.Bytes());
}

TEST(ScriptFieldLayout, HostileLengthsAndCountsLeaveEmptyValuesAndStopTheRead)
{
    struct Case
    {
        const char* name;
        int32_t length;
    };
    for (const Case& c : {Case{"negative", -5}, Case{"beyond the data", 0x7fffffff}, Case{"one past", 5}})
    {
        SCOPED_TRACE(c.name);
        ObjectBodyWriter w;
        w.UInt8Value(1).Align().Int32(2).UInt8Value(1).Align().UInt8Value(1).Align().Int32(c.length).Raw("abcd", 4);
        auto script = managed::New<Game::Small>();
        EXPECT_TRUE(ReadScript(script.Get(), w.Bytes()));
        ASSERT_TRUE(script->m_Text);
        EXPECT_EQ(script->m_Text->get_Length(), 0);
        EXPECT_EQ(script->m_Int, 2);
        EXPECT_EQ(script->m_Matrix.m00, 0.0F);
    }

    // An array count beyond the data gives an empty array.
    ObjectBodyWriter floats;
    floats.Int32(1000000000).Float(1);
    auto arrays = managed::New<Game::Arrays>();
    EXPECT_TRUE(ReadScript(arrays.Get(), floats.Bytes()));
    ASSERT_TRUE(arrays->m_Floats);
    EXPECT_EQ(arrays->m_Floats->get_Length(), 0);

    // Elements of a class without serialized fields take no bytes; the count is still bounded by
    // the bytes left, so no object is made per claimed element.
    ObjectBodyWriter empties;
    empties.Int32(0).Int32(0).Int32(1000000).Int32(0).Int32(0).Int32(0);
    arrays = managed::New<Game::Arrays>();
    EXPECT_TRUE(ReadScript(arrays.Get(), empties.Bytes()));
    ASSERT_TRUE(arrays->m_Empties);
    EXPECT_EQ(arrays->m_Empties->get_Length(), 0);
}

TEST(ScriptFieldLayout, ArraysKeepTheirObjectForTheSameLengthAndListsExposeTheirSize)
{
    auto script = managed::New<Game::Arrays>();
    script->m_Floats = managed::Array<float>::New(3);
    auto list = managed::New<Generic::List<int32_t>>(8);
    for (int i = 0; i < 3; ++i)
        list->Add(i + 10);
    script->m_List = list;
    ObjectBodyWriter written;
    written.Int32(3).Float(0).Float(0).Float(0).Int32(3).Int32(10).Int32(11).Int32(12);
    written.Int32(0).Int32(0).Int32(0).Int32(0);  // empties, inners, null list and null array
    EXPECT_EQ(WriteScript(script.Get()), written.Bytes());
    EXPECT_FALSE(script->m_TargetList);  // writing leaves a null list null

    managed::Array<float>* floats = script->m_Floats.Get();
    managed::Array<int32_t>* items = list->_items.Get();
    ObjectBodyWriter same;
    same.Int32(3).Float(1).Float(2).Float(3).Int32(3).Int32(4).Int32(5).Int32(6);
    same.Int32(2).Int32(2).Int32(7).Float(0.5F).Int32(8).Float(1.5F).Int32(2).PPtr(0, 0).PPtr(0, 0).Int32(0);
    ReadScript(script.Get(), same.Bytes());
    EXPECT_EQ(script->m_Floats.Get(), floats);
    EXPECT_EQ((*floats)[2], 3.0F);
    EXPECT_EQ(list->_items.Get(), items);
    EXPECT_EQ(list->get_Capacity(), 8);
    EXPECT_EQ(list->get_Count(), 3);
    EXPECT_EQ((*items)[0], 4);
    // Empty-class elements are constructed; struct elements are read in place.
    ASSERT_EQ(script->m_Empties->get_Length(), 2);
    EXPECT_TRUE((*script->m_Empties)[0]);
    EXPECT_EQ((*script->m_Inners)[1].m_A, 8);
    // A null list receives a new list holding what was read; references of ID 0 read as nulls.
    ASSERT_TRUE(script->m_TargetList);
    EXPECT_EQ(script->m_TargetList->get_Count(), 2);
    EXPECT_FALSE((*script->m_TargetList->_items)[0]);
    ASSERT_TRUE(script->m_TargetArray);
    EXPECT_EQ(script->m_TargetArray->get_Length(), 0);

    ObjectBodyWriter other;
    other.Int32(2).Float(1).Float(2).Int32(5).Int32(1).Int32(2).Int32(3).Int32(4).Int32(5);
    other.Int32(0).Int32(0).Int32(0).Int32(0);
    ReadScript(script.Get(), other.Bytes());
    EXPECT_NE(script->m_Floats.Get(), floats);
    EXPECT_EQ(script->m_Floats->get_Length(), 2);
    EXPECT_NE(list->_items.Get(), items);
    EXPECT_EQ(list->get_Capacity(), 5);
    EXPECT_EQ(list->get_Count(), 5);
}

TEST(ScriptFieldLayout, BooleanArraysArePaddedAndNestedNullClassesAreConstructed)
{
    auto script = managed::New<Game::EveryKind>();
    script->m_Bools = managed::Array<bool>::New(3);
    const std::vector<uint8_t> bytes = WriteScript(script.Get());
    // Writing made the null nested class field a constructed object that stays.
    ASSERT_TRUE(script->m_Payload);
    auto copy = managed::New<Game::EveryKind>();
    const int constructed = Game::Payload::s_Constructed.load();
    ReadScript(copy.Get(), bytes);
    EXPECT_EQ(Game::Payload::s_Constructed.load(), constructed + 1);
    ASSERT_TRUE(copy->m_Payload);
    ASSERT_TRUE(copy->m_Bools);
    EXPECT_EQ(copy->m_Bools->get_Length(), 3);
    EXPECT_EQ(WriteScript(copy.Get()), bytes);
}

TEST(ScriptFieldLayout, ReferencesAreWrittenFromTheStoredInstanceID)
{
    Object* transform = Object::CreateObjectByClassID(4, 0, kMemBaseObject, kCreateObjectDefault);
    const int32_t id = transform->GetInstanceID();
    auto script = managed::New<Game::References>();
    script->m_Target = static_cast<OrvelEngine::Transform*>(GetOrCreateScriptWrapper(transform));
    DeleteObjectImmediately(transform);
    // The wrapper outlived its object: its ID is still written.
    const std::vector<uint8_t> bytes = WriteScript(script.Get());
    std::vector<uint8_t> reference(8);
    memcpy(reference.data(), &id, 4);
    EXPECT_TRUE(std::search(bytes.begin(), bytes.end(), reference.begin(), reference.end()) != bytes.end());
    // Reading an ID whose object is gone stores null.
    auto copy = managed::New<Game::References>();
    ReadScript(copy.Get(), bytes);
    EXPECT_FALSE(copy->m_Target);
}
} // namespace

namespace
{
TEST(ScriptFieldLayout, AStringInAResourceImageConsumesSizeAndOffsetAndStaysEmpty)
{
    std::vector<uint8_t> imageBytes(16, 'x');
    ResourceImage image;
    image.data = imageBytes.data();
    image.size = static_cast<UInt32>(imageBytes.size());
    ObjectBodyWriter w;
    w.Int32(4).Int32(8).UInt8Value(0xFE).Align();
    const std::vector<uint8_t>& bytes = w.Bytes();
    MemoryCacheReader source(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCacheReader().InitRead(source, 0, bytes.size());
    transfer.GetCacheReader().SetActiveResourceImage(&image);
    auto script = managed::New<Game::EveryKind>();
    TransferScriptInstance(transfer, script.Get(), Game::EveryKind::Class(), nullptr);
    EXPECT_EQ(transfer.GetCacheReader().GetActiveResourceImage(), nullptr);
    transfer.GetCacheReader().End();
    ASSERT_TRUE(script->m_String);
    EXPECT_EQ(script->m_String->get_Length(), 0);
    EXPECT_EQ(script->m_SByte, -2);
}
} // namespace
