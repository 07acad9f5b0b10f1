#pragma once
// The server document the peer serves over HTTP, so the client's configuration fetch can find the peer:
// the document's text with the listeners' ports filled in, and the answer to one request.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace GameServerPeer
{
// In the document's text these stand for the main and the redirect listener's port.
inline constexpr char kMainPortMark[] = "{port}";
inline constexpr char kRedirectPortMark[] = "{redirect-port}";
// The largest request head read before the request is refused.
inline constexpr size_t kMaxRequestHead = 16 * 1024;

struct DocumentSetting
{
    bool served = false;
    std::string text;
    bool gzip = false; // the body deflated, with "Content-Encoding: gzip"
};

std::string FillDocumentPorts(const std::string& text, uint16_t mainPort, uint16_t redirectPort);

// The length of the request head (blank line included) in bytes; none while it is incomplete.
std::optional<size_t> RequestHeadLength(const std::string& bytes);

// The whole HTTP/1.1 response to a request head: the document for GET or HEAD of any path, 405 for
// other methods, 400 for a head that is no request. requestLine receives the head's first line.
std::string DocumentResponse(const std::string& head, const std::string& document, bool gzip,
                             std::string& requestLine);

// The text in gzip form; none when the compressor fails.
std::optional<std::string> GzipText(const std::string& text);
} // namespace GameServerPeer
