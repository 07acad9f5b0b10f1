#pragma once
// The identifier every network view is known by on all peers: a scene ID (numbered when the scene
// is edited, qualified by a level prefix at load) or an allocated ID (handed out in batches by the
// server). Written to messages in a compressed form of 16, 32 or 64 bits.
#include <cstdint>
#include <string>

class NetBitStream;

struct NetworkViewID
{
    uint32_t m_LevelPrefix = 0;
    uint32_t m_ID = 0;
    uint32_t m_Type = 0; // 1 scene ID, 0 allocated ID

    static NetworkViewID Scene(uint32_t number) { return NetworkViewID{0, number, 1}; }
    static NetworkViewID Allocated(uint32_t number) { return NetworkViewID{0, number, 0}; }

    // "SceneID: n Level Prefix: p" or "AllocatedID: n".
    std::string ToString() const;
    bool IsZero() const { return m_LevelPrefix == 0 && m_ID == 0 && m_Type == 0; }

    // Whether the ID has a compressed form: scene IDs up to number 16383 and prefix 32767,
    // allocated IDs up to 536870911.
    bool IsEncodable() const;
    // Appends the compressed form; an ID outside the encodable ranges appends nothing, logs an
    // error and answers false, so the caller drops its message.
    bool Write(NetBitStream& stream) const;
    // Reads the compressed form; false with an all-zero ID when the stream is too short.
    bool Read(NetBitStream& stream);

    bool operator==(const NetworkViewID& other) const
    {
        return m_LevelPrefix == other.m_LevelPrefix && m_ID == other.m_ID && m_Type == other.m_Type;
    }
    bool operator!=(const NetworkViewID& other) const { return !(*this == other); }

    static const char* GetTypeString() { return "NetworkViewID"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_Type, "m_Type");
    }
    static constexpr bool kMightContainPPtr = false;
};
