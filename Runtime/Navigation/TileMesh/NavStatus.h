#pragma once
// Outcome words of the navigation runtime: the top bits give the outcome, the low 24 bits the details.
#include <cstdint>

typedef uint32_t dtStatusCode;

enum : uint32_t
{
    kNavFailure = 0x80000000u,
    kNavSuccess = 0x40000000u,
    kNavInProgress = 0x20000000u,
    kNavDetailMask = 0x00FFFFFFu,
    kNavWrongMagic = 0x00000001u,
    kNavWrongVersion = 0x00000002u,
    kNavOutOfMemory = 0x00000004u,
    kNavInvalidParam = 0x00000008u,
    kNavBufferTooSmall = 0x00000010u,
    kNavOutOfNodes = 0x00000020u,
    kNavPartialResult = 0x00000040u,
};

inline bool dtStatusFailed(dtStatusCode status) { return (status & kNavFailure) != 0; }
inline bool dtStatusSucceeded(dtStatusCode status) { return (status & kNavSuccess) != 0; }
inline bool dtStatusInProgress(dtStatusCode status) { return (status & kNavInProgress) != 0; }
