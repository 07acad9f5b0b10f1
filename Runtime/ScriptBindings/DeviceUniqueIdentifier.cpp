#include "Runtime/ScriptBindings/DeviceUniqueIdentifier.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "Platform/Host/HostSettings.h"
#include "Platform/Host/PlatformQueries.h"
#include "Runtime/Utilities/HexEncoding.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const char kIdentifierFile[] = "Library/DeviceIdentifier";
const size_t kUUIDTextLength = 36;

std::string FormatUUID(const uint8_t bytes[16])
{
    char text[kUUIDTextLength + 1];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

bool LooksLikeUUID(const std::string& text)
{
    if (text.size() != kUUIDTextLength)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}
} // namespace

std::string ReadOrCreateInstallIdentifier(const std::string& containerPath)
{
    namespace fs = std::filesystem;
    const fs::path path = fs::path(containerPath) / kIdentifierFile;
    std::string stored;
    if (std::ifstream in{path}; in && std::getline(in, stored) && LooksLikeUUID(stored))
        return stored;

    uint8_t bytes[16];
    GenerateUUID(bytes);
    const std::string made = FormatUUID(bytes);
    // Written aside and renamed over, so a crash never leaves half an identifier.
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out{temporary, std::ios::trunc};
        out << made << '\n';
        out.flush();
        if (!out)
            error = std::make_error_code(std::errc::io_error);
    }
    if (!error)
        fs::rename(temporary, path, error);
    if (error)
    {
        fs::remove(temporary, error);
        ErrorString("The device identifier could not be kept; it changes with the next run");
    }
    return made;
}

std::string GetDeviceUniqueIdentifier()
{
    static std::once_flag once;
    static std::string identifier;
    std::call_once(once, [] {
        identifier = PlatformDeviceIdentifier();
        if (identifier.empty())
            identifier = ReadOrCreateInstallIdentifier(host::ContainerPath());
    });
    return identifier;
}
