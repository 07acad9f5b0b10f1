// The keychain file: a header line, then one record per item: service, account and data, each a
// 4-byte little-endian length and the bytes.
#include "Platform/Host/Keychain.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "Platform/Host/HostSettings.h"

namespace host
{
namespace
{
constexpr char kKeychainMagic[] = "orvel-keychain 1\n";
constexpr size_t kKeychainMagicSize = sizeof(kKeychainMagic) - 1;
constexpr int64_t kMaxFileSize = 16 * 1024 * 1024;

using Key = std::pair<std::string, std::string>;
using Items = std::map<Key, std::string>;

KeychainLogFunction gKeychainLogFunction = nullptr;

void KeychainLog(const std::string& message)
{
    if (gKeychainLogFunction != nullptr)
        gKeychainLogFunction(message.c_str());
    else
        std::fprintf(stderr, "%s\n", message.c_str());
}

bool MakeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    {
        std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

enum class ReadResult
{
    kOk,
    kMissing,
    kDamaged,
    kUnreadable,
};

ReadResult ReadItems(const std::string& path, Items& items)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::kMissing : ReadResult::kUnreadable;
    std::string bytes;
    struct stat info{};
    if (fstat(fd, &info) != 0 || info.st_size > kMaxFileSize)
    {
        close(fd);
        return ReadResult::kDamaged;
    }
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size())
    {
        ssize_t count = read(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        done += static_cast<size_t>(count);
    }
    close(fd);
    if (done != bytes.size() || bytes.compare(0, kKeychainMagicSize, kKeychainMagic) != 0)
        return ReadResult::kDamaged;
    size_t at = kKeychainMagicSize;
    auto field = [&](std::string& out) {
        if (bytes.size() - at < 4)
            return false;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const uint64_t length = uint64_t(p[0]) | uint64_t(p[1]) << 8 | uint64_t(p[2]) << 16 | uint64_t(p[3]) << 24;
        at += 4;
        if (length > bytes.size() - at)
            return false;
        out.assign(bytes, at, static_cast<size_t>(length));
        at += static_cast<size_t>(length);
        return true;
    };
    while (at < bytes.size())
    {
        Key key;
        std::string data;
        if (!field(key.first) || !field(key.second) || !field(data))
            return ReadResult::kDamaged;
        items[std::move(key)] = std::move(data);
    }
    return ReadResult::kOk;
}

void AppendField(std::string& out, const std::string& field)
{
    const uint32_t length = static_cast<uint32_t>(field.size());
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((length >> shift) & 0xff));
    out.append(field);
}

bool WriteItems(const std::string& path, const Items& items)
{
    std::string contents(kKeychainMagic, kKeychainMagicSize);
    for (const auto& [key, data] : items)
    {
        if (key.first.size() > UINT32_MAX || key.second.size() > UINT32_MAX || data.size() > UINT32_MAX)
            return false;
        AppendField(contents, key.first);
        AppendField(contents, key.second);
        AppendField(contents, data);
    }
    if (!MakeFolders(path))
    {
        KeychainLog("Keychain: cannot create the folder of " + path + ": " + std::strerror(errno));
        return false;
    }
    const std::string temporary = path + ".tmp";
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        KeychainLog("Keychain: cannot write " + temporary + ": " + std::strerror(errno));
        return false;
    }
    fchmod(fd, 0600);
    size_t done = 0;
    bool ok = true;
    while (done < contents.size())
    {
        ssize_t count = write(fd, contents.data() + done, contents.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
        {
            ok = false;
            break;
        }
        done += static_cast<size_t>(count);
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temporary.c_str(), path.c_str()) != 0)
    {
        KeychainLog("Keychain: cannot write " + path + ": " + std::strerror(errno));
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

// Reads the items; a damaged file is set aside (and reads as empty). False when the file is
// there but cannot be read or set aside: then nothing may be written over it.
bool LoadItems(const std::string& path, Items& items)
{
    switch (ReadItems(path, items))
    {
    case ReadResult::kOk:
    case ReadResult::kMissing: return true;
    case ReadResult::kUnreadable:
        KeychainLog("Keychain: cannot read " + path + ": " + std::strerror(errno));
        return false;
    case ReadResult::kDamaged:
    {
        items.clear();
        const std::string aside = path + ".damaged";
        if (rename(path.c_str(), aside.c_str()) != 0)
        {
            KeychainLog("Keychain: " + path + " is damaged and cannot be set aside");
            return false;
        }
        KeychainLog("Keychain: " + path + " is damaged; set aside as " + aside);
        return true;
    }
    }
    return false;
}
} // namespace

Keychain& Keychain::Default()
{
    // One store per container path, kept for the process.
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Keychain>> stores;
    std::lock_guard<std::mutex> lock(mutex);
    const std::string path = PathInContainer(ContainerPath());
    std::unique_ptr<Keychain>& store = stores[path];
    if (store == nullptr)
        store = std::make_unique<Keychain>(path);
    return *store;
}

std::string Keychain::PathInContainer(const std::string& containerPath)
{
    return containerPath + "/Library/Keychains/keychain.dat";
}

bool Keychain::Add(const std::string& service, const std::string& account, const std::string& data)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Items items;
    if (!LoadItems(m_Path, items))
        return false;
    if (!items.emplace(Key(service, account), data).second)
        return false;
    return WriteItems(m_Path, items);
}

bool Keychain::Copy(const std::string& service, const std::string& account, std::string& data)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Items items;
    if (!LoadItems(m_Path, items))
        return false;
    auto found = items.find(Key(service, account));
    if (found == items.end())
        return false;
    data = found->second;
    return true;
}

bool Keychain::Delete(const std::string& service, const std::string& account)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Items items;
    if (!LoadItems(m_Path, items))
        return false;
    if (items.erase(Key(service, account)) == 0)
        return false;
    return WriteItems(m_Path, items);
}

void SetKeychainLogFunction(KeychainLogFunction function)
{
    gKeychainLogFunction = function;
}
} // namespace host
