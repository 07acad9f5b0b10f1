#pragma once
// Names a component in its class-wide "current" slot while its callbacks run, and clears the slot on the way
// out, also when a callback raises: handlers may read who called them, and nothing stays marked afterwards.
#include "Platform/Managed/Ref.h"

template <typename T>
class PexaRunningMark
{
public:
    PexaRunningMark(managed::Ref<T>& slot, T* running) : m_Slot(slot) { m_Slot = managed::Ref<T>(running); }
    ~PexaRunningMark() { m_Slot = nullptr; }
    PexaRunningMark(const PexaRunningMark&) = delete;
    PexaRunningMark& operator=(const PexaRunningMark&) = delete;

private:
    managed::Ref<T>& m_Slot;
};
