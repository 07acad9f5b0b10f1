#pragma once
// What the container tests share: a scratch folder made the application's container (so the download cache
// lives inside it), and feeding helpers.
#include <cstdint>
#include <string>
#include <vector>

#include "Tools/WebFileWriter/WebFileWriter.h"

class FileStream;
class WWW;

// A fresh folder under the system's temporary folder, removed with everything in it at destruction.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

// Makes the scratch folder the application container for as long as it lives, with no cache manager yet.
class ScratchContainer
{
public:
    ScratchContainer();
    ~ScratchContainer();
    const std::string& Path() const { return m_Folder.Path(); }
    std::string CacheRoot() const { return Path() + "/Library/OrvelCache"; }

private:
    ScratchFolder m_Folder;
};

// Files of pseudo-random bytes, different for each position in the list.
std::vector<WebFileSource> PatternFiles(const std::vector<std::pair<std::string, size_t>>& namesAndSizes);
// The data region of a container (what a stream is fed): the bytes after the header.
std::vector<uint8_t> DataRegion(const std::vector<uint8_t>& container);
// Feeds the bytes in pieces of the given size.
void FeedInPieces(FileStream& stream, const std::vector<uint8_t>& bytes, size_t piece);
std::string ReadFileText(const std::string& path);
// Pumps the URL connections and updates the loaders like the frame does until the request is done (20 s at most).
bool WaitDone(WWW* request);
