#pragma once
// The host's user-defaults store: typed values (integer, float, string) by key, kept as one file in the
// container's "Library/Preferences" with owner-only permissions. The store holds its values in memory and
// writes them when synchronised (through a temporary file that is synced and renamed over the old one).
// A damaged file is reported and set aside under another name, never overwritten.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace host
{
class UserDefaults
{
public:
    enum ValueKind
    {
        kNoValue,
        kIntegerValue,
        kFloatValue,
        kStringValue,
    };

    struct Value
    {
        ValueKind kind = kNoValue;
        int64_t integer = 0;
        float real = 0.0f;
        std::string text;
    };

    // The process-wide store of the current container, read from its file on first use.
    static UserDefaults& Standard();
    // Writes pending changes of the process-wide store and forgets it; the next Standard() reads the file
    // of the container in effect then.
    static void CloseStandard();
    // The file of the process-wide store under a container.
    static std::string PathInContainer(const std::string& containerPath);

    explicit UserDefaults(const std::string& path);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    void SetInteger(const std::string& key, int64_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    // False, with out untouched, when the key has no value.
    bool ValueForKey(const std::string& key, Value& out) const;
    void RemoveObjectForKey(const std::string& key);
    void RemoveAllObjects();
    // Writes the values when they changed since the last write; false when they could not be written.
    bool Synchronize();

    const std::string& GetPath() const { return m_Path; }

private:
    void Store(const std::string& key, const Value& value);
    void Load();
    bool WriteFile(const std::string& contents);
    void SetAside(const std::string& reason);

    std::string m_Path;
    std::map<std::string, Value> m_Values;
    bool m_Dirty;
    // Cleared when a file that could not be read or set aside is in the way: it is never overwritten.
    bool m_Writable;
    mutable std::mutex m_Mutex;
};

// Messages of the store go to stderr unless a function is set (null restores stderr).
typedef void (*UserDefaultsLogFunction)(const char* message);
void SetUserDefaultsLogFunction(UserDefaultsLogFunction function);
} // namespace host
