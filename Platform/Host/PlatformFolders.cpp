// The bundle and the container's user folders, and the backup-exclusion mark.
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>

#include "Platform/Host/HostSettings.h"
#include "Platform/Host/PlatformQueries.h"

namespace
{
// Creates the folder and its missing parents; the caller sees any failure when it uses the folder.
void EnsureFolderExists(const std::string& path)
{
    struct stat status;
    if (path.empty() || stat(path.c_str(), &status) == 0)
        return;
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1))
    {
        const std::string prefix = path.substr(0, slash);
        if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
            return;
        if (slash == std::string::npos)
            return;
    }
}
} // namespace

std::string GetBundlePath() { return host::BundlePath(); }

std::string GetUserDirectoryPath(int directory)
{
    const char* folder = nullptr;
    switch (directory)
    {
    case kUserLibraryDirectory: folder = "/Library"; break;
    case kUserDocumentDirectory: folder = "/Documents"; break;
    case kUserCachesDirectory: folder = "/Library/Caches"; break;
    default: return std::string();
    }
    std::string path = host::ContainerPath() + folder;
    EnsureFolderExists(path);
    return path;
}

std::string GetDocumentsPath() { return GetUserDirectoryPath(kUserDocumentDirectory); }
std::string GetLibraryPath() { return GetUserDirectoryPath(kUserLibraryDirectory); }
std::string GetCachesPath() { return GetUserDirectoryPath(kUserCachesDirectory); }

int ExcludeFromBackup(const char* path)
{
    // Linux keeps user attributes in the "user." namespace.
    const unsigned char value = 1;
    return setxattr(path, "user.com.apple.MobileBackup", &value, 1, 0) == 0 ? 0 : -1;
}
