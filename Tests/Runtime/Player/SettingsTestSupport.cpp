#include "SettingsTestSupport.h"

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"

namespace settingstest
{
// The engine is started once for the whole test program by the frame tests' environment (PlayerTestSupport).

std::vector<UInt8> Write(Object& object)
{
    std::vector<UInt8> bytes;
    WriteObjectToMemory(object, bytes, kNoTransferInstructionFlags);
    return bytes;
}

void Read(Object& object, const std::vector<UInt8>& bytes) { ReadObjectFromMemory(object, bytes, kNoTransferInstructionFlags); }
} // namespace settingstest
