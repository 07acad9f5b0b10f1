#include "Platform/Host/UserDefaults.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/Host/HostSettings.h"

namespace host
{
namespace
{
const char kFileHeader[] = "OrvelUserDefaults 1\n";
const char kFileName[] = "Library/Preferences/orvel-player.prefs";
// A preferences file is small; anything larger is not one of ours.
const uint64_t kMaximumFileSize = 64ull << 20;

UserDefaultsLogFunction gLogFunction = nullptr;

void Log(const std::string& message)
{
    if (gLogFunction != nullptr)
        gLogFunction(message.c_str());
    else
        fprintf(stderr, "%s\n", message.c_str());
}

std::string ErrnoText() { return strerror(errno); }

// Creates every missing folder of path (not the last component) with owner-only permissions.
bool MakeParentFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

void AppendLengthPrefixed(std::string& out, const std::string& bytes)
{
    out += std::to_string(bytes.size());
    out += ':';
    out += bytes;
}

// Reads the records of a preferences file; false when it is damaged.
class Parser
{
public:
    explicit Parser(const std::string& text) : m_Text(text), m_At(0) {}

    bool Parse(std::map<std::string, UserDefaults::Value>& values, std::string& error)
    {
        if (m_Text.compare(0, sizeof(kFileHeader) - 1, kFileHeader) != 0)
            return Fail(error, "unknown header");
        m_At = sizeof(kFileHeader) - 1;
        while (m_At < m_Text.size())
        {
            const char kind = m_Text[m_At++];
            std::string key;
            UserDefaults::Value value;
            if (!Expect(' ') || !LengthPrefixed(key) || !Expect(' '))
                return Fail(error, "damaged key");
            if (kind == 'i')
            {
                value.kind = UserDefaults::kIntegerValue;
                if (!Integer(value.integer))
                    return Fail(error, "damaged integer");
            }
            else if (kind == 'f')
            {
                value.kind = UserDefaults::kFloatValue;
                if (!FloatBits(value.real))
                    return Fail(error, "damaged float");
            }
            else if (kind == 's')
            {
                value.kind = UserDefaults::kStringValue;
                if (!LengthPrefixed(value.text))
                    return Fail(error, "damaged string");
            }
            else
                return Fail(error, "unknown record");
            if (!Expect('\n'))
                return Fail(error, "damaged record end");
            values[key] = value;
        }
        return true;
    }

private:
    bool Fail(std::string& error, const char* what)
    {
        error = std::string(what) + " at byte " + std::to_string(m_At);
        return false;
    }
    bool Expect(char c)
    {
        if (m_At >= m_Text.size() || m_Text[m_At] != c)
            return false;
        ++m_At;
        return true;
    }
    bool Digits(uint64_t& value, int maximumDigits)
    {
        int count = 0;
        value = 0;
        while (m_At < m_Text.size() && m_Text[m_At] >= '0' && m_Text[m_At] <= '9' && count < maximumDigits)
        {
            value = value * 10 + static_cast<uint64_t>(m_Text[m_At++] - '0');
            ++count;
        }
        return count > 0;
    }
    bool LengthPrefixed(std::string& out)
    {
        uint64_t length = 0;
        if (!Digits(length, 10) || !Expect(':') || length > m_Text.size() - m_At)
            return false;
        out.assign(m_Text, m_At, static_cast<size_t>(length));
        m_At += static_cast<size_t>(length);
        return true;
    }
    bool Integer(int64_t& out)
    {
        const bool negative = m_At < m_Text.size() && m_Text[m_At] == '-';
        if (negative)
            ++m_At;
        uint64_t magnitude = 0;
        if (!Digits(magnitude, 19))
            return false;
        if (magnitude > (negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX)))
            return false;
        out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
        return true;
    }
    bool FloatBits(float& out)
    {
        if (m_Text.size() - m_At < 8)
            return false;
        uint32_t bits = 0;
        for (int i = 0; i < 8; ++i)
        {
            const char c = m_Text[m_At++];
            uint32_t digit;
            if (c >= '0' && c <= '9')
                digit = static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<uint32_t>(c - 'a' + 10);
            else
                return false;
            bits = bits << 4 | digit;
        }
        memcpy(&out, &bits, sizeof(out));
        return true;
    }

    const std::string& m_Text;
    size_t m_At;
};

std::mutex gStandardMutex;
std::unique_ptr<UserDefaults> gStandard;
} // namespace

void SetUserDefaultsLogFunction(UserDefaultsLogFunction function) { gLogFunction = function; }

std::string UserDefaults::PathInContainer(const std::string& containerPath)
{
    std::string path = containerPath;
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + kFileName;
}

UserDefaults& UserDefaults::Standard()
{
    std::lock_guard<std::mutex> lock(gStandardMutex);
    if (gStandard == nullptr)
        gStandard = std::make_unique<UserDefaults>(PathInContainer(ContainerPath()));
    return *gStandard;
}

void UserDefaults::CloseStandard()
{
    std::lock_guard<std::mutex> lock(gStandardMutex);
    if (gStandard != nullptr)
        gStandard->Synchronize();
    gStandard.reset();
}

