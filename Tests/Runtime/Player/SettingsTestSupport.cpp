#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace settingstest
{
namespace
{
// Engine start as far as the settings go, once for the whole test program.
class SettingsEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RunInitializeCallbacks();
        RegisterAllClasses();
        InitializeAllClasses();
        CallInitializeClassCallbacks();
        CallPostInitializeClassCallbacks();
    }
    void TearDown() override
    {
        std::vector<Object*> objects;
        Object::ListObjectsOfClass(0, &objects, false);
        for (Object* object : objects)
            DeleteObjectImmediately(object);
        CallCleanupClassCallbacks();
        RunCleanupCallbacks();
    }
};

[[maybe_unused]] testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new SettingsEnvironment);
} // namespace

std::vector<UInt8> Write(Object& object)
{
    std::vector<UInt8> bytes;
    WriteObjectToMemory(object, bytes, kNoTransferInstructionFlags);
    return bytes;
}

void Read(Object& object, const std::vector<UInt8>& bytes) { ReadObjectFromMemory(object, bytes, kNoTransferInstructionFlags); }
} // namespace settingstest
