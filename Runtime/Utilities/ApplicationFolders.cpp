#include "Runtime/Utilities/ApplicationFolders.h"

#include "Platform/Host/PlatformQueries.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
std::string EnsureFolder(const std::string& folder)
{
    if (folder.empty() || !CreateDirectoryRecursive(folder))
        return std::string();
    return folder;
}
} // namespace

std::string AppDataFolder() { return JoinPath(GetBundlePath(), "Data"); }
std::string GetPersistentDataFolder() { return EnsureFolder(GetDocumentsPath()); }
std::string GetCachesFolder() { return EnsureFolder(GetCachesPath()); }
