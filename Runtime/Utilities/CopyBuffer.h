#pragma once
// The engine's own copy buffer for GUI text (not the system pasteboard). Main thread only.
#include <string>

const std::string& GetSystemCopyBuffer();
void SetSystemCopyBuffer(const std::string& text);
