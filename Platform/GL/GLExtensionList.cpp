#include "Platform/GL/GLExtensionList.h"

#include <algorithm>

GLExtensionList::GLExtensionList(const char* driverString, std::string_view hidden)
{
    std::vector<std::string_view> hiddenNames;
    ForEachGLName(hidden, [&](std::string_view name) { hiddenNames.push_back(name); });
    ForEachGLName(driverString != nullptr ? std::string_view(driverString) : std::string_view(),
                  [&](std::string_view name) {
                      if (std::find(hiddenNames.begin(), hiddenNames.end(), name) != hiddenNames.end())
                      {
                          m_Filtered = true;
                          return;
                      }
                      if (!m_String.empty())
                          m_String += ' ';
                      m_String += name;
                      m_Sorted.emplace_back(name);
                  });
    std::sort(m_Sorted.begin(), m_Sorted.end());
}

bool GLExtensionList::Has(std::string_view name) const
{
    return std::binary_search(m_Sorted.begin(), m_Sorted.end(), name,
                              [](std::string_view a, std::string_view b) { return a < b; });
}

bool GLExtensionList::HasAnyOf(std::string_view names) const
{
    bool found = false;
    ForEachGLName(names, [&](std::string_view name) { found = found || Has(name); });
    return found;
}
