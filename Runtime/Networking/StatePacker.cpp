#include "Runtime/Networking/StatePacker.h"

#include <cmath>
#include <cstring>
#include <string>

#include "Platform/Net/NetBitStream.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

StatePacker::StatePacker(NetBitStream& stream, std::vector<uint8_t>* newState, const uint8_t* previousState, int32_t previousSize,
                         bool reading)
    : m_Stream(stream), m_PreviousState(previousState), m_PreviousSize(previousState != nullptr && previousSize > 0 ? previousSize : 0),
      m_NewState(newState), m_Reading(reading)
{
}

StatePacker::StatePacker(NetBitStream& stream, bool reading) : m_Stream(stream), m_Reading(reading) {}

void StatePacker::ReadPrevious(void* out, size_t size)
{
    std::memset(out, 0, size);
    const int64_t start = m_PreviousPosition;
    if (start >= 0 && start + static_cast<int64_t>(size) <= m_PreviousSize)
        std::memcpy(out, m_PreviousState + start, size);
    m_PreviousPosition += static_cast<int32_t>(size);
}

void StatePacker::AppendNew(const void* data, size_t size)
{
    const size_t needed = static_cast<size_t>(m_NewPosition) + size;
    if (m_NewState->size() < needed)
        m_NewState->resize(needed, 0);
    std::memcpy(m_NewState->data() + m_NewPosition, data, size);
    m_NewPosition += static_cast<int32_t>(size);
}

bool StatePacker::ReadChangeBit(bool& changed)
{
    if (m_Stream.ReadBit(changed))
        return true;
    m_Ok = false;
    return false;
}

void StatePacker::Serialize(bool& value)
{
    if (!IsDelta())
    {
        if (m_Reading)
        {
            if (!m_Stream.ReadBit(value))
                m_Ok = false;
        }
        else
        {
            m_Stream.WriteBit(value);
            m_Written = true;
        }
        return;
    }
    uint8_t previous = 0;
    ReadPrevious(&previous, 1);
    if (m_Reading)
    {
        if (!m_Stream.ReadBit(value))
            m_Ok = false;
        const uint8_t stored = value ? 1 : 0;
        AppendNew(&stored, 1);
        return;
    }
    m_Stream.WriteBit(value);
    const bool previousValue = previous != 0;
    const uint8_t stored = value ? 1 : 0;
    AppendNew(&stored, 1);
    if (value != previousValue)
        m_Written = true;
}

void StatePacker::Serialize(uint8_t& value)
{
    if (!IsDelta())
    {
        if (m_Reading)
            m_Ok = m_Stream.ReadUInt8(value) && m_Ok;
        else
        {
            m_Stream.WriteUInt8(value);
            m_Written = true;
        }
        return;
    }
    uint8_t previous = 0;
    ReadPrevious(&previous, 1);
    if (m_Reading)
    {
        bool changed = false;
        if (!ReadChangeBit(changed))
            value = previous;
        else if (changed)
            m_Ok = m_Stream.ReadUInt8(value) && m_Ok;
        else
            value = previous;
        AppendNew(&value, 1);
        return;
    }
    const bool changed = value != previous;
    m_Stream.WriteBit(changed);
    if (changed)
    {
        m_Stream.WriteUInt8(value);
        m_Written = true;
    }
    AppendNew(changed ? &value : &previous, 1);
}

void StatePacker::Serialize(int32_t& value)
{
    if (!IsDelta())
    {
        if (m_Reading)
            m_Ok = m_Stream.ReadInt32BE(value) && m_Ok;
        else
        {
            m_Stream.WriteInt32BE(value);
            m_Written = true;
        }
        return;
    }
    int32_t previous = 0;
    ReadPrevious(&previous, 4);
    if (m_Reading)
    {
        bool changed = false;
        if (!ReadChangeBit(changed))
            value = previous;
        else if (changed)
            m_Ok = m_Stream.ReadInt32BE(value) && m_Ok;
        else
            value = previous;
        AppendNew(&value, 4);
        return;
    }
    const bool changed = value != previous;
    m_Stream.WriteBit(changed);
    if (changed)
    {
        m_Stream.WriteInt32BE(value);
        m_Written = true;
    }
    AppendNew(changed ? &value : &previous, 4);
}

