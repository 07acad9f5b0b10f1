#pragma once
// Fixed-width names used by serialized data, the transfer flags word and the field meta flags.
#include <cstdint>

typedef uint8_t UInt8;
typedef int8_t SInt8;
typedef uint16_t UInt16;
typedef int16_t SInt16;
typedef uint32_t UInt32;
typedef int32_t SInt32;
typedef uint64_t UInt64;
typedef int64_t SInt64;

// The options word of every transfer, fixed when the transfer is made.
enum TransferInstructionFlags : UInt32
{
    kNoTransferInstructionFlags = 0,
    // References are stored as the (m_FileID, m_PathID) pair of the file being read or written;
    // without it a reference is stored as its instance ID followed by a zero word.
    kReadWriteFromSerializedFile = 0x1,
    // Type trees only: nodes flagged kIgnoreInNumbering take no index.
    kFilterNumberingFromTypeTree = 0x20,
    // In-memory copy or clone: game objects skip their component list, components their game object,
    // transforms their parent and children.
    kSerializeForCopy = 0x4000,
    // The read runs on the loading thread.
    kReadOnLoadingThread = 0x800000,
    // The object comes from a built-in resource file.
    kBuiltinResourceFile = 0x1000000,
};

// Meta flags of a field: stored in its type-tree node and handed to the remap transfer's ID generator.
enum TransferMetaFlags : UInt32
{
    kNoTransferFlags = 0,
    kHideInEditorMask = 0x1,
    // A reference whose target is followed when referenced IDs are collected.
    kStrongPPtrMask = 0x40,
    // Excluded from node numbering when the transfer has kFilterNumberingFromTypeTree.
    kIgnoreInNumbering = 0x1000,
    // Padding to a multiple of 4 follows this field in the binary form.
    kAlignBytesFlag = 0x4000,
    // Some node below this one carries kAlignBytesFlag.
    kAnyChildUsesAlignBytesFlag = 0x8000,
};
