#pragma once
// System.Collections.Generic.Dictionary`2 with the class library's semantics: prime bucket
// counts, chained entries in insertion order (reused slots after removals), a version that
// enumeration checks, ArgumentException for a duplicate Add, KeyNotFoundException for a
// missing key and ArgumentNullException for a null key. Keys and values live in managed
// arrays declared as fields, so the collector sees every reference.
#include <cstdint>
#include <type_traits>

#include "Platform/Bcl/Collections/EqualityComparer.h"
#include "Platform/Bcl/Exceptions.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"

namespace bcl
{
int32_t GetPrime(int32_t minimum);
int32_t ExpandPrime(int32_t oldSize);
} // namespace bcl

namespace System::Collections::Generic
{
const managed::ClassRecord* DictionaryDefinition();
const managed::ClassRecord* KeyCollectionDefinition();
const managed::ClassRecord* ValueCollectionDefinition();
template <typename K, typename V>
class DictionaryKeys;
template <typename K, typename V>
class DictionaryValues;

template <typename K, typename V>
class Dictionary : public System::Object
{
public:
    using OrvelSelf = Dictionary;
    using Key = managed::ArrayElement<K>;
    using Value = managed::ArrayElement<V>;

    managed::Ref<managed::Array<int32_t>> m_Buckets;
    managed::Ref<managed::Array<int32_t>> m_HashCodes;  // -1 marks a free entry
    managed::Ref<managed::Array<int32_t>> m_Next;
    managed::Ref<managed::Array<K>> m_Keys;
    managed::Ref<managed::Array<V>> m_Values;
    int32_t m_Count;
    int32_t m_Version;
    int32_t m_FreeList;
    int32_t m_FreeCount;

    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<Dictionary, System::Object>(
            slot, DictionaryDefinition(),
            [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<K>(), managed::ClassOf<V>()}; },
            &OrvelDeclare);
    }
    static void OrvelDeclare(managed::ClassBuilder<Dictionary>& c)
    {
        c.Field("buckets", &Dictionary::m_Buckets).Private();
        c.Field("hashCodes", &Dictionary::m_HashCodes).Private();
        c.Field("next", &Dictionary::m_Next).Private();
        c.Field("keys", &Dictionary::m_Keys).Private();
        c.Field("values", &Dictionary::m_Values).Private();
        c.Field("count", &Dictionary::m_Count).Private();
        c.Field("version", &Dictionary::m_Version).Private();
        c.Field("freeList", &Dictionary::m_FreeList).Private();
        c.Field("freeCount", &Dictionary::m_FreeCount).Private();
        c.template Method<&Dictionary::get_Count>("get_Count");
        c.template Method<&Dictionary::get_Item>("get_Item");
        c.template Method<&Dictionary::set_Item>("set_Item");
        c.template Method<&Dictionary::Add>("Add");
        c.template Method<&Dictionary::ContainsKey>("ContainsKey");
        c.template Method<&Dictionary::Remove>("Remove");
        c.template Method<&Dictionary::Clear>("Clear");
    }

    void Ctor() { m_FreeList = -1; }
    void Ctor(int32_t capacity)
    {
        if (capacity < 0)
            managed::RaiseArgumentOutOfRange("capacity");
        m_FreeList = -1;
        if (capacity > 0)
            Initialize(capacity);
    }

    int32_t get_Count() const { return m_Count - m_FreeCount; }
    // Live views of the keys and the values, in the dictionary's order.
    managed::Ref<DictionaryKeys<K, V>> get_Keys() { return managed::New<DictionaryKeys<K, V>>(this); }
    managed::Ref<DictionaryValues<K, V>> get_Values() { return managed::New<DictionaryValues<K, V>>(this); }

    Value get_Item(Key key)
    {
        int32_t i = FindEntry(key);
        if (i < 0)
            bcl::RaiseKeyNotFound();
        return (*m_Values)[i];
    }
    void set_Item(Key key, Value value) { Insert(std::move(key), std::move(value), false); }
    void Add(Key key, Value value) { Insert(std::move(key), std::move(value), true); }
    bool ContainsKey(Key key) { return FindEntry(key) >= 0; }
    bool TryGetValue(const Key& key, Value& value)
    {
        int32_t i = FindEntry(key);
        if (i < 0)
        {
            value = Value{};
            return false;
        }
        value = (*m_Values)[i];
        return true;
    }
    bool ContainsValue(const Value& value)
    {
        for (int32_t i = 0; i < m_Count; ++i)
        {
            if ((*m_HashCodes)[i] >= 0 && bcl::DefaultEquals<Value>((*m_Values)[i], value))
                return true;
        }
        return false;
    }
    bool Remove(Key key)
    {
        CheckKey(key);
        if (!m_Buckets)
            return false;
        int32_t hash = bcl::DefaultHash<Key>(key) & 0x7fffffff;
        int32_t bucket = hash % m_Buckets->get_Length();
        int32_t last = -1;
        for (int32_t i = (*m_Buckets)[bucket]; i >= 0; last = i, i = (*m_Next)[i])
        {
            if ((*m_HashCodes)[i] == hash && bcl::DefaultEquals<Key>((*m_Keys)[i], key))
            {
                if (last < 0)
                    (*m_Buckets)[bucket] = (*m_Next)[i];
                else
                    (*m_Next)[last] = (*m_Next)[i];
                (*m_HashCodes)[i] = -1;
                (*m_Next)[i] = m_FreeList;
                (*m_Keys)[i] = Key{};
                (*m_Values)[i] = Value{};
                m_FreeList = i;
                ++m_FreeCount;
                ++m_Version;
                return true;
            }
        }
        return false;
    }
    void Clear()
    {
        if (m_Count == 0)
            return;
        for (int32_t i = 0; i < m_Buckets->get_Length(); ++i)
            (*m_Buckets)[i] = -1;
        for (int32_t i = 0; i < m_Count; ++i)
        {
            (*m_HashCodes)[i] = -1;
            (*m_Keys)[i] = Key{};
            (*m_Values)[i] = Value{};
        }
        m_FreeList = -1;
        m_Count = 0;
        m_FreeCount = 0;
        ++m_Version;
    }

    // Range-for over the pairs in the dictionary's order. Pairs are copies: growing the
    // dictionary in the loop frees nothing the loop holds, and the next step raises.
    struct Pair
    {
        Key key;
        Value value;
    };
    class Iterator
    {
    public:
        Iterator(Dictionary* d, int32_t index) : m_Dictionary(d), m_Index(index), m_Version(d->m_Version) { Skip(); }
        Pair operator*() const
        {
            Check();
            return Pair{(*m_Dictionary->m_Keys)[m_Index], (*m_Dictionary->m_Values)[m_Index]};
        }
        Iterator& operator++()
        {
            Check();
            ++m_Index;
            Skip();
            return *this;
        }
        bool operator!=(const Iterator& other) const
        {
            Check();
            return m_Index != other.m_Index && m_Index < m_Dictionary->m_Count;
        }
        int32_t Index() const { return m_Index; }

    private:
        void Check() const
        {
            if (m_Version != m_Dictionary->m_Version)
                bcl::RaiseCollectionModified();
        }
        void Skip()
        {
            while (m_Index < m_Dictionary->m_Count && (*m_Dictionary->m_HashCodes)[m_Index] < 0)
                ++m_Index;
        }
        managed::Ref<Dictionary> m_Dictionary;  // the loop keeps the dictionary it walks
        int32_t m_Index;
        int32_t m_Version;
    };
    Iterator begin() { return Iterator(this, 0); }
    Iterator end() { return Iterator(this, m_Count); }

    // The pairs in the same order, each handed to visit(const Key&, const Value&) where it lives, for walks that
    // only read: no pair is copied. The dictionary is kept for the walk, and a change to it during a visit raises
    // as the range-for's next step would, before anything further is read.
    template <typename Visit>
    void VisitInPlace(Visit&& visit)
    {
        managed::Ref<Dictionary> keep(this);
        const int32_t version = m_Version;
        for (int32_t i = 0; i < m_Count; ++i)
        {
            if ((*m_HashCodes)[i] < 0)
                continue;
            visit((*m_Keys)[i], (*m_Values)[i]);
            if (version != m_Version)
                bcl::RaiseCollectionModified();
        }
    }

