#pragma once
// Stand-in engine classes for tests and benchmarks: a class with the engine's class ID and name
// and no fields or behaviour of its own.
#include "Runtime/Objects/ObjectDefines.h"

#define ORVEL_STAND_IN_CLASS_WITH(TYPE, PARENT, ID, REGISTER)                                         \
    class TYPE : public PARENT                                                                       \
    {                                                                                                \
        REGISTER(TYPE, PARENT, ID)                                                                   \
    public:                                                                                          \
        TYPE(MemLabelId label, ObjectCreationMode mode) : PARENT(label, mode) {}                     \
    };
#define ORVEL_STAND_IN_CLASS(TYPE, PARENT, ID) ORVEL_STAND_IN_CLASS_WITH(TYPE, PARENT, ID, REGISTER_DERIVED_CLASS)
#define ORVEL_STAND_IN_ABSTRACT_CLASS(TYPE, PARENT, ID) \
    ORVEL_STAND_IN_CLASS_WITH(TYPE, PARENT, ID, REGISTER_DERIVED_ABSTRACT_CLASS)
