#include "Runtime/Streaming/DownloadCache.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <set>

#include "Platform/Host/PlatformQueries.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/HexEncoding.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
const int32_t kExpirationDelay = 12960000; // 150 days
const char* const kInfoFileName = "__info";

std::string ReadSmallFile(const std::string& path)
{
    std::string text;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return text;
    char buffer[4096];
    size_t read;
    // An "__info" file is small; a hostile huge one is read only this far.
    while ((read = std::fread(buffer, 1, sizeof(buffer), file)) > 0 && text.size() < (1u << 20))
        text.append(buffer, read);
    std::fclose(file);
    return text;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size())
    {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos)
            stop = text.size();
        lines.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return lines;
}

bool WriteWholeFile(const std::string& path, const std::string& text, int attempts)
{
    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        if (attempt > 0)
            Thread::Sleep(0.2);
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
            continue;
        const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        return std::fclose(file) == 0 && written;
    }
    return false;
}

Mutex& ManagerMutex()
{
    static Mutex mutex;
    return mutex;
}
DownloadCacheManager* s_Manager = nullptr;
} // namespace

int64_t CurrentCacheTime() { return static_cast<int64_t>(std::time(nullptr)); }

std::string GetCacheRoot()
{
    const std::string library = GetLibraryPath();
    return library.empty() ? std::string() : JoinPath(library, "OrvelCache");
}

std::string GetPathInCacheRoot(const std::string& relative, bool create)
{
    const std::string root = GetCacheRoot();
    // Without a Library folder there is no cache: nothing is written beside the working directory.
    if (root.empty())
        return std::string();
    if (relative.empty() && !create)
        return root;
    const std::string path = relative.empty() ? root : JoinPath(root, relative);
    if (create && !CreateDirectoryRecursive(path))
        return std::string();
    return path;
}

std::string GetEntryFolderName(const std::string& url, int32_t version)
{
    std::string name = LastPathComponent(url);
    const size_t question = name.find('?');
    if (question != std::string::npos)
        name.resize(question);
    if (version != 0)
        name += Format("@%d", version);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    EVP_Digest(name.data(), name.size(), digest, &digestLength, EVP_sha1(), nullptr);
    return HexEncode(digest, digestLength);
}

std::string NewTempFolder()
{
    uint8_t bytes[16];
    GenerateUUID(bytes);
    std::string digits;
    for (int word = 0; word < 4; ++word)
    {
        uint32_t value;
        std::memcpy(&value, bytes + word * 4, 4);
        digits += Format("%08x", value);
    }
    return GetPathInCacheRoot(JoinPath("Temp", digits), true);
}

uint64_t FolderSize(const std::string& folder)
{
    std::set<std::string> entries;
    if (!ListFolder(folder, entries))
        return 0;
    uint64_t size = 0;
    for (const std::string& entry : entries)
        size += DirectoryExists(entry) ? FolderSize(entry) : static_cast<uint64_t>(GetFileLength(entry));
    return size;
}

DownloadCache::DownloadCache()
    : m_ExpiryTime(INT32_MAX), m_MaximumBytes(INT64_MAX), m_OpenedMaximumBytes(INT64_MAX),
      m_ExpirationDelay(kExpirationDelay)
{
    m_ScanThread.SetName("OrvelCacheScan");
}

DownloadCache::~DownloadCache()
{
    {
        Mutex::AutoLock lock(m_Lock);
        m_ScanFinished = true;
    }
    m_ScanThread.WaitForExit(true);
}

std::string DownloadCache::GetPath(const std::string& relative, bool create) const
{
    return GetPathInCacheRoot(relative.empty() ? m_Name : JoinPath(m_Name, relative), create);
}

