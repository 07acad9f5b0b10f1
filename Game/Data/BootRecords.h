#pragma once
// The records the boot object builds from its tab-separated text resources: text pairs with five
// number pairs, per-gun level groups of 61 entries, and the group layouts' offsets.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"

class IntPair2 : public System::Object
{
    ORVEL_CLASS(IntPair2)
public:
    ORVEL_DECLARE_FIELD(A, int32_t);
    ORVEL_DECLARE_FIELD(B, int32_t);
};

class BootTables : public System::Object
{
    ORVEL_CLASS(BootTables)
public:
    ORVEL_DECLARE_FIELD(Text1, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(Text2, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(Pairs, managed::Ref<managed::Array<IntPair2>>);

    // Five empty pair slots; the boot object fills them line by line.
    void Ctor();
};

class BootEntry : public System::Object
{
    ORVEL_CLASS(BootEntry)
public:
    ORVEL_DECLARE_FIELD(Values, managed::Ref<managed::Array<float>>);
    ORVEL_DECLARE_FIELD(Extra, int32_t);

    // Copies the first five values (a shorter array raises IndexOutOfRangeException, a null one
    // NullReferenceException).
    ORVEL_DECLARE_CONSTRUCTOR(void(managed::Array<float>* values, int32_t extra));
};

class BootEntryGroup : public System::Object
{
    ORVEL_CLASS(BootEntryGroup)
public:
    static constexpr int32_t kEntryCount = 61;
    ORVEL_DECLARE_FIELD(Entries, managed::Ref<managed::Array<BootEntry>>);

    // 61 empty entry slots.
    void Ctor();
};

struct IntPairStruct
{
    ORVEL_STRUCT(IntPairStruct)
    ORVEL_DECLARE_FIELD(A, int32_t);
    ORVEL_DECLARE_FIELD(B, int32_t);

    void Set(int32_t a, int32_t b)
    {
        A = a;
        B = b;
    }
    ORVEL_EXPOSE(Set);
};
