#pragma once
// Conversion of persistent references between instance IDs and (m_FileID, m_PathID) pairs of the serialized
// file being read or written. The persistent manager installs the real conversions; until then every file
// reference names no object and every instance ID gives the null reference.
#include "Runtime/Serialize/SerializeTypes.h"

struct FileReference
{
    SInt32 m_FileID = 0;
    SInt32 m_PathID = 0;
};

typedef SInt32 (*FileRefToInstanceIDFunction)(const FileReference& reference);
typedef FileReference (*InstanceIDToFileRefFunction)(SInt32 instanceID);

SInt32 FileRefToInstanceID(const FileReference& reference);
FileReference InstanceIDToFileRef(SInt32 instanceID);

// Null restores the default conversion.
void SetFileRefToInstanceIDFunction(FileRefToInstanceIDFunction function);
FileRefToInstanceIDFunction GetFileRefToInstanceIDFunction();
void SetInstanceIDToFileRefFunction(InstanceIDToFileRefFunction function);
InstanceIDToFileRefFunction GetInstanceIDToFileRefFunction();