void DownloadCache::Open(const std::string& name, uint64_t maximumBytes)
{
    m_Name = name;
    const int64_t now = CurrentCacheTime();
    const std::string folder = GetPathInCacheRoot(name, false);
    if (!folder.empty() && DirectoryExists(folder))
    {
        m_ExpiryTime = now + m_ExpirationDelay;
        WriteCacheInfo();
    }
    m_MaximumBytes = maximumBytes;
    m_OpenedMaximumBytes = maximumBytes;
    m_ExpiryTime = now + m_ExpirationDelay;
    if (!folder.empty())
    {
        const std::vector<std::string> lines = Lines(ReadSmallFile(JoinPath(folder, kInfoFileName)));
        if (!lines.empty())
            m_ExpiryTime = std::strtoll(lines[0].c_str(), nullptr, 10);
    }
    {
        Mutex::AutoLock lock(m_Lock);
        m_Index.clear();
        m_UsedBytes = 0;
        m_ScanFinished = false;
    }
    m_ScanThread.Run(&ScanThreadMain, this);
}

void* DownloadCache::ScanThreadMain(void* self)
{
    static_cast<DownloadCache*>(self)->Scan();
    return nullptr;
}

void DownloadCache::Scan()
{
    const std::string folder = GetPath(std::string(), false);
    std::set<std::string> entries;
    if (!folder.empty())
        ListFolder(folder, entries);
    for (const std::string& entry : entries)
    {
        if (IsScanFinished() || m_ScanThread.IsQuitSignaled())
            break;
        if (DirectoryExists(entry))
            AddEntry(entry, static_cast<int64_t>(FolderSize(entry)));
    }
    Mutex::AutoLock lock(m_Lock);
    WriteCacheInfo();
    m_ScanFinished = true;
}

bool DownloadCache::WriteCacheInfo()
{
    const std::string folder = GetPathInCacheRoot(m_Name, false);
    if (folder.empty() || !DirectoryExists(folder))
        return false;
    const std::string path = JoinPath(folder, kInfoFileName);
    uint64_t oldest = 0;
    {
        Mutex::AutoLock lock(m_Lock);
        if (!m_Index.empty())
            oldest = static_cast<uint64_t>(m_Index.front().time);
    }
    WriteWholeFile(path, "", 1);
    ExcludeFromBackup(path.c_str());
    return WriteWholeFile(path, Format("%llu\n%d\n%llu\n", static_cast<unsigned long long>(m_ExpiryTime), 1,
                                       static_cast<unsigned long long>(oldest)),
                          1);
}

bool DownloadCache::AddEntry(const std::string& folder, int64_t size)
{
    int64_t time = 0;
    DownloadCacheManager::ReadInfoFile(folder, &time, nullptr);
    if (time > 0 && time < CurrentCacheTime() - m_ExpirationDelay)
    {
        DeleteFileOrDirectory(folder);
        return false;
    }
    int32_t version = 0;
    const std::string name = LastPathComponent(folder);
    const size_t at = name.rfind('@');
    if (at != std::string::npos)
        version = static_cast<int32_t>(std::strtol(name.c_str() + at + 1, nullptr, 10));
    Mutex::AutoLock lock(m_Lock);
    m_UsedBytes += static_cast<uint64_t>(size);
    const auto place = std::upper_bound(m_Index.begin(), m_Index.end(), time,
                                        [](int64_t value, const Entry& entry) { return value < entry.time; });
    m_Index.insert(place, Entry{folder, size, version, time});
    return true;
}

void DownloadCache::TouchEntry(const std::string& folder, int64_t time)
{
    Mutex::AutoLock lock(m_Lock);
    const auto found = std::find_if(m_Index.begin(), m_Index.end(), [&](const Entry& e) { return e.folder == folder; });
    if (found == m_Index.end())
        return;
    Entry entry = *found;
    entry.time = time;
    m_Index.erase(found);
    const auto place = std::upper_bound(m_Index.begin(), m_Index.end(), time,
                                        [](int64_t value, const Entry& e) { return value < e.time; });
    m_Index.insert(place, entry);
}

