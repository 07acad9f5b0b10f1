#pragma once
// The physics layer's byte stream on a vector, for the tests that cook and read back: what is stored is appended,
// reads go on from the last one, and reads past the end give zeros.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Platform/Physics/PhysicsCooking.h"

namespace physicstest
{
class ByteStream : public physics::Stream
{
public:
    uint8_t readByte() const override { return Read<uint8_t>(); }
    uint16_t readWord() const override { return Read<uint16_t>(); }
    uint32_t readDword() const override { return Read<uint32_t>(); }
    float readFloat() const override { return Read<float>(); }
    double readDouble() const override { return Read<double>(); }
    void readBuffer(void* buffer, uint32_t size) const override
    {
        const uint32_t n = uint32_t(std::min<uint64_t>(size, bytesLeft()));
        if (n > 0)
            std::memcpy(buffer, bytes.data() + position, n);
        std::memset(static_cast<uint8_t*>(buffer) + n, 0, size - n);
        position += n;
    }
    physics::Stream& storeByte(uint8_t value) override { return Store(value); }
    physics::Stream& storeWord(uint16_t value) override { return Store(value); }
    physics::Stream& storeDword(uint32_t value) override { return Store(value); }
    physics::Stream& storeFloat(float value) override { return Store(value); }
    physics::Stream& storeDouble(double value) override { return Store(value); }
    physics::Stream& storeBuffer(const void* buffer, uint32_t size) override
    {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + size);
        return *this;
    }
    uint64_t bytesLeft() const override { return bytes.size() - position; }

    std::vector<uint8_t> bytes;
    mutable size_t position = 0;

private:
    template <class T>
    T Read() const
    {
        T value{};
        readBuffer(&value, sizeof(T));
        return value;
    }
    template <class T>
    physics::Stream& Store(T value)
    {
        return storeBuffer(&value, sizeof(T));
    }
};
} // namespace physicstest
