#pragma once
// The ID generator of the remap transfer: maps each reference's instance ID, with the meta flags in effect
// for it, to the instance ID the reference should hold.
#include "Runtime/Serialize/SerializeTypes.h"

class GenerateIDFunctor
{
public:
    virtual SInt32 GenerateInstanceID(SInt32 instanceID, UInt32 metaFlags) = 0;
    virtual ~GenerateIDFunctor() {}
};
