// libFuzzer target over HTTP response heads as the host's URL connection reads them: the input is cut into lines
// after each line feed, as the transfer hands them over, and read into heads; every head that ends is checked
// (interim heads and followed redirects never reach the delegate, a length is a number the server gave or -1).
// A line that starts with byte 0xFF is not a line of the head: its second byte k has the next line handed over
// 4 k times, so that a head past its bound of 256 KB fits in an input of a few kilobytes. A refused head ends the
// input, as it ends the transfer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Platform/Host/URLResponseHeadLines.h"

namespace
{
constexpr uint8_t kRepeatMark = 0xFF;
constexpr size_t kRepeatUnit = 4;

// Hands one line over as the transfer would and checks what the head says of it; false when the head is refused
// (the connection ends the transfer there).
bool ReadOneLine(const char* line, size_t length, host::URLResponse& head)
{
    bool digest = false;
    const host::URLHeadLine result = host::ReadURLHeadLine(line, length, head, digest);
    if (result == host::URLHeadLine::kFinal)
    {
        if ((head.statusCode >= 100 && head.statusCode < 200) || head.expectedContentLength < -1)
            std::abort();
        head = host::URLResponse();
    }
    else if (result == host::URLHeadLine::kChallenged && head.statusCode != 401)
        std::abort();
    return result != host::URLHeadLine::kTooLarge;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    host::URLResponse head;
    const char* text = reinterpret_cast<const char*>(data);
    size_t start = 0;
    size_t repeat = 1;
    while (start < size)
    {
        size_t end = start;
        while (end < size && data[end] != '\n')
            ++end;
        if (end < size)
            ++end;
        if (data[start] == kRepeatMark)
            repeat = end - start > 1 ? kRepeatUnit * data[start + 1] : 1;
        else
        {
            for (size_t k = 0; k < repeat; ++k)
                if (!ReadOneLine(text + start, end - start, head))
                    return 0;
            repeat = 1;
        }
        start = end;
    }
    return 0;
}
