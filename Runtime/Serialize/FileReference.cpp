#include "Runtime/Serialize/FileReference.h"

namespace
{
FileRefToInstanceIDFunction gFileRefToInstanceID = nullptr;
InstanceIDToFileRefFunction gInstanceIDToFileRef = nullptr;
} // namespace

SInt32 FileRefToInstanceID(const FileReference& reference)
{
    return gFileRefToInstanceID != nullptr ? gFileRefToInstanceID(reference) : 0;
}

FileReference InstanceIDToFileRef(SInt32 instanceID)
{
    return gInstanceIDToFileRef != nullptr ? gInstanceIDToFileRef(instanceID) : FileReference();
}

void SetFileRefToInstanceIDFunction(FileRefToInstanceIDFunction function) { gFileRefToInstanceID = function; }
FileRefToInstanceIDFunction GetFileRefToInstanceIDFunction() { return gFileRefToInstanceID; }
void SetInstanceIDToFileRefFunction(InstanceIDToFileRefFunction function) { gInstanceIDToFileRef = function; }
InstanceIDToFileRefFunction GetInstanceIDToFileRefFunction() { return gInstanceIDToFileRef; }
