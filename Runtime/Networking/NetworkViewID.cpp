#include "Runtime/Networking/NetworkViewID.h"

#include "Platform/Net/NetBitStream.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

std::string NetworkViewID::ToString() const
{
    if (m_Type == 1)
        return Format("SceneID: %u Level Prefix: %u", m_ID, m_LevelPrefix);
    return Format("AllocatedID: %u", m_ID);
}

bool NetworkViewID::IsEncodable() const
{
    if (m_Type != 0)
        return m_ID <= 16383 && m_LevelPrefix <= 32767;
    return m_ID <= 536870911u;
}

bool NetworkViewID::Write(NetBitStream& stream) const
{
    if (!IsEncodable())
    {
        ErrorString(Format("Network view ID %s cannot be sent: it lies outside the ranges a message can carry", ToString().c_str()).c_str());
        return false;
    }
    if (m_Type != 0)
    {
        if (m_ID < 1024 && m_LevelPrefix <= 15)
        {
            stream.WriteBit(false);
            stream.WriteBit(false);
            stream.WriteField(m_LevelPrefix, 4);
            stream.WriteField(m_ID, 10);
        }
        else
        {
            stream.WriteBit(true);
            stream.WriteBit(false);
            stream.WriteBit(false);
            stream.WriteField(m_LevelPrefix, 15);
            stream.WriteField(m_ID, 14);
        }
        return true;
    }
    if (m_ID <= 16383)
    {
        stream.WriteBit(false);
        stream.WriteBit(true);
        stream.WriteField(m_ID, 14);
    }
    else
    {
        stream.WriteBit(true);
        stream.WriteBit(false);
        stream.WriteBit(true);
        stream.WriteField(m_ID, 29);
    }
    return true;
}

bool NetworkViewID::Read(NetBitStream& stream)
{
    *this = NetworkViewID();
    if (stream.GetNumberOfUnreadBits() < 16)
        return false;
    bool longForm = false;
    stream.ReadBit(longForm);
    uint32_t size = 16;
    if (longForm)
    {
        bool widest = false;
        stream.ReadBit(widest);
        const size_t needed = widest ? 62 : 30;
        if (stream.GetNumberOfUnreadBits() < needed)
            return false;
        size = widest ? 64 : 32;
    }
    bool allocated = false;
    stream.ReadBit(allocated);
    const uint32_t type = allocated ? 0 : 1;
    if (size == 64)
    {
        m_Type = type;
        return true;
    }
    uint32_t prefix = 0, number = 0;
    if (!allocated && !stream.ReadField(prefix, size == 32 ? 15 : 4))
        return false;
    const uint32_t numberBits = allocated ? (size == 32 ? 29 : 14) : (size == 32 ? 14 : 10);
    if (!stream.ReadField(number, numberBits))
        return false;
    m_LevelPrefix = prefix;
    m_ID = number;
    m_Type = type;
    return true;
}
