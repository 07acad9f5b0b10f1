#pragma once
// The problems found while reading and building one shader: errors first, then by line, then by text;
// an entry equal to one already present is not added again.
#include <set>
#include <string>

#include "Runtime/Memory/StlAllocator.h"

namespace Vitrail
{
class ShaderDiagnostics
{
public:
    struct Entry
    {
        std::string message;
        int line;       // -1 when no line applies
        bool isWarning; // errors sort before warnings

        bool operator<(const Entry& other) const;
    };
    typedef std::set<Entry, std::less<Entry>, StlAllocator<Entry, kMemShader>> EntrySet;

    void AddError(const std::string& message, int line, bool isWarning);
    bool HasErrors() const;
    void Clear() { m_Entries.clear(); }

    const EntrySet& GetEntries() const { return m_Entries; }
    bool IsEmpty() const { return m_Entries.empty(); }
    // True when an entry with this text and flag is present (any line).
    bool Contains(const char* message, bool isWarning) const;

private:
    EntrySet m_Entries;
};
} // namespace Vitrail
