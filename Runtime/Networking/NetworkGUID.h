#pragma once
// An asset GUID as the network manager's prefab table stores it: four words, ordered word by word.
#include <cstdint>
#include <tuple>

struct GUID
{
    uint32_t data[4] = {0, 0, 0, 0};

    bool operator<(const GUID& other) const
    {
        return std::tie(data[0], data[1], data[2], data[3]) < std::tie(other.data[0], other.data[1], other.data[2], other.data[3]);
    }
    bool operator==(const GUID& other) const
    {
        return data[0] == other.data[0] && data[1] == other.data[1] && data[2] == other.data[2] && data[3] == other.data[3];
    }

    static const char* GetTypeString() { return "GUID"; }
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = 16;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(data[0], "data[0]");
        transfer.Transfer(data[1], "data[1]");
        transfer.Transfer(data[2], "data[2]");
        transfer.Transfer(data[3], "data[3]");
    }
};
