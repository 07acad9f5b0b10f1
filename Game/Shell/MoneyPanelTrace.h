#pragma once
// The money panels' steps in the main road trace (on with the trace-main-road setting): what a person sees the
// bank, the bag panel and the paired lists do, one line a step. Never a typed secret or the bank's check text.
#include <cstdint>

namespace MoneyPanelTrace
{
void Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
} // namespace MoneyPanelTrace
