#pragma once
// How each kind of field is transferred. Every transfer calls SerializeTraits<T>::Transfer(data, transfer),
// which dispatches to the transfer's handler of the kind: TransferBasicData for primitives,
// TransferSTLStyleArray for strings and arrays, TransferSTLStyleMap for maps, and the type's own
// Transfer template for structures and persistent references.
#include <cstddef>
#include <list>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Runtime/Serialize/SerializeTypes.h"

// A serializable structure declares its type name and its transfer routine:
//   struct Settings { DECLARE_SERIALIZE(Settings) int m_Count; };
//   template<class TransferFunction> void Settings::Transfer(TransferFunction& transfer) { TRANSFER(m_Count); }
#define DECLARE_SERIALIZE(TypeName)                        \
    static const char* GetTypeString() { return #TypeName; } \
    template <class TransferFunction>                      \
    void Transfer(TransferFunction& transfer);

#define TRANSFER(field) transfer.Transfer(field, #field)

namespace serialize_detail
{
template <class T>
constexpr const char* BasicTypeString()
{
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, char>)
        return "char";
    else if constexpr (std::is_floating_point_v<T>)
        return sizeof(T) == 4 ? "float" : "double";
    else if constexpr (sizeof(T) == 1)
        return std::is_signed_v<T> ? "SInt8" : "UInt8";
    else if constexpr (sizeof(T) == 2)
        return std::is_signed_v<T> ? "SInt16" : "UInt16";
    else if constexpr (sizeof(T) == 4)
        return std::is_signed_v<T> ? "int" : "unsigned int";
    else
        return std::is_signed_v<T> ? "SInt64" : "UInt64";
}

template <class T>
concept DeclaresMightContainPPtr = requires { T::kMightContainPPtr; };
template <class T>
concept DeclaresMinimumSerializedSize = requires { T::kMinimumSerializedSize; };
} // namespace serialize_detail

// Structures and persistent references: their own Transfer template and type name. A structure that can
// hold no reference may declare `static constexpr bool kMightContainPPtr = false;` so remapping skips it.
template <class T>
struct SerializeTraits
{
    static const char* GetTypeString() { return T::GetTypeString(); }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = [] {
        if constexpr (serialize_detail::DeclaresMightContainPPtr<T>)
            return static_cast<bool>(T::kMightContainPPtr);
        else
            return true;
    }();
    // A structure is taken to need at least one byte in the data, or the kMinimumSerializedSize it
    // declares; counts are checked against that.
    static constexpr size_t kMinimumSerializedSize = [] {
        if constexpr (serialize_detail::DeclaresMinimumSerializedSize<T>)
            return static_cast<size_t>(T::kMinimumSerializedSize);
        else
            return size_t(1);
    }();
    template <class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};

template <class T>
    requires std::is_arithmetic_v<T>
struct SerializeTraits<T>
{
    static const char* GetTypeString() { return serialize_detail::BasicTypeString<T>(); }
    static constexpr bool kIsBasicType = true;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = sizeof(T);
    template <class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer)
    {
        transfer.TransferBasicData(data);
    }
};

// Text: an array of chars (meta flag 0x1 on the array) followed by alignment to 4.
template <class CharTraits, class Allocator>
struct SerializeTraits<std::basic_string<char, CharTraits, Allocator>>
{
    static const char* GetTypeString() { return "string"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = 4;
    template <class TransferFunction>
    static void Transfer(std::basic_string<char, CharTraits, Allocator>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data, kHideInEditorMask);
        transfer.Align();
    }
};

template <class Container, const char* (*TypeString)()>
struct SerializeTraitsForArray
{
    typedef typename Container::value_type value_type;
    static const char* GetTypeString() { return TypeString(); }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = SerializeTraits<value_type>::kMightContainPPtr;
    static constexpr size_t kMinimumSerializedSize = 4;
    template <class TransferFunction>
    static void Transfer(Container& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data, kNoTransferFlags);
    }
};

namespace serialize_detail
{
inline const char* VectorTypeString() { return "vector"; }
inline const char* SetTypeString() { return "set"; }
} // namespace serialize_detail

template <class T, class Allocator>
struct SerializeTraits<std::vector<T, Allocator>>
    : SerializeTraitsForArray<std::vector<T, Allocator>, serialize_detail::VectorTypeString>
{
    static_assert(!std::is_same_v<T, bool>, "std::vector<bool> has no element references; use UInt8");
};
template <class T, class Allocator>
struct SerializeTraits<std::list<T, Allocator>>
    : SerializeTraitsForArray<std::list<T, Allocator>, serialize_detail::VectorTypeString>
{
};
template <class T, class Compare, class Allocator>
struct SerializeTraits<std::set<T, Compare, Allocator>>
    : SerializeTraitsForArray<std::set<T, Compare, Allocator>, serialize_detail::SetTypeString>
{
};

template <class First, class Second>
struct SerializeTraits<std::pair<First, Second>>
{
    static const char* GetTypeString() { return "pair"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr =
        SerializeTraits<First>::kMightContainPPtr || SerializeTraits<Second>::kMightContainPPtr;
    static constexpr size_t kMinimumSerializedSize =
        SerializeTraits<First>::kMinimumSerializedSize + SerializeTraits<Second>::kMinimumSerializedSize;
    template <class TransferFunction>
    static void Transfer(std::pair<First, Second>& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.first, "first");
        transfer.Transfer(data.second, "second");
    }
};

// Maps and multimaps: a count, then the pairs. Reading inserts in stored order, so a multimap keeps equal
// keys in that order.
template <class Map>
struct MapSerializeTraits
{
    typedef std::pair<typename Map::key_type, typename Map::mapped_type> pair_type;
    static const char* GetTypeString() { return "map"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = SerializeTraits<pair_type>::kMightContainPPtr;
    static constexpr size_t kMinimumSerializedSize = 4;
    template <class TransferFunction>
    static void Transfer(Map& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleMap(data, kNoTransferFlags);
    }
};

template <class Key, class Value, class Compare, class Allocator>
struct SerializeTraits<std::map<Key, Value, Compare, Allocator>>
    : MapSerializeTraits<std::map<Key, Value, Compare, Allocator>>
{
};

template <class Key, class Value, class Compare, class Allocator>
struct SerializeTraits<std::multimap<Key, Value, Compare, Allocator>>
    : MapSerializeTraits<std::multimap<Key, Value, Compare, Allocator>>
{
};

namespace serialize_detail
{
// Arrays of plain values stored contiguously go through one raw copy.
template <class Container>
constexpr bool IsContiguousBasicArray()
{
    typedef typename Container::value_type T;
    if constexpr (!SerializeTraits<T>::kIsBasicType || std::is_same_v<T, bool>)
        return false;
    else
        return requires(Container& c) { c.data(); };
}

template <class Container>
concept IsSetLike = requires { typename Container::key_compare; };
} // namespace serialize_detail