bool DownloadCache::MakeRoom(uint64_t bytes)
{
    Mutex::AutoLock lock(m_Lock);
    for (size_t i = 0; i < m_Index.size() && m_MaximumBytes - m_UsedBytes < bytes;)
    {
        const Entry& entry = m_Index[i];
        const bool gone = !DirectoryExists(entry.folder);
        if (gone || (!IsPathInUse(entry.folder) && DeleteFileOrDirectory(entry.folder)))
        {
            m_UsedBytes -= std::min<uint64_t>(m_UsedBytes, static_cast<uint64_t>(entry.size));
            m_Index.erase(m_Index.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
            ++i;
    }
    return m_MaximumBytes - m_UsedBytes >= bytes;
}

uint64_t DownloadCache::GetUsedBytes()
{
    Mutex::AutoLock lock(m_Lock);
    return m_UsedBytes;
}

bool DownloadCache::IsScanFinished()
{
    Mutex::AutoLock lock(m_Lock);
    return m_ScanFinished;
}

void DownloadCache::WaitForScan() { m_ScanThread.WaitForExit(false); }

std::vector<DownloadCache::Entry> DownloadCache::GetEntries()
{
    Mutex::AutoLock lock(m_Lock);
    return m_Index;
}

DownloadCacheManager::DownloadCacheManager()
{
    m_Current.reset();
    m_Ready = false;
    OpenCache("Shared", INT64_MAX);
    m_Ready = true;
    CleanTemporaryFolders();
    m_Initialized = true;
}

DownloadCacheManager::~DownloadCacheManager() { m_Current.reset(); }

void DownloadCacheManager::OpenCache(const std::string& name, uint64_t maximumBytes)
{
    m_Current.reset();
    m_Current = std::make_unique<DownloadCache>();
    m_Current->Open(name, maximumBytes);
}

void DownloadCacheManager::CleanTemporaryFolders()
{
    const std::string temp = GetPathInCacheRoot("Temp", false);
    std::set<std::string> entries;
    if (temp.empty() || !ListFolder(temp, entries))
        return;
    for (const std::string& entry : entries)
        if (!FileExists(JoinPath(entry, "__lock")) || !IsPathInUse(entry))
            DeleteFileOrDirectory(entry);
}

int64_t DownloadCacheManager::WriteInfoFile(const std::string& folder, const std::vector<std::string>& names,
                                            int64_t time)
{
    std::string text = Format("%d\n%d\n%d\n", -1, static_cast<int32_t>(time), static_cast<int32_t>(names.size()));
    for (const std::string& name : names)
        text += name + "\n";
    const std::string path = JoinPath(folder, kInfoFileName);
    if (!WriteWholeFile(path, "", 5))
        return 0;
    ExcludeFromBackup(path.c_str());
    return WriteWholeFile(path, text, 5) ? static_cast<int64_t>(text.size()) : 0;
}

int64_t DownloadCacheManager::WriteInfoFileNow(const std::string& folder, const std::vector<std::string>& names)
{
    return WriteInfoFile(folder, names, CurrentCacheTime());
}

bool DownloadCacheManager::ReadInfoFile(const std::string& folder, int64_t* time, std::vector<std::string>* names)
{
    const std::vector<std::string> lines = Lines(ReadSmallFile(JoinPath(folder, kInfoFileName)));
    if (lines.empty() || std::strtoll(lines[0].c_str(), nullptr, 10) >= 0)
        return false;
    if (lines.size() >= 2 && time != nullptr)
        *time = static_cast<int32_t>(std::strtoll(lines[1].c_str(), nullptr, 10));
    if (lines.size() < 3)
        return false;
    if (names == nullptr)
        return true;
    const long long count = std::strtoll(lines[2].c_str(), nullptr, 10);
    names->clear();
    for (long long i = 0; i < count && 3 + static_cast<size_t>(i) < lines.size(); ++i)
        names->push_back(lines[3 + static_cast<size_t>(i)]);
    return count >= 0 && static_cast<long long>(names->size()) == count;
}

DownloadCacheManager& GetDownloadCacheManager()
{
    Mutex::AutoLock lock(ManagerMutex());
    if (s_Manager == nullptr)
        s_Manager = ORVEL_NEW(DownloadCacheManager, kMemFile)();
    return *s_Manager;
}

void DestroyDownloadCacheManager()
{
    Mutex::AutoLock lock(ManagerMutex());
    ORVEL_DELETE(s_Manager, kMemFile);
    s_Manager = nullptr;
}

// At shutdown the scan is stopped and joined with the manager.
ORVEL_RUNTIME_INITIALIZE_AND_CLEANUP(nullptr, DestroyDownloadCacheManager, 0);
