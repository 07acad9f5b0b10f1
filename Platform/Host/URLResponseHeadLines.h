#pragma once
// A response head read one header line at a time, as the transfer hands its lines over. The lines come from the
// server: a head of any length and any bytes is read without trusting it.
#include <cstddef>

#include "Platform/Host/HostURLConnection.h"

namespace host
{
enum class URLHeadLine
{
    kMore,       // a status or header line, or the end of an interim head or of a redirect that is followed
    kChallenged, // the end of a 401 head with a challenge, to be answered with a new request
    kFinal,      // the end of the head the delegate receives
    kTooLarge,   // the head passed kURLMaxHeadBytes: the response is refused
};

// Takes one line (its line break included) into head. A status line starts a new head; the end of a 401 head with
// a challenge sets digest for a "Digest" one; the end of the final head sets the expected content length. A head
// whose lines pass kURLMaxHeadBytes is refused, however the server breaks it into lines.
URLHeadLine ReadURLHeadLine(const char* line, size_t length, URLResponse& head, bool& digest);
} // namespace host
