#pragma once
// The eight step directions of outline tracing (each 45 degrees counter-clockwise of the one before, y
// upward) and the label of the vector from B to A: V[label(A, B)] points 45 degrees counter-clockwise of A - B.
#include <cstdint>

constexpr int32_t kOutlineStepX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int32_t kOutlineStepY[8] = {0, -1, -1, -1, 0, 1, 1, 1};

inline int32_t OutlineSign(float value) { return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0); }

inline int32_t OutlineStepLabel(float ax, float ay, float bx, float by)
{
    // Entry 4 (A equal to B) is never read by the callers.
    constexpr int32_t kLabels[9] = {0, 1, 2, 7, 0, 3, 6, 5, 4};
    return kLabels[4 + 3 * OutlineSign(ax - bx) - OutlineSign(ay - by)];
}