UserDefaults::UserDefaults(const std::string& path) : m_Path(path), m_Dirty(false), m_Writable(true) { Load(); }

void UserDefaults::Load()
{
    const int fd = open(m_Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        if (errno != ENOENT)
        {
            m_Writable = false;
            Log("Could not read the preferences file '" + m_Path + "': " + ErrnoText() +
                "; preferences will not be saved");
        }
        return;
    }
    struct stat info;
    std::string text;
    bool readable = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (readable && static_cast<uint64_t>(info.st_size) > kMaximumFileSize)
    {
        close(fd);
        SetAside("file too large");
        return;
    }
    if (readable)
    {
        text.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (done < text.size())
        {
            const ssize_t got = read(fd, &text[done], text.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += static_cast<size_t>(got);
        }
        text.resize(done);
    }
    close(fd);
    if (!readable)
    {
        m_Writable = false;
        Log("Could not read the preferences file '" + m_Path + "'; preferences will not be saved");
        return;
    }
    std::string error;
    std::map<std::string, Value> values;
    if (!Parser(text).Parse(values, error))
    {
        SetAside(error);
        return;
    }
    m_Values.swap(values);
}

void UserDefaults::SetAside(const std::string& reason)
{
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        std::string aside = m_Path + ".damaged";
        if (attempt != 0)
        {
            aside += '.';
            aside += std::to_string(attempt);
        }
        struct stat info;
        if (lstat(aside.c_str(), &info) == 0)
            continue;
        if (rename(m_Path.c_str(), aside.c_str()) == 0)
        {
            Log("The preferences file '" + m_Path + "' is damaged (" + reason + "); it was set aside as '" + aside +
                "' and preferences start empty");
            return;
        }
        break;
    }
    m_Writable = false;
    Log("The preferences file '" + m_Path + "' is damaged (" + reason +
        ") and could not be set aside; preferences will not be saved");
}

void UserDefaults::Store(const std::string& key, const Value& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Values[key] = value;
    m_Dirty = true;
}

void UserDefaults::SetInteger(const std::string& key, int64_t value)
{
    Value entry;
    entry.kind = kIntegerValue;
    entry.integer = value;
    Store(key, entry);
}

void UserDefaults::SetFloat(const std::string& key, float value)
{
    Value entry;
    entry.kind = kFloatValue;
    entry.real = value;
    Store(key, entry);
}

void UserDefaults::SetString(const std::string& key, const std::string& value)
{
    Value entry;
    entry.kind = kStringValue;
    entry.text = value;
    Store(key, entry);
}

bool UserDefaults::ValueForKey(const std::string& key, Value& out) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto found = m_Values.find(key);
    if (found == m_Values.end())
        return false;
    out = found->second;
    return true;
}

void UserDefaults::RemoveObjectForKey(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Values.erase(key) != 0)
        m_Dirty = true;
}

void UserDefaults::RemoveAllObjects()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Values.empty())
        m_Dirty = true;
    m_Values.clear();
}

bool UserDefaults::Synchronize()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Dirty)
        return true;
    if (!m_Writable)
        return false;
    std::string contents = kFileHeader;
    for (const auto& entry : m_Values)
    {
        const Value& value = entry.second;
        contents += value.kind == kIntegerValue ? 'i' : value.kind == kFloatValue ? 'f' : 's';
        contents += ' ';
        AppendLengthPrefixed(contents, entry.first);
        contents += ' ';
        if (value.kind == kIntegerValue)
            contents += std::to_string(value.integer);
        else if (value.kind == kFloatValue)
        {
            uint32_t bits;
            memcpy(&bits, &value.real, sizeof(bits));
            char hex[9];
            snprintf(hex, sizeof(hex), "%08" PRIx32, bits);
            contents += hex;
        }
        else
            AppendLengthPrefixed(contents, value.text);
        contents += '\n';
    }
    if (!WriteFile(contents))
        return false;
    m_Dirty = false;
    return true;
}

bool UserDefaults::WriteFile(const std::string& contents)
{
    if (!MakeParentFolders(m_Path))
    {
        Log("Could not create the folder of '" + m_Path + "': " + ErrnoText());
        return false;
    }
    std::string temporary = m_Path + ".XXXXXX";
    const int fd = mkstemp(temporary.data()); // owner-only permissions
    if (fd < 0)
    {
        Log("Could not write the preferences file '" + m_Path + "': " + ErrnoText());
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (done < contents.size())
    {
        const ssize_t wrote = write(fd, contents.data() + done, contents.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
        {
            ok = false;
            break;
        }
        done += static_cast<size_t>(wrote);
    }
    ok = ok && fchmod(fd, 0600) == 0 && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && rename(temporary.c_str(), m_Path.c_str()) != 0)
        ok = false;
    if (!ok)
    {
        Log("Could not write the preferences file '" + m_Path + "': " + ErrnoText());
        unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const std::string folder = m_Path.substr(0, m_Path.rfind('/'));
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0)
    {
        fsync(folderFd);
        close(folderFd);
    }
    return true;
}
} // namespace host
