#pragma once
// The download cache: a folder tree in the application's Library folder ("OrvelCache") where downloaded
// containers are kept between runs. Each entry is one folder with an "__info" file; the cache indexes its
// entries by last use, deletes those unused for 150 days when it scans them, evicts the least recently used
// ones to make room, and removes temporary folders a crash left behind.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"

class DownloadCache
{
public:
    struct Entry
    {
        std::string folder;
        int64_t size;
        int32_t version;
        int64_t time;
    };

    DownloadCache();
    // Stops and joins the scan.
    ~DownloadCache();
    DownloadCache(const DownloadCache&) = delete;
    DownloadCache& operator=(const DownloadCache&) = delete;

    // Sets the name and limit, reads the cache's "__info" and starts the scan of its entry folders.
    void Open(const std::string& name, uint64_t maximumBytes);
    // The cache's folder joined with the relative path; created (with parents) when asked, empty on failure.
    std::string GetPath(const std::string& relative, bool create) const;

    // Indexes one entry folder (sizes are 64-bit: entries above 2 GiB count right). An entry unused for longer
    // than the expiration delay is deleted instead; false then.
    bool AddEntry(const std::string& folder, int64_t size);
    void TouchEntry(const std::string& folder, int64_t time);
    // True when at least that many bytes are free, after evicting unused entries, oldest first.
    bool MakeRoom(uint64_t bytes);

    uint64_t GetUsedBytes();
    uint64_t GetMaximumBytes() const { return m_MaximumBytes; }
    int64_t GetExpiryTime() const { return m_ExpiryTime; }
    int32_t GetExpirationDelay() const { return m_ExpirationDelay; }
    bool IsScanFinished();
    // Blocks until the scan thread has ended.
    void WaitForScan();
    std::vector<Entry> GetEntries();
    Mutex& GetLock() { return m_Lock; }

private:
    static void* ScanThreadMain(void* self);
    void Scan();
    bool WriteCacheInfo();

    std::string m_Name;
    int64_t m_ExpiryTime;
    uint64_t m_UsedBytes = 0;
    uint64_t m_MaximumBytes;
    uint64_t m_OpenedMaximumBytes;
    int32_t m_ExpirationDelay;
    Thread m_ScanThread;
    Mutex m_Lock;
    std::vector<Entry> m_Index; // oldest first
    bool m_ScanFinished = false;
};

class DownloadCacheManager
{
public:
    DownloadCacheManager();
    ~DownloadCacheManager();

    DownloadCache& GetCurrentCache() { return *m_Current; }
    bool IsReady() const { return m_Ready; }
    // Replaces the current cache (stopping its scan) by the one of that name.
    void OpenCache(const std::string& name, uint64_t maximumBytes);

    // The entry "__info": returns the bytes written, 0 on failure (opening is tried up to 4 more times).
    static int64_t WriteInfoFile(const std::string& folder, const std::vector<std::string>& names, int64_t time);
    static int64_t WriteInfoFileNow(const std::string& folder, const std::vector<std::string>& names);
    // False when the file is missing, not in the entry format, or lacks names that were asked for. The time is
    // given out whenever its line was read.
    static bool ReadInfoFile(const std::string& folder, int64_t* time, std::vector<std::string>* names);

private:
    void CleanTemporaryFolders();

    bool m_Ready = false;
    std::unique_ptr<DownloadCache> m_Current;
    bool m_Initialized = false;
};

// Made on first use, once, from any thread.
DownloadCacheManager& GetDownloadCacheManager();
// Ends the manager (its scan joined); the next use makes a new one, as at a new start.
void DestroyDownloadCacheManager();

// Library folder / "OrvelCache"; empty when there is no Library folder (the cache is then unavailable).
std::string GetCacheRoot();
std::string GetPathInCacheRoot(const std::string& relative, bool create);
// The SHA-1 hex digest of the URL's last path component (cut at '?'), with "@version" for a version not 0.
std::string GetEntryFolderName(const std::string& url, int32_t version);
// A new root / "Temp" / 32 hex digits folder; empty when it cannot be created.
std::string NewTempFolder();
// The sizes of every file below the folder, 64-bit.
uint64_t FolderSize(const std::string& folder);
// Seconds since 1970.
int64_t CurrentCacheTime();
