#pragma once
// A context's extension string, split into names for quick questions. Names the context was asked to hide
// (to stand in for a device without them) are taken out of both the names and the string.
#include <string>
#include <string_view>
#include <vector>

class GLExtensionList
{
public:
    GLExtensionList() = default;
    // driverString may be null (no extensions); hidden is a blank-separated list of names.
    GLExtensionList(const char* driverString, std::string_view hidden);

    bool Has(std::string_view name) const;
    // True when any name of a blank-separated list is present.
    bool HasAnyOf(std::string_view names) const;
    // The extension string as the context reports it: the driver's, less the hidden names.
    const std::string& GetString() const { return m_String; }
    // Something was hidden, so the driver's own string must not reach callers.
    bool IsFiltered() const { return m_Filtered; }

private:
    std::vector<std::string> m_Sorted;
    std::string m_String;
    bool m_Filtered = false;
};

// Calls visit(name) for every blank-separated word of text.
template <typename Visit>
void ForEachGLName(std::string_view text, Visit&& visit)
{
    size_t start = 0;
    while (start < text.size())
    {
        const size_t blank = text.find(' ', start);
        const size_t end = blank == std::string_view::npos ? text.size() : blank;
        if (end > start)
            visit(text.substr(start, end - start));
        start = end + 1;
    }
}
