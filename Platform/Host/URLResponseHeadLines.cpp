#include "Platform/Host/URLResponseHeadLines.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace host
{
namespace
{
std::string TrimHeadText(const std::string& text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        begin++;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' || text[end - 1] == '\n'))
        end--;
    return text.substr(begin, end - begin);
}

const std::string* FindHeadHeader(const URLHeaderList& headers, const char* name)
{
    for (const auto& header : headers)
        if (strcasecmp(header.first.c_str(), name) == 0)
            return &header.second;
    return nullptr;
}
} // namespace

URLHeadLine ReadURLHeadLine(const char* buffer, size_t length, URLResponse& head, bool& digest)
{
    const std::string line(buffer, length);
    if (line.compare(0, 5, "HTTP/") == 0)
    {
        // A new response: an interim one, a redirect or the final one.
        head = URLResponse();
        head.headBytes = length;
        const size_t space = line.find(' ');
        head.statusCode = space != std::string::npos ? std::atoi(line.c_str() + space + 1) : 0;
        return URLHeadLine::kMore;
    }
    head.headBytes += length;
    if (head.headBytes > kURLMaxHeadBytes)
        return URLHeadLine::kTooLarge;
    const std::string trimmed = TrimHeadText(line);
    if (!trimmed.empty())
    {
        const size_t colon = trimmed.find(':');
        if (colon != std::string::npos)
            head.headers.emplace_back(TrimHeadText(trimmed.substr(0, colon)), TrimHeadText(trimmed.substr(colon + 1)));
        return URLHeadLine::kMore;
    }
    // End of a head.
    const int32_t status = head.statusCode;
    if (status >= 100 && status < 200)
        return URLHeadLine::kMore;
    if (status >= 300 && status < 400 && FindHeadHeader(head.headers, "Location") != nullptr)
        return URLHeadLine::kMore; // followed by the loader
    if (const std::string* challenge = status == 401 ? FindHeadHeader(head.headers, "WWW-Authenticate") : nullptr)
    {
        digest = strncasecmp(challenge->c_str(), "Digest", 6) == 0;
        return URLHeadLine::kChallenged;
    }
    if (const std::string* contentLength = FindHeadHeader(head.headers, "Content-Length"))
    {
        char* end = nullptr;
        const long long value = std::strtoll(contentLength->c_str(), &end, 10);
        head.expectedContentLength = end != contentLength->c_str() && *end == 0 && value >= 0 ? value : -1;
    }
    return URLHeadLine::kFinal;
}
} // namespace host
