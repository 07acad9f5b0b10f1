#pragma once
// Screen shots: a request (file path and supersampling factor) waits until the host has drawn a frame; just
// before presenting it the host asks IsScreenshotPending and calls CaptureScreenshotNow, which reads the frame
// back (rendering it again tile by tile for a supersampled picture) and hands the image to a writer thread
// that encodes and writes the PNG file, so the main thread never waits for encoding or file output.
#include <cstdint>
#include <string>

// A relative path lies in the Documents folder. A factor below 2 means screen resolution. Replaces a request
// that is still pending.
void RequestScreenshot(const std::string& path, int32_t factor);
bool IsScreenshotPending();
// Main thread, with the finished frame readable; consumes the request whether or not it succeeds.
void CaptureScreenshotNow();
// Waits for the writer to finish its file.
void WaitForScreenshotWriter();

// What the writer last finished: its path, the picture's size and whether the file was stored.
struct ScreenshotResult
{
    std::string path;
    int32_t width = 0;
    int32_t height = 0;
    bool stored = false;
};
// Valid after WaitForScreenshotWriter.
ScreenshotResult GetLastScreenshotResult();

// The largest side a picture may have: a factor from scripts can ask for more, which is refused.
enum
{
    kMaxScreenshotSide = 16384
};
