#include "Runtime/Utilities/CopyBuffer.h"

namespace
{
std::string& CopyBufferText()
{
    static std::string text;
    return text;
}
} // namespace

const std::string& GetSystemCopyBuffer() { return CopyBufferText(); }
void SetSystemCopyBuffer(const std::string& text) { CopyBufferText() = text; }
