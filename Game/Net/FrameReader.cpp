#include "Game/Net/FrameReader.h"

void FrameReader::Append(const uint8_t* bytes, size_t count)
{
    if (m_Start > 0)
    {
        m_Buffer.erase(0, m_Start);
        m_Start = 0;
    }
    m_Buffer.append(reinterpret_cast<const char*>(bytes), count);
}

FrameReader::Result FrameReader::Next(const uint8_t*& body, size_t& bodyLength, int64_t& frameLength)
{
    const size_t available = m_Buffer.size() - m_Start;
    if (available < 4)
        return Result::kNeedMore;
    const auto* header = reinterpret_cast<const uint8_t*>(m_Buffer.data() + m_Start);
    const uint32_t raw = uint32_t(header[0]) << 24 | uint32_t(header[1]) << 16 | uint32_t(header[2]) << 8 | header[3];
    frameLength = static_cast<int32_t>(raw);
    if (frameLength < 4 || frameLength > m_MaxFrameLength)
        return Result::kBroken;
    if (available < static_cast<uint64_t>(frameLength))
        return Result::kNeedMore;
    body = header + 4;
    bodyLength = static_cast<size_t>(frameLength) - 4;
    m_Start += static_cast<size_t>(frameLength);
    return Result::kFrame;
}
