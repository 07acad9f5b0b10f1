#pragma once
// The host's keychain: small secret items (generic passwords) found by service and account, kept
// in one file in the container's "Library/Keychains" folder with owner-only permissions. Every
// operation reads the file afresh and every change rewrites it through a temporary file that is
// synced and renamed over the old one, so an item survives a restart and a crash never leaves
// half a file. A damaged file is reported and set aside under another name, never overwritten
// in place. Item data is never written to the log.
#include <mutex>
#include <string>

namespace host
{
class Keychain
{
public:
    // The keychain of the current container.
    static Keychain& Default();
    static std::string PathInContainer(const std::string& containerPath);

    explicit Keychain(std::string path) : m_Path(std::move(path)) {}
    Keychain(const Keychain&) = delete;
    Keychain& operator=(const Keychain&) = delete;

    // Adds an item; false when one with the same service and account exists or on a write failure.
    bool Add(const std::string& service, const std::string& account, const std::string& data);
    // The item's data; false when there is none.
    bool Copy(const std::string& service, const std::string& account, std::string& data);
    // Removes the item; false when there was none or on a write failure.
    bool Delete(const std::string& service, const std::string& account);

    const std::string& GetPath() const { return m_Path; }

private:
    std::string m_Path;
    std::mutex m_Mutex;
};

// Messages of the keychain go to stderr unless a function is set (null restores stderr).
typedef void (*KeychainLogFunction)(const char* message);
void SetKeychainLogFunction(KeychainLogFunction function);
} // namespace host