private:
    static void CheckKey(const Key& key)
    {
        if constexpr (managed::IsRefType<Key>::value)
        {
            if (key.Get() == nullptr)
                managed::RaiseArgumentNull("key");
        }
    }
    void Initialize(int32_t capacity)
    {
        int32_t size = bcl::GetPrime(capacity);
        m_Buckets = managed::Array<int32_t>::New(size);
        for (int32_t i = 0; i < size; ++i)
            (*m_Buckets)[i] = -1;
        m_HashCodes = managed::Array<int32_t>::New(size);
        m_Next = managed::Array<int32_t>::New(size);
        m_Keys = managed::Array<K>::New(size);
        m_Values = managed::Array<V>::New(size);
        m_FreeList = -1;
    }
    int32_t FindEntry(const Key& key)
    {
        CheckKey(key);
        if (!m_Buckets)
            return -1;
        int32_t hash = bcl::DefaultHash<Key>(key) & 0x7fffffff;
        for (int32_t i = (*m_Buckets)[hash % m_Buckets->get_Length()]; i >= 0; i = (*m_Next)[i])
        {
            if ((*m_HashCodes)[i] == hash && bcl::DefaultEquals<Key>((*m_Keys)[i], key))
                return i;
        }
        return -1;
    }
    void Insert(Key key, Value value, bool add)
    {
        CheckKey(key);
        if (!m_Buckets)
            Initialize(0);
        int32_t hash = bcl::DefaultHash<Key>(key) & 0x7fffffff;
        int32_t bucket = hash % m_Buckets->get_Length();
        for (int32_t i = (*m_Buckets)[bucket]; i >= 0; i = (*m_Next)[i])
        {
            if ((*m_HashCodes)[i] == hash && bcl::DefaultEquals<Key>((*m_Keys)[i], key))
            {
                if (add)
                    managed::RaiseArgument("An item with the same key has already been added.");
                (*m_Values)[i] = std::move(value);
                ++m_Version;
                return;
            }
        }
        int32_t index;
        if (m_FreeCount > 0)
        {
            index = m_FreeList;
            m_FreeList = (*m_Next)[index];
            --m_FreeCount;
        }
        else
        {
            if (m_Count == m_HashCodes->get_Length())
            {
                Resize(bcl::ExpandPrime(m_Count));
                bucket = hash % m_Buckets->get_Length();
            }
            index = m_Count++;
        }
        (*m_HashCodes)[index] = hash;
        (*m_Next)[index] = (*m_Buckets)[bucket];
        (*m_Keys)[index] = std::move(key);
        (*m_Values)[index] = std::move(value);
        (*m_Buckets)[bucket] = index;
        ++m_Version;
    }
    void Resize(int32_t size)
    {
        auto buckets = managed::Array<int32_t>::New(size);
        auto hashCodes = managed::Array<int32_t>::New(size);
        auto next = managed::Array<int32_t>::New(size);
        auto keys = managed::Array<K>::New(size);
        auto values = managed::Array<V>::New(size);
        for (int32_t i = 0; i < size; ++i)
            (*buckets)[i] = -1;
        for (int32_t i = 0; i < m_Count; ++i)
        {
            (*hashCodes)[i] = (*m_HashCodes)[i];
            (*keys)[i] = std::move((*m_Keys)[i]);
            (*values)[i] = std::move((*m_Values)[i]);
        }
        for (int32_t i = 0; i < m_Count; ++i)
        {
            if ((*hashCodes)[i] >= 0)
            {
                int32_t bucket = (*hashCodes)[i] % size;
                (*next)[i] = (*buckets)[bucket];
                (*buckets)[bucket] = i;
            }
        }
        m_Buckets = buckets;
        m_HashCodes = hashCodes;
        m_Next = next;
        m_Keys = keys;
        m_Values = values;
    }
};