void StatePacker::Serialize(float& value, float threshold)
{
    if (!IsDelta())
    {
        if (m_Reading)
            m_Ok = m_Stream.ReadFloatBE(value) && m_Ok;
        else
        {
            m_Stream.WriteFloatBE(value);
            m_Written = true;
        }
        return;
    }
    float previous = 0.0f;
    ReadPrevious(&previous, 4);
    if (m_Reading)
    {
        bool changed = false;
        if (!ReadChangeBit(changed))
            value = previous;
        else if (changed)
            m_Ok = m_Stream.ReadFloatBE(value) && m_Ok;
        else
            value = previous;
        AppendNew(&value, 4);
        return;
    }
    const float difference = std::fabs(value - previous);
    // A difference that is not a number counts as a change.
    const bool changed = !(difference < threshold);
    m_Stream.WriteBit(changed);
    if (changed)
    {
        m_Stream.WriteFloatBE(value);
        m_Written = true;
    }
    AppendNew(changed ? &value : &previous, 4);
}

void StatePacker::Serialize(Vector3f& value, float threshold)
{
    Serialize(value.x, threshold);
    Serialize(value.y, threshold);
    Serialize(value.z, threshold);
}

void StatePacker::Serialize(Quaternionf& value, float threshold)
{
    Serialize(value.x, threshold);
    Serialize(value.y, threshold);
    Serialize(value.z, threshold);
    Serialize(value.w, threshold);
}

void StatePacker::Serialize(NetworkViewID& value)
{
    if (!IsDelta())
    {
        if (m_Reading)
            m_Ok = value.Read(m_Stream) && m_Ok;
        else if (value.Write(m_Stream))
            m_Written = true;
        return;
    }
    uint32_t stored[3] = {0, 0, 0};
    ReadPrevious(stored, sizeof(stored));
    const NetworkViewID previous{stored[0], stored[1], stored[2]};
    if (m_Reading)
    {
        bool changed = false;
        if (!ReadChangeBit(changed))
            value = previous;
        else if (changed)
            m_Ok = value.Read(m_Stream) && m_Ok;
        else
            value = previous;
    }
    else
    {
        // An ID without a compressed form travels as unchanged; Write logs why it cannot go.
        const bool differs = value != previous;
        const bool changed = differs && value.IsEncodable();
        if (differs && !changed)
            value.Write(m_Stream);
        m_Stream.WriteBit(changed);
        if (changed)
        {
            value.Write(m_Stream);
            m_Written = true;
        }
        const NetworkViewID& kept = changed ? value : previous;
        const uint32_t keptFields[3] = {kept.m_LevelPrefix, kept.m_ID, kept.m_Type};
        AppendNew(keptFields, sizeof(keptFields));
        return;
    }
    const uint32_t next[3] = {value.m_LevelPrefix, value.m_ID, value.m_Type};
    AppendNew(next, sizeof(next));
}

void StatePacker::Serialize(char* buffer, int32_t& length)
{
    if (length < 0)
        length = 0;
    if (!IsDelta())
    {
        if (m_Reading)
            m_Ok = m_Stream.ReadBytes(buffer, static_cast<size_t>(length)) && m_Ok;
        else
        {
            m_Stream.WriteBytes(buffer, static_cast<size_t>(length));
            m_Written = true;
        }
        return;
    }
    int32_t previousLength = 0;
    ReadPrevious(&previousLength, 4);
    if (previousLength < 0)
        previousLength = 0;
    std::string previous(static_cast<size_t>(previousLength), '\0');
    ReadPrevious(previous.data(), previous.size());
    if (m_Reading)
    {
        bool changed = false;
        if (ReadChangeBit(changed) && changed)
        {
            // The block read has the stored block's length, bounded by the caller's buffer.
            const int32_t count = previousLength < length ? previousLength : length;
            m_Ok = m_Stream.ReadBytes(buffer, static_cast<size_t>(count)) && m_Ok;
            length = count;
        }
        const int32_t storedLength = length;
        AppendNew(&storedLength, 4);
        AppendNew(buffer, static_cast<size_t>(storedLength));
        return;
    }
    const std::string current(buffer, strnlen(buffer, static_cast<size_t>(length)));
    const bool changed = current != std::string(previous.c_str());
    m_Stream.WriteBit(changed);
    if (changed)
    {
        m_Stream.WriteBytes(buffer, static_cast<size_t>(length));
        m_Written = true;
    }
    AppendNew(&length, 4);
    AppendNew(buffer, static_cast<size_t>(length));
}
