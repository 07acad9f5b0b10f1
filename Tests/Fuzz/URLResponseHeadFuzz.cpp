// libFuzzer target over HTTP response heads as the host's URL connection reads them: the input is cut into lines
// after each line feed, as the transfer hands them over, and read into heads; every head that ends is checked
// (interim heads and followed redirects never reach the delegate, a length is a number the server gave or -1).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Platform/Host/URLResponseHeadLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    host::URLResponse head;
    const char* text = reinterpret_cast<const char*>(data);
    size_t start = 0;
    while (start < size)
    {
        size_t end = start;
        while (end < size && data[end] != '\n')
            ++end;
        if (end < size)
            ++end;
        bool digest = false;
        const host::URLHeadLine line = host::ReadURLHeadLine(text + start, end - start, head, digest);
        if (line == host::URLHeadLine::kFinal)
        {
            if ((head.statusCode >= 100 && head.statusCode < 200) || head.expectedContentLength < -1)
                std::abort();
            head = host::URLResponse();
        }
        else if (line == host::URLHeadLine::kChallenged && head.statusCode != 401)
            std::abort();
        start = end;
    }
    return 0;
}
