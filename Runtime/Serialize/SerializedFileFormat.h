#pragma once
// The serialized-file container: a 20-byte big-endian header, a metadata block (version text, build target,
// object table, external references) and the object bodies. Shared by the reader and the fixture writer.
#include <string>

#include "Runtime/Serialize/SerializeTypes.h"

// The engine's version text: files whose version text has no line feed must carry exactly this one.
inline constexpr char kOrvelVersionText[] = "1.6.0";

enum SerializedFileConstants : UInt32
{
    kSerializedFileHeaderSize = 20,
    // Versions 0 and 2 to 9 are read; from 9 on the metadata follows the header.
    kLatestSerializedFileVersion = 9,
    kMetadataAfterHeaderVersion = 9,
    kVersionTextVersion = 7,  // version text and long-identifier flag
    kBuildTargetVersion = 8,  // build target
    kExternalGUIDVersion = 5, // GUID and type of external references, trailing text
    kExternalLeadingTextVersion = 6,
    // This platform's build target number.
    kRunningBuildTarget = 9,
    // Class and type ID 1012 are read as 1011.
    kObsoleteClassID = 1012,
    kReplacementClassID = 1011,
};

enum
{
    kNoBuildTarget = -2,
};

// One row of a file's object table. byteStart is relative to the start of the file's bytes in its source.
struct ObjectEntry
{
    SInt32 localID;
    UInt32 byteStart;
    UInt32 byteSize;
    UInt32 typeID;
    UInt16 classID;
    UInt16 destroyed;
};

// A file another file refers to: file ID k of a file is its k-th external reference.
struct ExternalReference
{
    std::string pathName;
    SInt32 type = 0;
    UInt32 guid[4] = {0, 0, 0, 0};
};
