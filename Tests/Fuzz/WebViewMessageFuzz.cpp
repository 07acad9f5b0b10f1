// Fuzzes the page messages a web view hands to the game: a message is parsed within its bounds or
// refused with a reason, and the origin of any text is either empty or a well-formed origin.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/WebView/WebViewMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    webview::PageMessage message;
    std::string error;
    const bool parsed = webview::ParsePageMessage(text, message, error);
    if (parsed != error.empty())
        abort();
    if (parsed && (text.size() > webview::kMaxMessageBytes || message.arguments.size() > webview::kMaxMessageArguments))
        abort();
    const std::string origin = webview::OriginOf(text);
    if (!origin.empty() && origin.find("://") == std::string::npos)
        abort();
    return 0;
}
