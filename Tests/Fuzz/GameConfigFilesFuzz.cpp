// Fuzzes the game's configuration readers on outside data: the server document (the configured
// server and the server list), a gzip body's inflation under the cap, and the purchase journal,
// pending list, server configuration and user settings files read from disk, and a store receipt stored in the
// journal and read back whole. The first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

#include "Game/Data/SettingsStore.h"
#include "Game/Net/AppConfig.h"
#include "Game/Net/ServerDocumentFetch.h"
#include "Platform/Managed/Exception.h"

namespace
{
// A fuzzing key, not a deployment secret.
constexpr char kConfigFuzzKey[] = "fuzzing-key-0123";

// In memory where the system offers a folder there: the readers' files are written, synced and replaced for
// every input, and on a disk the syncs kept the run waiting two thirds of its time.
std::string ConfigFuzzFolder()
{
    static const std::string folder = [] {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        const std::filesystem::path path = base / ("orvel-config-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

// Whether every surrogate of the text is one half of a pair.
bool ConfigFuzzIsWellFormedText(System::String* text)
{
    const int32_t length = text->get_Length();
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t c = text->get_Chars(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text->get_Chars(i + 1) >= 0xDC00 && text->get_Chars(i + 1) <= 0xDFFF)
            ++i;
        else if (c >= 0xD800 && c <= 0xDFFF)
            return false;
    }
    return true;
}

void ConfigFuzzWrite(const std::string& name, const std::string& bytes)
{
    std::ofstream(ConfigFuzzFolder() + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("ORVEL_GAME_SERVER_KEY", kConfigFuzzKey, 1);
    setenv("ORVEL_GAME_CHANNEL_ID", "store", 1);
    // The folder is in memory: it goes when the run ends (named first, so its name outlives the handler).
    (void)ConfigFuzzFolder();
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(ConfigFuzzFolder(), error);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    managed::Ref<System::String> folder = System::String::New(ConfigFuzzFolder());
    switch (data[0] % 7)
    {
    case 0:
        managed::CatchManaged([&] { AppConfig::ParseServerConfig(bytes); }, nullptr);
        managed::CatchManaged(
            [&] {
                ServerList::Clear();
                AppConfig::ParseServerList(bytes);
            },
            nullptr);
        break;
    case 1:
    {
        std::string out;
        ServerDocumentFetch::Gunzip(bytes, 64 * 1024, out);
        break;
    }
    case 2:
        ConfigFuzzWrite(AppConfig::kPurchaseJournalFileName, bytes);
        managed::CatchManaged([&] { managed::New<AppConfig>(folder)->LoadPurchaseJournal(); }, nullptr);
        break;
    case 3:
        ConfigFuzzWrite(AppConfig::kPendingListFileName, bytes);
        managed::CatchManaged([&] { managed::New<AppConfig>(folder)->LoadPendingList(); }, nullptr);
        break;
    case 4:
        ConfigFuzzWrite(AppConfig::kServerConfigFileName, bytes);
        managed::CatchManaged([&] { managed::New<AppConfig>(folder)->LoadServerConfigFile(); }, nullptr);
        break;
    case 6:
    {
        // A receipt comes from the store as it is: the journal keeps it unchanged until the server takes it.
        std::filesystem::remove(ConfigFuzzFolder() + "/" + AppConfig::kPurchaseJournalFileName);
        managed::Ref<AppConfig> config = managed::New<AppConfig>(folder);
        managed::Ref<System::String> receipt = System::String::New(bytes);
        managed::Ref<System::String> id = config->SavePurchase(5, receipt.Get());
        managed::Ref<System::Collections::Generic::List<PurchaseEntry>> entries = config->LoadPurchaseJournal();
        // A store's receipt is text: one holding an unpaired surrogate (bytes that decode to half a pair) has no
        // UTF-8 form to keep, so only its entry and id must come back.
        const bool whole = ConfigFuzzIsWellFormedText(receipt.Get());
        if (entries->get_Count() != 1 ||
            (whole && !System::String::Equals(entries->get_Item(0)->Receipt.Get(), receipt.Get())) ||
            !System::String::Equals(entries->get_Item(0)->Id.Get(), id.Get()))
            abort();
        break;
    }
    default:
    {
        ConfigFuzzWrite(SettingsStore::kFileName, bytes);
        managed::Ref<System::String> path = System::String::New(ConfigFuzzFolder() + "/" + SettingsStore::kFileName);
        managed::CatchManaged([&] { SettingsStore::ForFile(path)->Load(); }, nullptr);
        break;
    }
    }
    return 0;
}
