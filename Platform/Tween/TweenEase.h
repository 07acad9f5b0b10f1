#pragma once
// The layer's ease numbers. 0 is linear; then, per family, in, out and in-out:
//   1-3 quadratic, 4-6 cubic, 7-9 quartic, 10-12 quintic, 13-15 sine, 16-18 exponential, 19-21 circular.
// Every curve maps 0 to 0 and 1 to 1; numbers outside the table ease linearly.

namespace tween
{
constexpr int kEaseLinear = 0;
constexpr int kEaseCount = 22;

float Ease(int easeType, float t);
} // namespace tween
