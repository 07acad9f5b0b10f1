#pragma once
// File and folder queries, listing, creation, deletion and renaming. Relative paths are resolved against the
// base directory (BaseDirectory.h) unless noted.
#include <cstdint>
#include <set>
#include <string>

// Size in bytes; 0 when the file cannot be opened.
int64_t GetFileLength(const std::string& path);
bool FileExists(const std::string& path);      // a regular file
bool DirectoryExists(const std::string& path); // a directory

// Names a folder listing leaves out: empty, starting with '.', "cvs" in any case, ending in '~' or ".tmp".
bool IsIgnoredFileName(const char* name);
// Adds the folder (as passed) joined with each entry name; false when the folder cannot be opened.
bool ListFolder(const std::string& folder, std::set<std::string>& paths);

// True when a file (or any file below a folder) cannot be opened or is locked by someone else. Symbolic links
// are not followed, so a walk cannot loop.
bool IsPathInUse(const std::string& path);

// False when a regular file has that name; true when the directory exists or was created (0755).
bool CreateDirectory(const std::string& path);
// Creates missing parents first.
bool CreateDirectoryRecursive(const std::string& path);

// Deletes a file or a folder with everything below it, without following symbolic links (the path is used as
// given); 0 or the failing call's result.
int DeleteRecursively(const std::string& path);
// True when the file or folder is gone. An empty path is refused: it would name the base directory itself.
bool DeleteFileOrDirectory(const std::string& path);
// The platform rename with the paths as given.
bool RenameFile(const std::string& from, const std::string& to);
