#include "Tools/GameServerPeer/PeerDocument.h"

#include <zlib.h>

namespace GameServerPeer
{
namespace
{
void ReplaceAll(std::string& text, const std::string& mark, const std::string& value)
{
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
}

std::string Response(int status, const char* reason, const std::string& contentEncoding, const std::string& body,
                     bool withBody)
{
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
    out += "Content-Type: text/plain; charset=utf-8\r\n";
    if (!contentEncoding.empty())
        out += "Content-Encoding: " + contentEncoding + "\r\n";
    out += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    if (withBody)
        out += body;
    return out;
}
} // namespace

std::string FillDocumentPorts(const std::string& text, uint16_t mainPort, uint16_t redirectPort)
{
    std::string filled = text;
    ReplaceAll(filled, kRedirectPortMark, std::to_string(redirectPort));
    ReplaceAll(filled, kMainPortMark, std::to_string(mainPort));
    return filled;
}

std::optional<size_t> RequestHeadLength(const std::string& bytes)
{
    const size_t end = bytes.find("\r\n\r\n");
    if (end == std::string::npos)
        return std::nullopt;
    return end + 4;
}

std::string DocumentResponse(const std::string& head, const std::string& document, bool gzip, std::string& requestLine)
{
    requestLine = head.substr(0, head.find("\r\n"));
    const size_t space1 = requestLine.find(' ');
    const size_t space2 = space1 == std::string::npos ? std::string::npos : requestLine.find(' ', space1 + 1);
    if (space2 == std::string::npos || requestLine.compare(space2 + 1, 5, "HTTP/") != 0)
        return Response(400, "Bad Request", {}, "not an HTTP request\n", true);
    const std::string method = requestLine.substr(0, space1);
    if (method != "GET" && method != "HEAD")
        return Response(405, "Method Not Allowed", {}, "only GET serves the document\n", true);
    if (!gzip)
        return Response(200, "OK", {}, document, method == "GET");
    const std::optional<std::string> packed = GzipText(document);
    if (!packed)
        return Response(500, "Internal Server Error", {}, "the document could not be compressed\n", true);
    return Response(200, "OK", "gzip", *packed, method == "GET");
}

std::optional<std::string> GzipText(const std::string& text)
{
    z_stream stream{};
    // 16 + the window bits: a gzip wrapper rather than a bare zlib stream.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return std::nullopt;
    return out;
}
} // namespace GameServerPeer
