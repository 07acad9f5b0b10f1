#pragma once
// The non-generic System.Collections.Hashtable and DictionaryEntry with the class library's
// hashing: open addressing with double hashing (an increment from the hash and the prime
// 101), a load factor of 0.72, collision bits, slots left marked by removals, and enumeration
// from the last bucket down, so that entries come out in the order script code saw.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"

namespace System::Collections
{
class ArrayList;

struct DictionaryEntry
{
    ORVEL_STRUCT(DictionaryEntry)
    ORVEL_DECLARE_FIELD_WITH(_key, (.Private()), managed::Ref<Object>);
    ORVEL_DECLARE_FIELD_WITH(_value, (.Private()), managed::Ref<Object>);

    Object* get_Key() const { return _key; }
    ORVEL_EXPOSE(get_Key);
    Object* get_Value() const { return _value; }
    ORVEL_EXPOSE(get_Value);
};

class Hashtable : public Object
{
    ORVEL_CLASS(Hashtable)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Keys, (.Private()), managed::Ref<managed::Array<Object>>);
    ORVEL_DECLARE_FIELD_WITH(m_Values, (.Private()), managed::Ref<managed::Array<Object>>);
    ORVEL_DECLARE_FIELD_WITH(m_HashColl, (.Private()), managed::Ref<managed::Array<int32_t>>);  // the hash, and the top bit after a collision
    ORVEL_DECLARE_FIELD_WITH(m_Removed, (.Private()), managed::Ref<managed::Array<bool>>);       // a slot a removal left behind
    ORVEL_DECLARE_FIELD_WITH(m_Count, (.Private()), int32_t);
    int32_t m_Occupancy;
    int32_t m_LoadSize;
    float m_LoadFactor;
    ORVEL_DECLARE_FIELD_WITH(m_Version, (.Private()), int32_t);

    void Ctor();
    ORVEL_EXPOSE_CONSTRUCTOR(int32_t);
    void Ctor(int32_t capacity);

    int32_t get_Count() const { return m_Count; }
    ORVEL_EXPOSE(get_Count);
    managed::Ref<Object> get_Item(Object* key);  // null for a missing key
    ORVEL_EXPOSE(get_Item);
    void set_Item(Object* key, Object* value);
    ORVEL_EXPOSE(set_Item);
    void Add(Object* key, Object* value);  // ArgumentException for a key already there
    ORVEL_EXPOSE(Add);
    bool ContainsKey(Object* key);
    ORVEL_EXPOSE(ContainsKey);
    bool Contains(Object* key) { return ContainsKey(key); }
    bool ContainsValue(Object* value);
    void Remove(Object* key);
    ORVEL_EXPOSE(Remove);
    void Clear();
    ORVEL_EXPOSE(Clear);
    managed::Ref<ArrayList> get_Keys();    // copies, in enumeration order
    managed::Ref<ArrayList> get_Values();

    class Iterator
    {
    public:
        Iterator(Hashtable* table, int32_t bucket);
        DictionaryEntry operator*() const;
        Iterator& operator++();
        bool operator!=(const Iterator& other) const;

    private:
        void Seek();
        managed::Ref<Hashtable> m_Table;
        int32_t m_Bucket;
        int32_t m_Version;
    };
    Iterator begin();
    Iterator end();

private:
    void Insert(Object* key, Object* value, bool add);
    int32_t Find(Object* key);
    void Rehash(int32_t size);
    void Allocate(int32_t size);
    bool IsLive(int32_t bucket) const;
};
} // namespace System::Collections
