// libFuzzer target over the files the app container keeps between runs: the first byte picks one, the rest is the
// file. 0: a keychain item's keyed archive (a text read back must archive and read back to itself); 1: the
// preferences file under the engine's preferences (keys looked up, a value set and saved, and the saved file read
// back with it); 2: the keychain file (an item looked up, one added and removed, which rewrites the file); 3: the
// host settings file (settings looked up).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Host/HostDeploymentSettings.h"
#include "Platform/Host/HostSettings.h"
#include "Platform/Host/Keychain.h"
#include "Platform/Host/KeyedArchive.h"
#include "Platform/Host/PlayerPrefs.h"
#include "Platform/Host/UserDefaults.h"

namespace
{
namespace fs = std::filesystem;
std::string s_Container;

void Quiet(const char*) {}

void WriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void ReadArchive(const uint8_t* data, size_t size)
{
    std::string text;
    if (!host::UnarchiveText(std::string(reinterpret_cast<const char*>(data), size), text))
        return;
    std::string again;
    if (!host::UnarchiveText(host::ArchiveText(text), again) || again != text)
        std::abort();
}

void ReadPreferences(const uint8_t* data, size_t size)
{
    const std::string path = host::UserDefaults::PathInContainer(s_Container);
    WriteFile(path, data, size);
    host::UserDefaults::CloseStandard();
    for (const char* key : {"a", "key", "@k", "_k", ""})
    {
        PlayerPrefs::HasKey(key);
        PlayerPrefs::GetInt(key, 7);
        PlayerPrefs::GetFloat(key, 0.5f);
        PlayerPrefs::GetString(key, "none");
    }
    PlayerPrefs::SetString("fuzz@key", "written");
    PlayerPrefs::Sync();
    host::UserDefaults::CloseStandard();
    // A store that could write saved everything it held: its file reads back whole.
    if (fs::exists(path))
    {
        host::UserDefaults again(path);
        host::UserDefaults::Value value;
        if (again.ValueForKey("fuzz_key", value) && value.text != "written")
            std::abort();
    }
}

void ReadKeychain(const uint8_t* data, size_t size)
{
    const std::string path = host::Keychain::PathInContainer(s_Container);
    WriteFile(path, data, size);
    host::Keychain keychain(path);
    std::string item;
    keychain.Copy("service", "account", item);
    keychain.Copy("", "", item);
    if (keychain.Add("fuzz", "account", "data"))
    {
        if (!keychain.Copy("fuzz", "account", item) || item != "data")
            std::abort();
        keychain.Delete("fuzz", "account");
    }
}

void ReadHostSettings(const uint8_t* data, size_t size)
{
    WriteFile(s_Container + "/" + host::kHostSettingsFile, data, size);
    for (const host::HostSettingName& setting : {host::kURLOpener, host::kNetProxy, host::kTraceGUI})
        host::GetHostSetting(setting);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    host::SetUserDefaultsLogFunction(&Quiet);
    host::SetKeychainLogFunction(&Quiet);
    // Saving syncs to disk; a memory-backed folder keeps that from setting the pace of the run.
    std::error_code ignored;
    const fs::path base = fs::is_directory("/dev/shm", ignored) ? fs::path("/dev/shm") : fs::temp_directory_path();
    s_Container = (base / ("orvel-container-fuzz-" + std::to_string(getpid()))).string();
    fs::create_directories(s_Container);
    host::SetContainerPath(s_Container);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    switch (data[0] % 4)
    {
    case 0:
        ReadArchive(data + 1, size - 1);
        break;
    case 1:
        ReadPreferences(data + 1, size - 1);
        break;
    case 2:
        ReadKeychain(data + 1, size - 1);
        break;
    default:
        ReadHostSettings(data + 1, size - 1);
        break;
    }
    // Damaged files are set aside beside the original: each input starts from an empty container.
    std::error_code ignored;
    fs::remove_all(s_Container, ignored);
    fs::create_directories(s_Container, ignored);
    return 0;
}
