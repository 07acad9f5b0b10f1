#pragma once
// A file record over the platform's streams: logged open and close failures and a 64-bit position.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

enum FilePermission
{
    kReadPermission = 0,      // "rb"
    kWritePermission = 1,     // "wb": truncates
    kReadWritePermission = 2, // "r+b"
    kAppendPermission = 3,    // "ab"
};

enum FileOpenFlags
{
    kSilentReturnOnOpenFail = 1 << 0, // no log entry when opening fails
    kRetryOnOpenFail = 1 << 1,        // up to 5 attempts, 0.2 seconds apart
};

class File
{
public:
    File();
    // Closes a stream that is still open, so buffered writes are not lost.
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Relative paths are resolved against the base directory. Closes any stream held first.
    bool Open(const std::string& path, int permission, int flags = 0);
    // Always true; a failing platform close is logged. The path is emptied.
    bool Close();
    // Bytes read at the position, 0 on failure.
    size_t ReadAtCurrent(void* buffer, size_t length);
    // Bytes read at the offset, 0 on failure (a failed seek or read leaves the position -1).
    size_t Read(int64_t offset, void* buffer, size_t length);
    bool Write(const void* data, size_t length);
    bool WriteAt(int64_t offset, const void* data, size_t length);
    // Pushes buffered writes to the system; false when that fails.
    bool Flush();

    bool IsOpen() const { return m_Stream != nullptr; }
    // Offset of the next read or write; -1 after a failed seek or positioned transfer.
    int64_t GetPosition() const { return m_Position; }
    const std::string& GetPath() const { return m_Path; }
    // The system's descriptor of the open stream (for advisory locks); -1 when closed.
    int GetFileDescriptor() const { return m_Stream != nullptr ? fileno(m_Stream) : -1; }

private:
    enum Direction
    {
        kNoTransfer,
        kReading,
        kWriting,
    };
    // A stream must be repositioned between reading and writing.
    void PrepareFor(Direction direction);
    size_t ReadFromStream(void* buffer, size_t length, bool errorLosesPosition);
    bool SeekTo(int64_t offset);

    int64_t m_Position;
    std::string m_Path;
    FILE* m_Stream;
    Direction m_LastTransfer;
};
