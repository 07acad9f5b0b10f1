#include "Runtime/Utilities/FileUtilities.h"

#include <new>
#include <stdexcept>

#include "Runtime/Utilities/BaseDirectory.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Log.h"

FILE* OpenFileWithMode(const std::string& path, int mode)
{
    static const char* const kModes[] = {"rb", "wb", "r+b", "ab"};
    if (mode < 0 || mode > 3)
        return nullptr;
    return fopen(MakeAbsolutePath(path).c_str(), kModes[mode]);
}

bool ReadFileIntoBuffer(const std::string& path, void* buffer, size_t length)
{
    FILE* stream = OpenFileWithMode(path, kReadPermission);
    if (stream == nullptr)
        return false;
    const size_t count = fread(buffer, 1, length, stream);
    fclose(stream);
    return count == length;
}

bool WriteBufferToFile(const void* data, size_t length, const std::string& path)
{
    File file;
    if (!file.Open(path, kWritePermission))
        return false;
    // Flushing before the close catches a failure that would otherwise only show when the buffer is written.
    const bool written = file.Write(data, length) && file.Flush();
    file.Close();
    return written;
}

namespace
{
char* ResizeTarget(char* (*resize)(void*, size_t), void* target, size_t size)
{
    try
    {
        return resize(target, size);
    }
    catch (const std::bad_alloc&)
    {
    }
    catch (const std::length_error&)
    {
    }
    return nullptr;
}
} // namespace

bool ReadWholeFile(const std::string& path, char* (*resize)(void* target, size_t size), void* target)
{
    FILE* stream = OpenFileWithMode(path, kReadPermission);
    if (stream == nullptr)
        return false;
    const off_t size = fseeko(stream, 0, SEEK_END) == 0 ? ftello(stream) : -1;
    if (size < 0 || fseeko(stream, 0, SEEK_SET) != 0)
    {
        fclose(stream);
        return false;
    }
    char* buffer = ResizeTarget(resize, target, static_cast<size_t>(size));
    if (buffer == nullptr && size > 0)
    {
        fclose(stream);
        ErrorString(("Not enough memory to read the file " + path).c_str());
        ResizeTarget(resize, target, 0);
        return false;
    }
    const size_t count = size > 0 ? fread(buffer, 1, static_cast<size_t>(size), stream) : 0;
    fclose(stream);
    if (count != static_cast<size_t>(size))
    {
        ResizeTarget(resize, target, 0);
        return false;
    }
    return true;
}
