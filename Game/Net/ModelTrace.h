#pragma once
// The feature models' trace: with the deployment setting "trace-game-models" on, one log line for each
// change of the bag, shop, exchange, mail and ranking models. Off (the default) it says nothing.
namespace ModelTrace
{
// Whether the trace is on; the setting is read once, on first use.
bool IsOn();
// Reads the setting again (for tests, and after the installation's settings change).
void ReloadSetting();
// "game models: " and the formatted text, when on.
void Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
} // namespace ModelTrace
