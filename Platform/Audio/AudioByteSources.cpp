#include <cstdio>
#include <cstring>

#include "Platform/Audio/AudioDecoders.h"

namespace audio::detail
{
namespace
{
class MemorySource final : public ByteSource
{
public:
    MemorySource(const uint8_t* data, uint64_t size) : m_Data(data), m_Size(size) {}

    int32_t Read(void* buffer, uint32_t wanted, uint32_t* got) override
    {
        const uint64_t left = m_Position < m_Size ? m_Size - m_Position : 0;
        const uint32_t n = left < wanted ? static_cast<uint32_t>(left) : wanted;
        if (n > 0)
            std::memcpy(buffer, m_Data + m_Position, n);
        m_Position += n;
        *got = n;
        return n < wanted ? kErrFileEof : kOk;
    }
    int32_t Seek(uint64_t position) override
    {
        if (position > m_Size)
            return kErrFileCouldNotSeek;
        m_Position = position;
        return kOk;
    }
    uint64_t Tell() const override { return m_Position; }
    uint64_t Size() const override { return m_Size; }

private:
    const uint8_t* m_Data;
    uint64_t m_Size;
    uint64_t m_Position = 0;
};

class FileSource final : public ByteSource
{
public:
    FileSource(std::FILE* file, uint64_t offset, uint64_t length) : m_File(file), m_Offset(offset), m_Length(length) {}
    ~FileSource() override { std::fclose(m_File); }

    int32_t Read(void* buffer, uint32_t wanted, uint32_t* got) override
    {
        const uint64_t left = m_Position < m_Length ? m_Length - m_Position : 0;
        const size_t n = left < wanted ? static_cast<size_t>(left) : wanted;
        size_t read = 0;
        if (n > 0 && fseeko(m_File, static_cast<off_t>(m_Offset + m_Position), SEEK_SET) == 0)
            read = std::fread(buffer, 1, n, m_File);
        m_Position += read;
        *got = static_cast<uint32_t>(read);
        return read < wanted ? kErrFileEof : kOk;
    }
    int32_t Seek(uint64_t position) override
    {
        if (position > m_Length)
            return kErrFileCouldNotSeek;
        m_Position = position;
        return kOk;
    }
    uint64_t Tell() const override { return m_Position; }
    uint64_t Size() const override { return m_Length; }

private:
    std::FILE* m_File;
    uint64_t m_Offset;
    uint64_t m_Length;
    uint64_t m_Position = 0;
};

class UserSource final : public ByteSource
{
public:
    UserSource(const CreateSoundInfo& info, void* handle, uint32_t size) : m_Info(info), m_Handle(handle), m_Size(size) {}
    ~UserSource() override
    {
        if (m_Info.userClose != nullptr)
            m_Info.userClose(m_Handle, m_Info.userData);
    }

    int32_t Read(void* buffer, uint32_t wanted, uint32_t* got) override
    {
        *got = 0;
        const int32_t result = m_Info.userRead(m_Handle, buffer, wanted, got, m_Info.userData);
        if (*got > wanted)
            *got = wanted;
        m_Position += *got;
        if (result == kOk && *got < wanted)
            return kErrNotReady;
        return result;
    }
    int32_t Seek(uint64_t position) override
    {
        if (position > 0xFFFFFFFFull || m_Info.userSeek == nullptr)
            return kErrFileCouldNotSeek;
        const int32_t result = m_Info.userSeek(m_Handle, static_cast<uint32_t>(position), m_Info.userData);
        if (result == kOk)
            m_Position = position;
        return result;
    }
    uint64_t Tell() const override { return m_Position; }
    uint64_t Size() const override { return m_Size; }

private:
    CreateSoundInfo m_Info;
    void* m_Handle;
    uint64_t m_Size;
    uint64_t m_Position = 0;
};
} // namespace

std::unique_ptr<ByteSource> MakeMemorySource(const uint8_t* data, uint64_t size)
{
    return std::make_unique<MemorySource>(data, size);
}

int32_t MakeFileSource(const std::string& path, uint64_t offset, uint64_t length, std::unique_ptr<ByteSource>* out)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return kErrFileNotFound;
    if (fseeko(file, 0, SEEK_END) != 0)
    {
        std::fclose(file);
        return kErrFileCouldNotSeek;
    }
    const off_t end = ftello(file);
    const uint64_t fileSize = end < 0 ? 0 : static_cast<uint64_t>(end);
    if (offset > fileSize || (length != 0 && length > fileSize - offset))
    {
        std::fclose(file);
        return kErrFileCouldNotSeek;
    }
    *out = std::make_unique<FileSource>(file, offset, length != 0 ? length : fileSize - offset);
    return kOk;
}

int32_t MakeUserSource(const void* name, const CreateSoundInfo& info, std::unique_ptr<ByteSource>* out)
{
    if (info.userOpen == nullptr || info.userRead == nullptr)
        return kErrInvalidParam;
    void* handle = nullptr;
    uint32_t size = 0;
    const int32_t result = info.userOpen(name, &size, &handle, info.userData);
    if (result != kOk)
        return result;
    *out = std::make_unique<UserSource>(info, handle, size);
    return kOk;
}
} // namespace audio::detail
