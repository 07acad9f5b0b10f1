#include "Runtime/GfxDevice/ShaderDiagnostics.h"

namespace Vitrail
{
bool ShaderDiagnostics::Entry::operator<(const Entry& other) const
{
    if (isWarning != other.isWarning)
        return !isWarning;
    if (line != other.line)
        return line < other.line;
    return message < other.message;
}

void ShaderDiagnostics::AddError(const std::string& message, int line, bool isWarning)
{
    m_Entries.insert(Entry{message, line, isWarning});
}

bool ShaderDiagnostics::HasErrors() const
{
    // Errors sort first: the collection holds one exactly when its first entry is one.
    return !m_Entries.empty() && !m_Entries.begin()->isWarning;
}

bool ShaderDiagnostics::Contains(const char* message, bool isWarning) const
{
    for (const Entry& entry : m_Entries)
        if (entry.isWarning == isWarning && entry.message == message)
            return true;
    return false;
}
} // namespace Vitrail
