#include "Runtime/Utilities/FileSystem.h"

#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "Runtime/Utilities/BaseDirectory.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/Log.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// The kind of what the path names, as stat (following links) or lstat (not following) sees it; 0 when missing.
mode_t PathKind(const std::string& absolutePath, bool followLinks)
{
    struct stat status;
    const int result = followLinks ? stat(absolutePath.c_str(), &status) : lstat(absolutePath.c_str(), &status);
    return result == 0 ? (status.st_mode & S_IFMT) : 0;
}

bool IsDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

bool IsRegularFileInUse(const std::string& path)
{
    File file;
    if (!file.Open(path, kReadPermission))
        return true;
    const int descriptor = file.GetFileDescriptor();
    const bool locked = flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    if (!locked)
        flock(descriptor, LOCK_UN);
    file.Close();
    return locked;
}
} // namespace

int64_t GetFileLength(const std::string& path)
{
    FILE* stream = OpenFileWithMode(path, kReadPermission);
    if (stream == nullptr)
        return 0;
    const off_t length = fseeko(stream, 0, SEEK_END) == 0 ? ftello(stream) : 0;
    fclose(stream);
    return length > 0 ? length : 0;
}

bool FileExists(const std::string& path) { return PathKind(MakeAbsolutePath(path), true) == S_IFREG; }

bool DirectoryExists(const std::string& path) { return PathKind(MakeAbsolutePath(path), true) == S_IFDIR; }

bool IsIgnoredFileName(const char* name)
{
    const size_t length = strlen(name);
    if (length == 0 || name[0] == '.' || name[length - 1] == '~')
        return true;
    if (StrICmp(name, "cvs") == 0)
        return true;
    return length >= 4 && StrICmp(name + length - 4, ".tmp") == 0;
}

bool ListFolder(const std::string& folder, std::set<std::string>& paths)
{
    DIR* directory = opendir(MakeAbsolutePath(folder).c_str());
    if (directory == nullptr)
        return false;
    while (const dirent* entry = readdir(directory))
    {
        if (IsDotOrDotDot(entry->d_name) || IsIgnoredFileName(entry->d_name))
            continue;
        paths.insert(JoinPath(folder, entry->d_name));
    }
    closedir(directory);
    return true;
}

bool IsPathInUse(const std::string& path)
{
    switch (PathKind(MakeAbsolutePath(path), false))
    {
    case S_IFDIR:
    {
        std::set<std::string> entries;
        if (!ListFolder(path, entries))
            return false;
        for (const std::string& entry : entries)
            if (IsPathInUse(entry))
                return true;
        return false;
    }
    case S_IFREG: return IsRegularFileInUse(path);
    default: return false;
    }
}

bool CreateDirectory(const std::string& path)
{
    const std::string absolutePath = MakeAbsolutePath(path);
    switch (PathKind(absolutePath, true))
    {
    case S_IFREG: return false;
    case S_IFDIR: return true;
    default: return mkdir(absolutePath.c_str(), 0755) == 0;
    }
}

bool CreateDirectoryRecursive(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // The parent of a top-level absolute path is the root.
    const std::string parent = slash == 0 ? std::string(1, '/') : DeleteLastPathComponent(path);
    if (!DirectoryExists(parent))
    {
        if (slash == std::string::npos || !CreateDirectoryRecursive(path.substr(0, slash)))
            return false;
    }
    if (DirectoryExists(path))
        return true;
    if (FileExists(path))
        return false;
    return CreateDirectory(path);
}

int DeleteRecursively(const std::string& path)
{
    struct stat status;
    if (const int result = lstat(path.c_str(), &status); result != 0)
        return result;
    if (!S_ISDIR(status.st_mode))
        return unlink(path.c_str());

    DIR* directory = opendir(path.c_str());
    if (directory == nullptr)
        return -1;
    while (const dirent* entry = readdir(directory))
    {
        if (IsDotOrDotDot(entry->d_name))
            continue;
        if (const int result = DeleteRecursively(JoinPath(path, entry->d_name)); result != 0)
        {
            closedir(directory);
            return result;
        }
    }
    closedir(directory);
    return rmdir(path.c_str());
}

bool DeleteFileOrDirectory(const std::string& path)
{
    if (path.empty())
    {
        ErrorString("Refusing to delete an empty path");
        return false;
    }
    return DeleteRecursively(MakeAbsolutePath(path)) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) { return rename(from.c_str(), to.c_str()) == 0; }
