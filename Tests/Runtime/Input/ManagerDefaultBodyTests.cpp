// The global managers the player data stores with their defaults: each body, written then read into a fresh
// manager of its class, is consumed to its last byte with no corrupted-data report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Player/SettingsClasses.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"

namespace
{
// Keeps the settings classes' registration in this program.
[[gnu::used]] void (*const s_LinkSettingsClasses)() = &RegisterSettingsClasses;

Object* CreateDefault(int32_t classID)
{
    Object* object = Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object != nullptr)
        object->Reset();
    return object;
}

TEST(ManagerDefaultBody, WrittenBodyReadsBackToItsLastByte)
{
    struct Case
    {
        int32_t classID;
        const char* name;
    };
    const Case cases[] = {{129, "PlayerSettings"}, {13, "InputManager"}, {47, "QualitySettings"},
                          {78, "TagManager"},      {5, "TimeManager"},   {98, "DelayedCallManager"},
                          {147, "ResourceManager"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Object* source = CreateDefault(c.classID);
        ASSERT_NE(source, nullptr);
        std::vector<UInt8> bytes;
        WriteObjectToMemory(*source, bytes, 0);
        DeleteObjectImmediately(source);

        Object* copy = CreateDefault(c.classID);
        ASSERT_NE(copy, nullptr);
        inputtest::LogRecorder log;
        MemoryCacheReader input(bytes);
        BinaryReadTransfer reader(0);
        reader.GetCacheReader().InitRead(input, 0, bytes.size());
        copy->TransferRead(reader);
        EXPECT_FALSE(reader.GetCacheReader().IsOutOfData());
        EXPECT_EQ(reader.GetCacheReader().GetPosition(), bytes.size());
        for (const std::string& message : log.messages)
            EXPECT_EQ(message.find("is corrupted!"), std::string::npos) << message;
        DeleteObjectImmediately(copy);
    }
}
} // namespace
