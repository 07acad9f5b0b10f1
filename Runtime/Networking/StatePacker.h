#pragma once
// Packs values into a message or unpacks them, with one call sequence for both directions. Given the
// state stored after the last exchange and a buffer for the next one, it sends only what changed:
// one change bit per unchanged value (floats: changed by less than the threshold).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Networking/NetworkViewID.h"

class NetBitStream;
struct Vector3f;
struct Quaternionf;

class StatePacker
{
public:
    // With delta compression against previousState when newState is given.
    StatePacker(NetBitStream& stream, std::vector<uint8_t>* newState, const uint8_t* previousState, int32_t previousSize, bool reading);
    // Plain packing, no stored state.
    StatePacker(NetBitStream& stream, bool reading);

    void Serialize(bool& value);
    void Serialize(uint8_t& value);
    void Serialize(int32_t& value);
    void Serialize(float& value, float threshold);
    void Serialize(Vector3f& value, float threshold);
    void Serialize(Quaternionf& value, float threshold);
    void Serialize(NetworkViewID& value);
    // A block of length bytes; with delta compared as zero-terminated text against the stored block.
    void Serialize(char* buffer, int32_t& length);

    bool IsReading() const { return m_Reading; }
    // Packing: something was new or changed, the message is worth sending.
    bool HasWritten() const { return m_Written; }
    // Unpacking: every read found its data.
    bool IsOk() const { return m_Ok; }

private:
    bool IsDelta() const { return m_NewState != nullptr; }
    // Copies the next size bytes of the previous state (zeros past its end) and advances.
    void ReadPrevious(void* out, size_t size);
    void AppendNew(const void* data, size_t size);
    // Reads a change bit; false (and ok cleared) when none is left.
    bool ReadChangeBit(bool& changed);

    NetBitStream& m_Stream;
    int32_t m_PreviousPosition = 0;
    const uint8_t* m_PreviousState = nullptr;
    int32_t m_PreviousSize = 0;
    std::vector<uint8_t>* m_NewState = nullptr;
    int32_t m_NewPosition = 0;
    bool m_Written = false;
    bool m_Reading;
    bool m_Ok = true;
};
