#include "Platform/Host/PropertyList.h"

namespace host
{
PropertyValue PropertyValue::Text(std::string text)
{
    PropertyValue v;
    v.m_Kind = kText;
    v.m_Text = std::move(text);
    return v;
}

PropertyValue PropertyValue::Number(double number)
{
    PropertyValue v;
    v.m_Kind = kNumber;
    v.m_Number = number;
    return v;
}

PropertyValue PropertyValue::Bool(bool value)
{
    PropertyValue v;
    v.m_Kind = kBool;
    v.m_Bool = value;
    return v;
}

PropertyValue PropertyValue::Data(std::vector<uint8_t> bytes)
{
    PropertyValue v;
    v.m_Kind = kData;
    v.m_Data = std::move(bytes);
    return v;
}

PropertyValue PropertyValue::Dictionary(std::vector<Entry> entries)
{
    PropertyValue v;
    v.m_Kind = kDictionary;
    for (Entry& entry : entries)
        v.Set(entry.first, std::move(entry.second));
    return v;
}

PropertyValue PropertyValue::Array(std::vector<PropertyValue> items)
{
    PropertyValue v;
    v.m_Kind = kArray;
    v.m_Items = std::move(items);
    return v;
}

const PropertyValue* PropertyValue::Find(const std::string& key) const
{
    if (m_Kind != kDictionary)
        return nullptr;
    for (const Entry& entry : m_Entries)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

void PropertyValue::Set(const std::string& key, PropertyValue value)
{
    if (m_Kind != kDictionary)
        return;
    for (Entry& entry : m_Entries)
        if (entry.first == key)
        {
            entry.second = std::move(value);
            return;
        }
    m_Entries.emplace_back(key, std::move(value));
}

bool PropertyValue::operator==(const PropertyValue& other) const
{
    return m_Kind == other.m_Kind && m_Text == other.m_Text && m_Number == other.m_Number && m_Bool == other.m_Bool &&
           m_Data == other.m_Data && m_Entries == other.m_Entries && m_Items == other.m_Items;
}
} // namespace host
