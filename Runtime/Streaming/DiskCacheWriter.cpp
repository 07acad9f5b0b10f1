#include "Runtime/Streaming/DiskCacheWriter.h"

#include <sys/file.h>

#include <algorithm>

#include "Platform/Host/PlatformQueries.h"
#include "Runtime/Streaming/DownloadCache.h"
#include "Runtime/Streaming/FileStream.h"
#include "Runtime/Streaming/WebFileFormat.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/Log.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
const char* const kCantWriteText = "Couldn't write to cache file!";
const char* const kCantRemoveText = "Couldn't remove existing cached file.";

// Entry names come from the download: they must stay files of the temporary folder and keep "__info" intact.
bool IsWritableEntryName(const std::string& name)
{
    return !name.empty() && name != "__info" && name != "__lock" && name.find('\n') == std::string::npos &&
           name.find('\r') == std::string::npos && name[0] != '/';
}
} // namespace

DiskCacheWriter::DiskCacheWriter(const std::string& url, int32_t version) : m_URL(url), m_Version(version)
{
    GetDownloadCacheManager();
    m_TemporaryFolder = NewTempFolder();
    if (m_TemporaryFolder.empty())
        return;
    // Held (and locked) until the commit, so that the start-up cleaning of another run leaves the folder alone.
    if (m_LockFile.Open(JoinPath(m_TemporaryFolder, "__lock"), kWritePermission))
        flock(m_LockFile.GetFileDescriptor(), LOCK_EX | LOCK_NB);
}

DiskCacheWriter::~DiskCacheWriter()
{
    if (m_TemporaryFolder.empty() || !DirectoryExists(m_TemporaryFolder))
        return;
    m_Output.Close();
    m_LockFile.Close();
    DeleteFileOrDirectory(m_TemporaryFolder);
}

bool DiskCacheWriter::CheckRoom(FileStream& stream, uint64_t totalSize)
{
    DownloadCache& cache = GetDownloadCacheManager().GetCurrentCache();
    if (cache.GetMaximumBytes() - cache.GetUsedBytes() < totalSize && !cache.MakeRoom(totalSize))
    {
        stream.SetError("Not enough space in cache to write file.");
        return false;
    }
    return true;
}

bool DiskCacheWriter::OpenOutput(const std::string& name)
{
    if (m_TemporaryFolder.empty() || !IsWritableEntryName(name))
        return false;
    const std::string path = JoinPath(m_TemporaryFolder, name);
    const std::string parent = DeleteLastPathComponent(path);
    if (parent != m_TemporaryFolder && !CreateDirectoryRecursive(parent))
        return false;
    return m_Output.Open(path, kWritePermission, kSilentReturnOnOpenFail);
}

void DiskCacheWriter::WritePiece(FileStream& stream, uint64_t p, const uint8_t* bytes, uint64_t k)
{
    if (m_TemporaryFolder.empty())
    {
        stream.SetError(kCantWriteText);
        return;
    }
    const std::vector<WebFileEntry> files = stream.GetFiles();
    std::vector<bool> done(files.size(), false);
    bool leftBehind = true;
    bool progress = true;
    // A pass leaves an entry for later while another file is open; overlapping entries (hostile data) cannot
    // make it loop: a pass that closes no file ends the visit.
    while (leftBehind && progress)
    {
        leftBehind = false;
        progress = false;
        for (size_t i = 0; i < files.size(); ++i)
        {
            const WebFileEntry& file = files[i];
            if (done[i] || file.end <= p || file.start > p + k)
                continue;
            if (file.name != m_CurrentName)
            {
                if (!m_CurrentName.empty())
                {
                    leftBehind = true;
                    continue;
                }
                if (!OpenOutput(file.name))
                {
                    stream.SetError(kCantWriteText);
                    done[i] = true;
                    continue;
                }
                m_CurrentName = file.name;
            }
            done[i] = true;
            const uint64_t fileOffset = p > file.start ? p - file.start : 0;
            const uint64_t pieceOffset = file.start > p ? file.start - p : 0;
            const uint64_t size = file.end - file.start;
            if (fileOffset >= size || pieceOffset >= k)
                continue;
            const uint64_t length = std::min(size - fileOffset, k - pieceOffset);
            if (!m_Output.WriteAt(static_cast<int64_t>(fileOffset), bytes + pieceOffset, static_cast<size_t>(length)))
                stream.SetError(kCantWriteText);
            m_BytesWritten += length;
            if (fileOffset + length == size)
            {
                m_Output.Close();
                m_CurrentName.clear();
                progress = true;
            }
        }
    }
}

void DiskCacheWriter::Commit(FileStream& stream, uint64_t content)
{
    if (stream.HasFailed())
        return;
    std::vector<std::string> names;
    {
        Mutex::AutoLock lock(stream.GetLock());
        for (const WebFileEntry& file : stream.GetFiles())
        {
            // An entry that ends past the content was never written whole: the cache must not keep it.
            if (file.end > content)
            {
                stream.SetError(kWebFileBadDirectoryText);
                return;
            }
            names.push_back(file.name);
        }
    }
    DownloadCache& cache = GetDownloadCacheManager().GetCurrentCache();
    if (cache.GetPath(std::string(), true).empty() || m_TemporaryFolder.empty())
    {
        stream.SetError("Couldn't move cache data into place.");
        return;
    }
    const int64_t infoSize = DownloadCacheManager::WriteInfoFileNow(m_TemporaryFolder, names);
    if (infoSize == 0)
    {
        stream.SetError("Couldn't write cache header file.");
        return;
    }
    m_BytesWritten += static_cast<uint64_t>(infoSize);
    const std::string destination = cache.GetPath(GetEntryFolderName(m_URL, m_Version), false);
    if (DirectoryExists(destination) && !DeleteFileOrDirectory(destination))
    {
        stream.SetError(kCantRemoveText);
        return;
    }
    m_Output.Close();
    m_LockFile.Close();
    DeleteFileOrDirectory(JoinPath(m_TemporaryFolder, "__lock"));
    if (!RenameFile(m_TemporaryFolder, destination))
    {
        stream.SetError("Couldn't move cache data into place.");
        return;
    }
    for (const std::string& name : names)
        ExcludeFromBackup(JoinPath(destination, name).c_str());
    LogToConsole("%s cached to %s\n", m_URL.c_str(), destination.c_str());
    cache.AddEntry(destination, static_cast<int64_t>(m_BytesWritten));
}

void DiskCacheWriter::RemoveCachedCopy(FileStream& stream)
{
    const std::string destination =
        GetDownloadCacheManager().GetCurrentCache().GetPath(GetEntryFolderName(m_URL, m_Version), false);
    if (!destination.empty() && DirectoryExists(destination) && !DeleteFileOrDirectory(destination))
        stream.SetError(kCantRemoveText);
}
