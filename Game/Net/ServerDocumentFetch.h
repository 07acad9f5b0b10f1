#pragma once
// The blocking HTTP GET of the server document: HTTP/1.1, http or https only, a response time-out
// of 100 seconds and 300 seconds for the whole body; a gzip body (by its content encoding) is
// inflated. The body is outside data: it is capped before and after inflating.
#include <cstddef>
#include <string>

namespace ServerDocumentFetch
{
// The body as UTF-8 text without a byte-order mark; false with the reason on any failure (no
// response, an error status, a body over the cap, a damaged gzip body). Touches no managed object.
bool Get(const std::string& url, size_t maxBytes, std::string& body, std::string& error);
// Inflates a gzip body; false when it is damaged or inflates past the cap.
bool Gunzip(const std::string& compressed, size_t maxBytes, std::string& out);
} // namespace ServerDocumentFetch
