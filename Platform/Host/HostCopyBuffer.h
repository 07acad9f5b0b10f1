#pragma once
// The system copy buffer as the host offers it. Without a windowing system (headless runs, tests) it is a text
// kept in the process, shared by every caller. Safe from any thread.
#include <string>

namespace host
{
std::string GetCopyBufferText();
void SetCopyBufferText(const std::string& text);
} // namespace host