// Dictionary`2+KeyCollection and +ValueCollection: views that read the dictionary as it is now.
template <typename K, typename V, bool Keys>
class DictionaryView : public System::Object
{
public:
    using Owner = Dictionary<K, V>;
    using Element = std::conditional_t<Keys, typename Owner::Key, typename Owner::Value>;
    managed::Ref<Owner> m_Dictionary;

    void Ctor(Owner* dictionary)
    {
        if (dictionary == nullptr)
            managed::RaiseArgumentNull("dictionary");
        m_Dictionary = dictionary;
    }
    int32_t get_Count() { return m_Dictionary->get_Count(); }
    managed::Ref<managed::Array<std::conditional_t<Keys, K, V>>> ToArray()
    {
        auto items = managed::Array<std::conditional_t<Keys, K, V>>::New(get_Count());
        int32_t i = 0;
        for (Element item : *this)
            (*items)[i++] = std::move(item);
        return items;
    }

    class Iterator
    {
    public:
        explicit Iterator(typename Owner::Iterator inner) : m_Inner(std::move(inner)) {}
        Element operator*() const
        {
            auto pair = *m_Inner;
            if constexpr (Keys)
                return pair.key;
            else
                return pair.value;
        }
        Iterator& operator++()
        {
            ++m_Inner;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_Inner != other.m_Inner; }

    private:
        typename Owner::Iterator m_Inner;
    };
    Iterator begin() { return Iterator(m_Dictionary->begin()); }
    Iterator end() { return Iterator(m_Dictionary->end()); }

protected:
    template <typename Self>
    static void Declare(managed::ClassBuilder<Self>& c)
    {
        c.Field("dictionary", &Self::m_Dictionary).Private();
        c.template Method<&Self::get_Count>("get_Count");
    }
};

template <typename K, typename V>
class DictionaryKeys : public DictionaryView<K, V, true>
{
public:
    using OrvelSelf = DictionaryKeys;
    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<DictionaryKeys, System::Object>(
            slot, KeyCollectionDefinition(),
            [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<K>(), managed::ClassOf<V>()}; },
            &DictionaryKeys::template Declare<DictionaryKeys>);
    }
};

template <typename K, typename V>
class DictionaryValues : public DictionaryView<K, V, false>
{
public:
    using OrvelSelf = DictionaryValues;
    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<DictionaryValues, System::Object>(
            slot, ValueCollectionDefinition(),
            [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<K>(), managed::ClassOf<V>()}; },
            &DictionaryValues::template Declare<DictionaryValues>);
    }
};
} // namespace System::Collections::Generic
