// libFuzzer target over URLs from outside (a launch or open request, a script's open call, a web view's request):
// the input is the text. The URL check must agree with what opening records, and with no opener program set
// nothing is started.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Platform/Host/HostSettings.h"
#include "Platform/Host/HostURLOpener.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // An empty container and no opener setting: opening only records.
    unsetenv("ORVEL_URL_OPENER");
    namespace fs = std::filesystem;
    const fs::path container = fs::temp_directory_path() / ("orvel-open-url-fuzz-" + std::to_string(getpid()));
    fs::create_directories(container);
    host::SetContainerPath(container.string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool url = host::IsURLText(text);
    if (host::OpenURL(text) != url)
        std::abort();
    const std::vector<std::string>& opened = host::GetOpenedURLs();
    if (url ? opened.size() != 1 || opened[0] != text : !opened.empty())
        std::abort();
    host::ClearOpenedURLs();
    return 0;
}
