#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"

#include <algorithm>

ThreadedDisplayList::ThreadedDisplayList(const void* data, uint32_t size, const RecordedBindingSet& patches,
                                         bool programsSet, const bool stageBound[6], int32_t fogRecordOffset)
    : m_Bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size), m_Patches(patches),
      m_ProgramsSet(programsSet), m_FogRecordOffset(fogRecordOffset)
{
    std::copy(stageBound, stageBound + 6, m_StageBound);
}
