#include "Game/Net/ServerDocumentFetch.h"

#include <algorithm>
#include <cctype>

#include <curl/curl.h>
#include <zlib.h>

namespace ServerDocumentFetch
{
namespace
{
struct FetchState
{
    std::string body;
    std::string contentEncoding;
    size_t maxBytes = 0;
    bool tooLarge = false;
};

size_t FetchBody(char* data, size_t size, size_t count, void* user)
{
    auto* state = static_cast<FetchState*>(user);
    const size_t bytes = size * count;
    if (state->body.size() + bytes > state->maxBytes)
    {
        state->tooLarge = true;
        return 0;  // ends the transfer
    }
    state->body.append(data, bytes);
    return bytes;
}

size_t FetchHeader(char* data, size_t size, size_t count, void* user)
{
    auto* state = static_cast<FetchState*>(user);
    const std::string line(data, size * count);
    const size_t colon = line.find(':');
    if (colon != std::string::npos)
    {
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name == "content-encoding")
        {
            state->contentEncoding = line.substr(colon + 1);
            std::transform(state->contentEncoding.begin(), state->contentEncoding.end(), state->contentEncoding.begin(),
                           [](unsigned char c) { return std::tolower(c); });
        }
    }
    return size * count;
}
} // namespace

bool Gunzip(const std::string& compressed, size_t maxBytes, std::string& out)
{
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    out.clear();
    char chunk[16384];
    int result = Z_OK;
    while (result == Z_OK)
    {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof(chunk);
        result = inflate(&stream, Z_NO_FLUSH);
        const size_t produced = sizeof(chunk) - stream.avail_out;
        if (out.size() + produced > maxBytes)
        {
            result = Z_MEM_ERROR;
            break;
        }
        out.append(chunk, produced);
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break;  // the stream ended early
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END;
}

bool Get(const std::string& url, size_t maxBytes, std::string& body, std::string& error)
{
    CURL* curl = curl_easy_init();
    if (curl == nullptr)
    {
        error = "no transfer handle";
        return false;
    }
    FetchState state;
    state.maxBytes = maxBytes;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 100000L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 300000L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &FetchBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &FetchHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &state);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (state.tooLarge)
    {
        error = "the body is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    if (result != CURLE_OK)
    {
        error = curl_easy_strerror(result);
        return false;
    }
    if (status >= 400)
    {
        error = "status " + std::to_string(status);
        return false;
    }
    if (state.contentEncoding.find("gzip") != std::string::npos)
    {
        if (!Gunzip(state.body, maxBytes, body))
        {
            error = "the gzip body is damaged or larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
    }
    else
    {
        body = std::move(state.body);
    }
    if (body.compare(0, 3, "\xEF\xBB\xBF") == 0)
        body.erase(0, 3);
    return true;
}
} // namespace ServerDocumentFetch
