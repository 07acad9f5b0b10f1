#include "Platform/WebView/WebViewMessage.h"

#include <cctype>

namespace webview
{
namespace
{
int WebViewHexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Percent escapes and '+' for a space, as page scripts encode query values.
bool WebViewDecode(std::string_view text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '+')
            out += ' ';
        else if (c == '%')
        {
            if (i + 2 >= text.size())
                return false;
            const int high = WebViewHexValue(text[i + 1]);
            const int low = WebViewHexValue(text[i + 2]);
            if (high < 0 || low < 0)
                return false;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        }
        else
            out += c;
    }
    return true;
}

std::string WebViewLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool WebViewValidScheme(std::string_view scheme)
{
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0])))
        return false;
    for (char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    return true;
}
} // namespace

bool ParsePageMessage(std::string_view text, PageMessage& out, std::string& error)
{
    out = PageMessage();
    if (text.size() > kMaxMessageBytes)
    {
        error = "the message is longer than " + std::to_string(kMaxMessageBytes) + " bytes";
        return false;
    }
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos || !WebViewValidScheme(text.substr(0, schemeEnd)))
    {
        error = "the message has no scheme";
        return false;
    }
    PageMessage message;
    message.scheme = WebViewLower(text.substr(0, schemeEnd));
    std::string_view rest = text.substr(schemeEnd + 3);
    const size_t fragment = rest.find('#');
    if (fragment != std::string_view::npos)
        rest = rest.substr(0, fragment);
    const size_t query = rest.find('?');
    if (!WebViewDecode(rest.substr(0, query), message.path))
    {
        error = "the message's path has a broken escape";
        return false;
    }
    if (query != std::string_view::npos)
    {
        std::string_view arguments = rest.substr(query + 1);
        while (!arguments.empty())
        {
            const size_t end = arguments.find('&');
            const std::string_view pair = arguments.substr(0, end);
            arguments = end == std::string_view::npos ? std::string_view() : arguments.substr(end + 1);
            if (pair.empty())
                continue;
            const size_t equals = pair.find('=');
            std::string key;
            std::string value;
            if (!WebViewDecode(pair.substr(0, equals), key) ||
                (equals != std::string_view::npos && !WebViewDecode(pair.substr(equals + 1), value)))
            {
                error = "an argument of the message has a broken escape";
                return false;
            }
            bool replaced = false;
            for (auto& existing : message.arguments)
                if (existing.first == key)
                {
                    existing.second = std::move(value);
                    replaced = true;
                    break;
                }
            if (replaced)
                continue;
            if (message.arguments.size() == kMaxMessageArguments)
            {
                error = "the message has more than " + std::to_string(kMaxMessageArguments) + " arguments";
                return false;
            }
            message.arguments.emplace_back(std::move(key), std::move(value));
        }
    }
    out = std::move(message);
    return true;
}

std::string OriginOf(std::string_view address)
{
    const size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos || !WebViewValidScheme(address.substr(0, schemeEnd)))
        return "";
    const std::string scheme = WebViewLower(address.substr(0, schemeEnd));
    std::string_view authority = address.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    const size_t at = authority.rfind('@');
    if (at != std::string_view::npos)
        authority = authority.substr(at + 1);
    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority[0] == '[')
    {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return "";
        host = authority.substr(0, close + 1);
        if (close + 1 < authority.size())
        {
            if (authority[close + 1] != ':')
                return "";
            port = authority.substr(close + 2);
        }
    }
    else
    {
        const size_t colon = authority.rfind(':');
        if (colon != std::string_view::npos)
        {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
    }
    if (host.empty() || port.size() > 5)
        return "";
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return "";
    std::string portText(port);
    if (portText.empty())
    {
        if (scheme == "http")
            portText = "80";
        else if (scheme == "https")
            portText = "443";
        else
            portText = "0";
    }
    return scheme + "://" + WebViewLower(host) + ":" + portText;
}
} // namespace webview
