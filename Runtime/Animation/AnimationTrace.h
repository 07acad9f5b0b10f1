#pragma once
// The animation trace (orvel-player --trace-animation): when it is on, each animation asset logs one
// "animation: ..." line as it finishes loading. Off by default.
void SetAnimationTraceEnabled(bool enabled);
bool IsAnimationTraceEnabled();
// Logs "animation: " and the formatted text when the trace is on.
void TraceAnimation(const char* format, ...) __attribute__((format(printf, 1, 2)));
