#pragma once
// A message a page sends to the game: an address of the form "scheme://path?key=value&key=value".
// Pages are outside data, so the text and its argument list are bounded and every part is checked
// before it is kept.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace webview
{
inline constexpr size_t kMaxMessageBytes = 4096;
inline constexpr size_t kMaxMessageArguments = 16;

struct PageMessage
{
    std::string scheme;
    std::string path;
    // In the order the page wrote them; a repeated key keeps its last value.
    std::vector<std::pair<std::string, std::string>> arguments;
};

// False (with the reason in error) for a text that is too long, has no scheme, too many arguments or a
// broken percent escape; out is then left empty.
bool ParsePageMessage(std::string_view text, PageMessage& out, std::string& error);

// The origin of an address: lower-case scheme and host and the port ("https://a.b:443"); the port is
// the scheme's default when the address names none. Empty when the address has no scheme or host.
std::string OriginOf(std::string_view address);
} // namespace webview
