#include "Runtime/Utilities/File.h"

#include <cerrno>
#include <ctime>

#include "Runtime/Utilities/BaseDirectory.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const char* const kOpenModes[] = {"rb", "wb", "r+b", "ab"};
const int kOpenAttempts = 5;

// File errors are reported with the line numbers the console has always shown for them.
void LogFileError(const std::string& message, int line)
{
    LogMessage(message.c_str(), 0, "", line, LogModeError);
}

void SleepSeconds(double seconds)
{
    timespec delay;
    delay.tv_sec = static_cast<time_t>(seconds);
    delay.tv_nsec = static_cast<long>((seconds - static_cast<double>(delay.tv_sec)) * 1e9);
    while (nanosleep(&delay, &delay) != 0 && errno == EINTR)
    {
    }
}
} // namespace

File::File() : m_Position(0), m_Stream(nullptr), m_LastTransfer(kNoTransfer) {}

File::~File()
{
    if (m_Stream != nullptr)
        Close();
}

bool File::Open(const std::string& path, int permission, int flags)
{
    Close();
    m_Path = path;
    if (permission >= kReadPermission && permission <= kAppendPermission)
    {
        const std::string absolutePath = MakeAbsolutePath(path);
        const int attempts = (flags & kRetryOnOpenFail) ? kOpenAttempts : 1;
        for (int attempt = 0; attempt < attempts; ++attempt)
        {
            if (attempt > 0)
                SleepSeconds(0.2);
            m_Stream = fopen(absolutePath.c_str(), kOpenModes[permission]);
            if (m_Stream != nullptr)
                break;
        }
    }
    if (m_Stream == nullptr)
    {
        if (!(flags & kSilentReturnOnOpenFail))
            LogFileError("Failed to open file at path: " + path, 294);
        return false;
    }

    m_Position = 0;
    m_LastTransfer = kNoTransfer;
    if (permission == kAppendPermission && fseeko(m_Stream, 0, SEEK_END) == 0)
        m_Position = ftello(m_Stream);
    return true;
}

bool File::Close()
{
    if (m_Stream != nullptr && fclose(m_Stream) != 0)
        LogFileError("Closing file " + m_Path, 313);
    m_Stream = nullptr;
    m_Path.clear();
    return true;
}

void File::PrepareFor(Direction direction)
{
    if (m_LastTransfer != kNoTransfer && m_LastTransfer != direction)
        fseeko(m_Stream, 0, SEEK_CUR);
    m_LastTransfer = direction;
}

bool File::SeekTo(int64_t offset)
{
    if (offset >= 0 && offset == m_Position)
        return true;
    if (offset < 0 || fseeko(m_Stream, static_cast<off_t>(offset), SEEK_SET) != 0)
    {
        m_Position = -1;
        return false;
    }
    m_Position = offset;
    m_LastTransfer = kNoTransfer;
    return true;
}

size_t File::ReadFromStream(void* buffer, size_t length, bool errorLosesPosition)
{
    PrepareFor(kReading);
    const size_t count = fread(buffer, 1, length, m_Stream);
    if (count < length && ferror(m_Stream))
    {
        clearerr(m_Stream);
        if (errorLosesPosition)
            m_Position = -1;
        return 0;
    }
    // A short read without an error is the end of the file.
    clearerr(m_Stream);
    m_Position += static_cast<int64_t>(count);
    return count;
}

size_t File::ReadAtCurrent(void* buffer, size_t length)
{
    if (m_Stream == nullptr)
    {
        LogFileError("Reading failed because the file was not opened", 349);
        return 0;
    }
    return ReadFromStream(buffer, length, false);
}

size_t File::Read(int64_t offset, void* buffer, size_t length)
{
    if (m_Stream == nullptr)
    {
        LogFileError("Reading failed because the file was not opened", 391);
        return 0;
    }
    if (!SeekTo(offset))
        return 0;
    return ReadFromStream(buffer, length, true);
}

bool File::Write(const void* data, size_t length)
{
    if (m_Stream == nullptr)
    {
        LogFileError("Writing failed because the file was not opened", 423);
        return false;
    }
    PrepareFor(kWriting);
    if (fwrite(data, 1, length, m_Stream) != length)
    {
        clearerr(m_Stream);
        return false;
    }
    m_Position += static_cast<int64_t>(length);
    return true;
}

bool File::WriteAt(int64_t offset, const void* data, size_t length)
{
    if (m_Stream == nullptr)
    {
        LogFileError("Writing failed because the file was not opened", 465);
        return false;
    }
    if (!SeekTo(offset))
        return false;
    PrepareFor(kWriting);
    if (fwrite(data, 1, length, m_Stream) != length)
    {
        clearerr(m_Stream);
        m_Position = -1;
        return false;
    }
    m_Position += static_cast<int64_t>(length);
    return true;
}

bool File::Flush()
{
    return m_Stream != nullptr && fflush(m_Stream) == 0;
}
