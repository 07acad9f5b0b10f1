// The class library's Hashtable: double hashing over one bucket array.
#include "Platform/Bcl/Collections/Hashtable.h"

#include <string>

#include "Platform/Bcl/Collections/ArrayList.h"
#include "Platform/Bcl/Exceptions.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/String.h"

namespace bcl
{
int32_t GetPrime(int32_t minimum);
int32_t ExpandPrime(int32_t oldSize);
} // namespace bcl

namespace System::Collections
{
ORVEL_DEFINE_STRUCT(DictionaryEntry, "mscorlib.dll", "System.Collections", "DictionaryEntry")
{
    c.Serializable();
}

ORVEL_DEFINE_CLASS(Hashtable, Object, "mscorlib.dll", "System.Collections", "Hashtable")
{
    c.Serializable();
}

namespace
{
constexpr uint32_t kHashPrime = 101;
constexpr int32_t kInitialSize = 3;
constexpr uint32_t kCollision = 0x80000000u;

uint32_t HashOf(Object* key)
{
    return static_cast<uint32_t>(key->GetHashCode()) & 0x7fffffffu;
}
uint32_t Increment(uint32_t seed, int32_t size)
{
    return 1 + (seed * kHashPrime) % (static_cast<uint32_t>(size) - 1);
}
bool KeyEquals(Object* a, Object* b)
{
    return a == b || (a != nullptr && a->Equals(b));
}
void CheckKey(Object* key)
{
    if (key == nullptr)
        bcl::RaiseArgumentNull("key", "Key cannot be null.");
}
} // namespace

void Hashtable::Ctor()
{
    Ctor(0);
}

void Hashtable::Ctor(int32_t capacity)
{
    if (capacity < 0)
        bcl::RaiseArgumentOutOfRange("capacity", "Non-negative number required.");
    m_LoadFactor = 0.72f;
    double rawSize = capacity / static_cast<double>(m_LoadFactor);
    if (rawSize > INT32_MAX)
        bcl::RaiseArgument("Hashtable's capacity overflowed and went negative. Check load factor, capacity and the "
                           "current size of the table.",
                           "capacity");
    Allocate(rawSize > kInitialSize ? bcl::GetPrime(static_cast<int32_t>(rawSize)) : kInitialSize);
}

void Hashtable::Allocate(int32_t size)
{
    m_Keys = managed::Array<Object>::New(size);
    m_Values = managed::Array<Object>::New(size);
    m_HashColl = managed::Array<int32_t>::New(size);
    m_Removed = managed::Array<bool>::New(size);
    m_LoadSize = static_cast<int32_t>(m_LoadFactor * static_cast<float>(size));
    m_Occupancy = 0;
}

bool Hashtable::IsLive(int32_t bucket) const
{
    return (*m_Keys)[bucket] != nullptr;
}

int32_t Hashtable::Find(Object* key)
{
    CheckKey(key);
    int32_t size = m_Keys->get_Length();
    uint32_t hash = HashOf(key);
    uint32_t increment = Increment(hash, size);
    int32_t bucket = static_cast<int32_t>(hash % static_cast<uint32_t>(size));
    for (int32_t tries = 0; tries < size; ++tries)
    {
        if (!IsLive(bucket) && !(*m_Removed)[bucket])
            return -1;
        uint32_t coll = static_cast<uint32_t>((*m_HashColl)[bucket]);
        if (IsLive(bucket) && (coll & 0x7fffffffu) == hash && KeyEquals((*m_Keys)[bucket], key))
            return bucket;
        if ((coll & kCollision) == 0)
            return -1;
        bucket = static_cast<int32_t>((static_cast<int64_t>(bucket) + increment) % size);
    }
    return -1;
}

void Hashtable::Insert(Object* key, Object* value, bool add)
{
    CheckKey(key);
    if (m_Count >= m_LoadSize)
        Rehash(bcl::ExpandPrime(m_Keys->get_Length()));
    else if (m_Occupancy > m_LoadSize && m_Count > 100)
        Rehash(m_Keys->get_Length());
    managed::Ref<Object> keep(key);  // Equals and GetHashCode run script code
    int32_t size = m_Keys->get_Length();
    uint32_t hash = HashOf(key);
    uint32_t increment = Increment(hash, size);
    int32_t bucket = static_cast<int32_t>(hash % static_cast<uint32_t>(size));
    int32_t emptySlot = -1;
    for (int32_t tries = 0; tries < size; ++tries)
    {
        uint32_t coll = static_cast<uint32_t>((*m_HashColl)[bucket]);
        bool removed = (*m_Removed)[bucket];
        if (emptySlot == -1 && removed && (coll & kCollision) != 0)
            emptySlot = bucket;
        if ((!IsLive(bucket) && !removed) || (removed && (coll & kCollision) == 0))
        {
            int32_t slot = emptySlot != -1 ? emptySlot : bucket;
            (*m_Keys)[slot] = key;
            (*m_Values)[slot] = value;
            (*m_Removed)[slot] = false;
            (*m_HashColl)[slot] = static_cast<int32_t>(static_cast<uint32_t>((*m_HashColl)[slot]) | hash);
            ++m_Count;
            ++m_Version;
            return;
        }
        if (IsLive(bucket) && (coll & 0x7fffffffu) == hash && KeyEquals((*m_Keys)[bucket], key))
        {
            if (add)
            {
                managed::Ref<String> existing = bcl::ObjectToString((*m_Keys)[bucket]);
                managed::Ref<String> adding = bcl::ObjectToString(key);
                std::string message = "Item has already been added. Key in dictionary: '" +
                                      (existing ? existing->ToUtf8() : std::string()) + "'  Key being added: '" +
                                      (adding ? adding->ToUtf8() : std::string()) + "'";
                managed::RaiseArgument(message.c_str());
            }
            (*m_Values)[bucket] = value;
            ++m_Version;
            return;
        }
        if (emptySlot == -1 && (coll & kCollision) == 0)
        {
            (*m_HashColl)[bucket] = static_cast<int32_t>(coll | kCollision);
            ++m_Occupancy;
        }
        bucket = static_cast<int32_t>((static_cast<int64_t>(bucket) + increment) % size);
    }
    if (emptySlot != -1)
    {
        (*m_Keys)[emptySlot] = key;
        (*m_Values)[emptySlot] = value;
        (*m_Removed)[emptySlot] = false;
        (*m_HashColl)[emptySlot] = static_cast<int32_t>(static_cast<uint32_t>((*m_HashColl)[emptySlot]) | hash);
        ++m_Count;
        ++m_Version;
        return;
    }
    managed::RaiseInvalidOperation("Hashtable insert failed. Load factor too high. The most common cause is multiple "
                                   "threads writing to the Hashtable simultaneously.");
}

void Hashtable::Rehash(int32_t size)
{
    managed::Ref<managed::Array<Object>> keys = m_Keys;
    managed::Ref<managed::Array<Object>> values = m_Values;
    managed::Ref<managed::Array<int32_t>> colls = m_HashColl;
    Allocate(size);
    for (int32_t i = 0; i < keys->get_Length(); ++i)
    {
        if ((*keys)[i] == nullptr)
            continue;
        uint32_t hash = static_cast<uint32_t>((*colls)[i]) & 0x7fffffffu;
        uint32_t increment = Increment(hash, size);
        int32_t bucket = static_cast<int32_t>(hash % static_cast<uint32_t>(size));
        while (IsLive(bucket))
        {
            uint32_t coll = static_cast<uint32_t>((*m_HashColl)[bucket]);
            if ((coll & kCollision) == 0)
            {
                (*m_HashColl)[bucket] = static_cast<int32_t>(coll | kCollision);
                ++m_Occupancy;
            }
            bucket = static_cast<int32_t>((static_cast<int64_t>(bucket) + increment) % size);
        }
        (*m_Keys)[bucket] = (*keys)[i];
        (*m_Values)[bucket] = (*values)[i];
        (*m_HashColl)[bucket] = static_cast<int32_t>(static_cast<uint32_t>((*m_HashColl)[bucket]) | hash);
    }
    ++m_Version;
}

managed::Ref<Object> Hashtable::get_Item(Object* key)
{
    int32_t bucket = Find(key);
    return bucket < 0 ? nullptr : managed::Ref<Object>((*m_Values)[bucket]);
}

void Hashtable::set_Item(Object* key, Object* value)
{
    Insert(key, value, false);
}

void Hashtable::Add(Object* key, Object* value)
{
    Insert(key, value, true);
}

bool Hashtable::ContainsKey(Object* key)
{
    return Find(key) >= 0;
}

bool Hashtable::ContainsValue(Object* value)
{
    for (int32_t i = m_Keys->get_Length(); --i >= 0;)
    {
        if (IsLive(i) && ((value == nullptr && (*m_Values)[i] == nullptr) ||
                          (value != nullptr && value->Equals((*m_Values)[i]))))
            return true;
    }
    return false;
}

void Hashtable::Remove(Object* key)
{
    int32_t bucket = Find(key);
    if (bucket < 0)
        return;
    uint32_t coll = static_cast<uint32_t>((*m_HashColl)[bucket]) & kCollision;
    (*m_HashColl)[bucket] = static_cast<int32_t>(coll);
    (*m_Removed)[bucket] = coll != 0;  // a slot others probed past stays marked
    (*m_Keys)[bucket] = nullptr;
    (*m_Values)[bucket] = nullptr;
    --m_Count;
    ++m_Version;
}

void Hashtable::Clear()
{
    if (m_Count == 0 && m_Occupancy == 0)
        return;
    for (int32_t i = 0; i < m_Keys->get_Length(); ++i)
    {
        (*m_Keys)[i] = nullptr;
        (*m_Values)[i] = nullptr;
        (*m_HashColl)[i] = 0;
        (*m_Removed)[i] = false;
    }
    m_Count = 0;
    m_Occupancy = 0;
    ++m_Version;
}

managed::Ref<ArrayList> Hashtable::get_Keys()
{
    managed::Ref<ArrayList> keys = managed::New<ArrayList>();
    for (DictionaryEntry entry : *this)
        keys->Add(entry._key);
    return keys;
}

managed::Ref<ArrayList> Hashtable::get_Values()
{
    managed::Ref<ArrayList> values = managed::New<ArrayList>();
    for (DictionaryEntry entry : *this)
        values->Add(entry._value);
    return values;
}

Hashtable::Iterator::Iterator(Hashtable* table, int32_t bucket) : m_Table(table), m_Bucket(bucket), m_Version(table->m_Version)
{
    Seek();
}

void Hashtable::Iterator::Seek()
{
    while (m_Bucket >= 0 && !m_Table->IsLive(m_Bucket))
        --m_Bucket;
}

DictionaryEntry Hashtable::Iterator::operator*() const
{
    return DictionaryEntry{(*m_Table->m_Keys)[m_Bucket], (*m_Table->m_Values)[m_Bucket]};
}

Hashtable::Iterator& Hashtable::Iterator::operator++()
{
    --m_Bucket;
    Seek();
    return *this;
}

bool Hashtable::Iterator::operator!=(const Iterator&) const
{
    if (m_Version != m_Table->m_Version)
        bcl::RaiseCollectionModified();
    return m_Bucket >= 0;
}

Hashtable::Iterator Hashtable::begin()
{
    return Iterator(this, m_Keys->get_Length() - 1);
}

Hashtable::Iterator Hashtable::end()
{
    return Iterator(this, -1);
}
} // namespace System::Collections
