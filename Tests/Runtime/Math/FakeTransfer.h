#pragma once
// A tiny stand-in for the engine's transfer functions: it writes fields to bytes and reads them back,
// and records the field names in order, so classes' Transfer routines can be tested on their own.
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

class FakeTransfer
{
public:
    // Writing collects bytes; reading consumes the bytes given.
    FakeTransfer() : m_Reading(false) {}
    explicit FakeTransfer(std::vector<uint8_t> bytes) : m_Reading(true), m_Bytes(std::move(bytes)) {}

    bool IsReading() const { return m_Reading; }
    void SetVersion(int version) { m_Versions.push_back(version); }
    void Align()
    {
        while (m_Position % 4 != 0)
        {
            if (!m_Reading)
                m_Bytes.push_back(0);
            ++m_Position;
        }
    }

    template <class T>
    void Transfer(T& data, const char* name)
    {
        m_Names.push_back(name);
        if constexpr (std::is_arithmetic_v<T>)
            Basic(data);
        else if constexpr (IsVector<T>::value)
        {
            int32_t count = static_cast<int32_t>(data.size());
            Basic(count);
            if (m_Reading)
                data.resize(count >= 0 && count <= (1 << 20) ? static_cast<size_t>(count) : 0);
            for (auto& element : data)
                Transfer(element, "data");
        }
        else
            data.Transfer(*this);
    }

    // Meta flags only matter to type trees.
    template <class T>
    void Transfer(T& data, const char* name, int /*metaFlags*/)
    {
        Transfer(data, name);
    }

    const std::vector<uint8_t>& GetBytes() const { return m_Bytes; }
    const std::vector<std::string>& GetNames() const { return m_Names; }
    const std::vector<int>& GetVersions() const { return m_Versions; }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    template <class T>
    void Basic(T& value)
    {
        if (m_Reading)
        {
            if (m_Position + sizeof(T) <= m_Bytes.size())
                std::memcpy(&value, m_Bytes.data() + m_Position, sizeof(T));
            else
                value = T();
        }
        else
        {
            m_Bytes.resize(m_Position + sizeof(T));
            std::memcpy(m_Bytes.data() + m_Position, &value, sizeof(T));
        }
        m_Position += sizeof(T);
    }

    bool m_Reading;
    std::vector<uint8_t> m_Bytes;
    size_t m_Position = 0;
    std::vector<std::string> m_Names;
    std::vector<int> m_Versions;
};
