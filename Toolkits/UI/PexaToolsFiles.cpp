// Files under the persistent data folder. Names come from callers and saved data: only a plain file name is
// taken, so nothing outside the folder is read, written or deleted. A save goes to a temporary file first and
// replaces the old one by renaming, so an interrupted write never leaves a truncated file behind.
#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>
#include <filesystem>

#include "Platform/Managed/Threads.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "Toolkits/UI/PexaDebugLog.h"
#include "Toolkits/UI/PexaTools.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;

namespace
{
using PexaFileBytes = managed::Array<uint8_t>;

void PexaFilesError(const std::string& text)
{
    Debug::LogError(String::New(text).Borrow());
}

// The full path of a plain file name in the persistent data folder, or empty (with one error) for a name with
// a separator, a parent step, an absolute path or nothing at all.
std::string PexaFilesPath(String* fileName, const char* operation)
{
    const std::string name = fileName != nullptr ? fileName->ToUtf8() : std::string();
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
    if (!plain)
    {
        PexaFilesError(std::string("PexaTools.") + operation + ": \"" + name +
                       "\" is not a plain file name, nothing is done");
        return std::string();
    }
    Ref<String> folder = Application::get_persistentDataPath();
    return (folder != nullptr ? folder->ToUtf8() : std::string()) + "/" + name;
}

// Writes all bytes to a temporary file beside the target and renames it over the target; false on any failure.
bool PexaFilesWrite(const std::string& path, const uint8_t* data, size_t size, std::string& failure)
{
    const std::string temporary = path + ".saving";
    managed::SafeRegion outside;
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), made);
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr)
    {
        failure = "cannot create " + temporary;
        return false;
    }
    const bool written = std::fwrite(data, 1, size, file) == size;
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (!written || !closed)
    {
        std::filesystem::remove(temporary, error);
        failure = "cannot write " + temporary;
        return false;
    }
    std::filesystem::rename(temporary, path, error);
    if (error)
    {
        std::filesystem::remove(temporary, error);
        failure = "cannot replace " + path;
        return false;
    }
    return true;
}
} // namespace

bool PexaTools::get_canUseFiles()
{
    const int32_t platform = Application::get_platform();
    return platform != 3 && platform != 5;
}

bool PexaTools::Save(String* fileName, managed::Array<uint8_t>* bytes)
{
    if (!get_canUseFiles())
        return false;
    const std::string path = PexaFilesPath(fileName, "Save");
    if (path.empty())
        return false;
    if (bytes == nullptr)
    {
        managed::SafeRegion outside;
        std::error_code error;
        std::filesystem::remove(path, error);
        return true;
    }
    // The bytes are copied out first: no managed object is touched while the file is written.
    std::vector<uint8_t> copy(bytes->begin(), bytes->begin() + bytes->get_Length());
    std::string failure;
    if (PexaFilesWrite(path, copy.data(), copy.size(), failure))
        return true;
    PexaFilesError("PexaTools.Save: " + failure);
    // The failure also shows on the debug overlay, where a tester on a device can read it.
    PexaDebugLog::LogText(String::New("PexaTools.Save: " + failure).Borrow());
    return false;
}

Ref<managed::Array<uint8_t>> PexaTools::Load(String* fileName)
{
    if (!get_canUseFiles())
        return nullptr;
    const std::string path = PexaFilesPath(fileName, "Load");
    if (path.empty())
        return nullptr;
    std::vector<uint8_t> content;
    bool found = false;
    {
        managed::SafeRegion outside;
        if (std::FILE* file = std::fopen(path.c_str(), "rb"))
        {
            found = true;
            uint8_t chunk[4096];
            size_t got = 0;
            while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
                content.insert(content.end(), chunk, chunk + got);
            found = std::ferror(file) == 0;
            std::fclose(file);
        }
    }
    if (!found)
        return nullptr;
    Ref<PexaFileBytes> bytes = PexaFileBytes::New(static_cast<int32_t>(content.size()));
    std::copy(content.begin(), content.end(), bytes->begin());
    return bytes;
}
