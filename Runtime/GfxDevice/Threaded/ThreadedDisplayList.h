#pragma once
// A block of recorded device commands with the patch tables that refresh its property-bound values when it is
// called. Calling a list does not replay it yet: the commands took effect once when the recording ended.
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/ThreadSharedObject.h"

class ThreadedDisplayList : public ThreadSharedObject
{
public:
    ThreadedDisplayList(const void* data, uint32_t size, const RecordedBindingSet& patches, bool programsSet,
                        const bool stageBound[6], int32_t fogRecordOffset);

    void Call() {}

    const std::vector<uint8_t>& GetBytes() const { return m_Bytes; }
    const RecordedBindingSet& GetPatches() const { return m_Patches; }
    bool SetsPrograms() const { return m_ProgramsSet; }
    bool IsStageBound(int stage) const { return stage >= 0 && stage < 6 && m_StageBound[stage]; }
    int32_t GetFogRecordOffset() const { return m_FogRecordOffset; }

private:
    std::vector<uint8_t> m_Bytes;
    RecordedBindingSet m_Patches;
    bool m_ProgramsSet;
    bool m_StageBound[6];
    int32_t m_FogRecordOffset;
};
