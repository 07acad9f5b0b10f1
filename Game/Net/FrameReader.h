#pragma once
// FrameReader: reassembles the frames of the game server protocol from the bytes of a stream.
// A frame is a 4-byte big-endian signed length that counts itself, then the body. Every
// announced length is checked against the header size and the maximum before anything waits
// for it: a length below 4 or above the maximum makes the stream broken.
#include <cstddef>
#include <cstdint>
#include <string>

class FrameReader
{
public:
    enum class Result
    {
        kNeedMore,  // no complete frame in the buffer
        kFrame,     // one frame taken off the front
        kBroken,    // the announced length is below 4 or above the maximum
    };

    explicit FrameReader(int64_t maxFrameLength) : m_MaxFrameLength(maxFrameLength) {}

    void Append(const uint8_t* bytes, size_t count);
    // The next complete frame: its body stays valid until the next Append. frameLength is the
    // announced length (also of a broken frame).
    Result Next(const uint8_t*& body, size_t& bodyLength, int64_t& frameLength);
    size_t Buffered() const { return m_Buffer.size() - m_Start; }

private:
    int64_t m_MaxFrameLength;
    std::string m_Buffer;
    size_t m_Start = 0;  // bytes at the front that frames already took
};
