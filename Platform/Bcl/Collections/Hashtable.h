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
    managed::Ref<Object> _key;
    managed::Ref<Object> _value;

    Object* get_Key() const { return _key; }
    Object* get_Value() const { return _value; }
};

class Hashtable : public Object
{
    ORVEL_CLASS(Hashtable)
public:
    managed::Ref<managed::Array<Object>> m_Keys;
    managed::Ref<managed::Array<Object>> m_Values;
    managed::Ref<managed::Array<int32_t>> m_HashColl;  // the hash, and the top bit after a collision
    managed::Ref<managed::Array<bool>> m_Removed;       // a slot a removal left behind
    int32_t m_Count;
    int32_t m_Occupancy;
    int32_t m_LoadSize;
    float m_LoadFactor;
    int32_t m_Version;

    void Ctor();
    void Ctor(int32_t capacity);

    int32_t get_Count() const { return m_Count; }
    managed::Ref<Object> get_Item(Object* key);  // null for a missing key
    void set_Item(Object* key, Object* value);
    void Add(Object* key, Object* value);  // ArgumentException for a key already there
    bool ContainsKey(Object* key);
    bool Contains(Object* key) { return ContainsKey(key); }
    bool ContainsValue(Object* value);
    void Remove(Object* key);
    void Clear();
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
