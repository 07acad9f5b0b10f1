#pragma once
// Included by the .cpp files of persistent classes: instantiates the four transfer operations
// (write, read, remap, type tree) from the class's Transfer template.
#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/RemapTransfer.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"

#define IMPLEMENT_OBJECT_SERIALIZE(TYPE)                                               \
    void TYPE::TransferWrite(BinaryWriteTransfer& transfer) { Transfer(transfer); }    \
    void TYPE::TransferRead(BinaryReadTransfer& transfer) { Transfer(transfer); }      \
    void TYPE::TransferRemap(RemapTransfer& transfer) { Transfer(transfer); }          \
    void TYPE::TransferTypeTree(TypeTreeTransfer& transfer) { Transfer(transfer); }
