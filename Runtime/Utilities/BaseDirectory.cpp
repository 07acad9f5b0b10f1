#include "Runtime/Utilities/BaseDirectory.h"

#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
std::string& BaseDirectoryText()
{
    static std::string text;
    return text;
}
} // namespace

void SetBaseDirectory(const std::string& path) { BaseDirectoryText() = path; }
void ClearBaseDirectory() { BaseDirectoryText().clear(); }
const std::string& GetBaseDirectory() { return BaseDirectoryText(); }

std::string MakeAbsolutePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    return JoinPath(BaseDirectoryText(), path);
}
