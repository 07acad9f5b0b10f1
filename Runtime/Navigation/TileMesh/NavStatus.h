#pragma once
// Outcome words of the navigation runtime: the top bits give the outcome, the low 24 bits the details.
#include <cstdint>

typedef uint32_t dtStatusCode;

constexpr uint32_t kNavFailure = 0x80000000u;
constexpr uint32_t kNavSuccess = 0x40000000u;
constexpr uint32_t kNavInProgress = 0x20000000u;
constexpr uint32_t kNavDetailMask = 0x00FFFFFFu;
constexpr uint32_t kNavWrongMagic = 0x00000001u;
constexpr uint32_t kNavWrongVersion = 0x00000002u;
constexpr uint32_t kNavOutOfMemory = 0x00000004u;
constexpr uint32_t kNavInvalidParam = 0x00000008u;
constexpr uint32_t kNavBufferTooSmall = 0x00000010u;
constexpr uint32_t kNavOutOfNodes = 0x00000020u;
constexpr uint32_t kNavPartialResult = 0x00000040u;

inline bool dtStatusFailed(dtStatusCode status) { return (status & kNavFailure) != 0; }
inline bool dtStatusSucceeded(dtStatusCode status) { return (status & kNavSuccess) != 0; }
inline bool dtStatusInProgress(dtStatusCode status) { return (status & kNavInProgress) != 0; }
