#pragma once
// A small property-list value: dictionary (keys in insertion order, which is the enumeration order),
// array, text, number, bool or data, or none. Used for notification user info and push payloads.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace host
{
class PropertyValue
{
public:
    enum Kind
    {
        kNone,
        kDictionary,
        kArray,
        kText,
        kNumber,
        kBool,
        kData,
    };
    using Entry = std::pair<std::string, PropertyValue>;

    PropertyValue() = default;
    static PropertyValue Text(std::string text);
    static PropertyValue Number(double number);
    static PropertyValue Bool(bool value);
    static PropertyValue Data(std::vector<uint8_t> bytes);
    static PropertyValue Dictionary(std::vector<Entry> entries = {});
    static PropertyValue Array(std::vector<PropertyValue> items = {});

    Kind kind() const { return m_Kind; }
    bool Is(Kind kind) const { return m_Kind == kind; }
    const std::string& text() const { return m_Text; }
    double number() const { return m_Number; }
    bool boolean() const { return m_Bool; }
    const std::vector<uint8_t>& data() const { return m_Data; }
    const std::vector<Entry>& entries() const { return m_Entries; }
    const std::vector<PropertyValue>& items() const { return m_Items; }

    // A dictionary's value for the key; null when absent or not a dictionary.
    const PropertyValue* Find(const std::string& key) const;
    // Sets a dictionary's key (replacing its value, keeping its place).
    void Set(const std::string& key, PropertyValue value);

    bool operator==(const PropertyValue& other) const;

private:
    Kind m_Kind = kNone;
    std::string m_Text;
    double m_Number = 0.0;
    bool m_Bool = false;
    std::vector<uint8_t> m_Data;
    std::vector<Entry> m_Entries;
    std::vector<PropertyValue> m_Items;
};
} // namespace host
