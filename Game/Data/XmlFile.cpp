#include "Game/Data/XmlFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/Managed/Threads.h"

namespace XmlFile
{
LoadResult Load(const std::string& path, pugi::xml_document& document, std::string& error, size_t maxBytes)
{
    managed::SafeRegion blocking;
    struct stat status{};
    if (stat(path.c_str(), &status) != 0)
    {
        if (errno == ENOENT)
            return LoadResult::Missing;
        error = std::strerror(errno);
        return LoadResult::Damaged;
    }
    if (!S_ISREG(status.st_mode) || static_cast<uint64_t>(status.st_size) > maxBytes)
    {
        error = "the file is larger than " + std::to_string(maxBytes) + " bytes or not a plain file";
        return LoadResult::Damaged;
    }
    // No document type processing: entities are never expanded.
    const unsigned options = pugi::parse_default & ~pugi::parse_doctype;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str(), options);
    if (!parsed)
    {
        error = parsed.description();
        return LoadResult::Damaged;
    }
    return LoadResult::Loaded;
}

namespace
{
struct XmlFileWriter : pugi::xml_writer
{
    int fd = -1;
    bool failed = false;
    void write(const void* data, size_t size) override
    {
        const char* bytes = static_cast<const char*>(data);
        while (size > 0 && !failed)
        {
            const ssize_t written = ::write(fd, bytes, size);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
            {
                failed = true;
                break;
            }
            bytes += written;
            size -= static_cast<size_t>(written);
        }
    }
};
} // namespace

bool Save(const std::string& path, const pugi::xml_document& document, std::string& error)
{
    managed::SafeRegion blocking;
    const std::string temporary = path + ".tmp";
    XmlFileWriter writer;
    writer.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (writer.fd < 0)
    {
        error = std::strerror(errno);
        return false;
    }
    document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    const bool synced = !writer.failed && ::fsync(writer.fd) == 0;
    const int savedErrno = errno;
    ::close(writer.fd);
    if (!synced || std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        error = writer.failed ? "the file could not be written" : std::strerror(synced ? errno : savedErrno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool MoveAside(const std::string& path, std::string& error)
{
    managed::SafeRegion blocking;
    if (std::rename(path.c_str(), (path + ".damaged").c_str()) != 0)
    {
        error = std::strerror(errno);
        return false;
    }
    return true;
}
} // namespace XmlFile
