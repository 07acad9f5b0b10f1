#include "Game/Data/BootRecords.h"

#include "Platform/Managed/Runtime.h"

ORVEL_DEFINE_CLASS(IntPair2, System::Object, "Assembly-CSharp.dll", "", "IntPair2") {}
ORVEL_DEFINE_CLASS(BootTables, System::Object, "Assembly-CSharp.dll", "", "BootTables") {}
ORVEL_DEFINE_CLASS(BootEntry, System::Object, "Assembly-CSharp.dll", "", "BootEntry") {}
ORVEL_DEFINE_CLASS(BootEntryGroup, System::Object, "Assembly-CSharp.dll", "", "BootEntryGroup") {}
ORVEL_DEFINE_STRUCT(IntPairStruct, "Assembly-CSharp.dll", "", "IntPairStruct") {}

void BootTables::Ctor()
{
    Pairs = managed::Array<IntPair2>::New(5);
}

void BootEntry::Ctor(managed::Array<float>* values, int32_t extra)
{
    managed::NullCheck(values);
    managed::Ref<managed::Array<float>> kept = managed::Array<float>::New(5);
    for (int32_t i = 0; i < 5; ++i)
        (*kept)[i] = (*values)[i];  // bounds-checked: a short array raises
    Values = kept;
    Extra = extra;
}

void BootEntryGroup::Ctor()
{
    Entries = managed::Array<BootEntry>::New(kEntryCount);
}
