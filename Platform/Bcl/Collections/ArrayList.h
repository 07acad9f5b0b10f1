#pragma once
// The non-generic System.Collections.ArrayList: a list of objects (the tween and path kits
// take their arguments in one). It keeps its items in a List<object>, so it grows, indexes,
// sorts and enumerates as that list does; Add returns the new item's index.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"

namespace System::Collections
{
class ArrayList : public Object
{
    ORVEL_CLASS(ArrayList)
public:
    using Items = Generic::List<Object>;
    ORVEL_DECLARE_FIELD_WITH(m_Items, (.Private()), managed::Ref<Items>);

    void Ctor();
    ORVEL_EXPOSE_CONSTRUCTOR(int32_t);
    void Ctor(int32_t capacity);

    int32_t get_Count() { return m_Items->get_Count(); }
    ORVEL_EXPOSE(get_Count);
    int32_t get_Capacity() { return m_Items->get_Capacity(); }
    managed::Ref<Object> get_Item(int32_t index) { return m_Items->get_Item(index); }
    ORVEL_EXPOSE(get_Item);
    void set_Item(int32_t index, Object* value) { m_Items->set_Item(index, value); }
    ORVEL_EXPOSE(set_Item);
    int32_t Add(Object* value);
    ORVEL_EXPOSE(Add);
    void AddRange(ArrayList* other);
    void Insert(int32_t index, Object* value) { m_Items->Insert(index, value); }
    ORVEL_EXPOSE(Insert);
    void Remove(Object* value) { m_Items->Remove(value); }
    ORVEL_EXPOSE(Remove);
    void RemoveAt(int32_t index) { m_Items->RemoveAt(index); }
    ORVEL_EXPOSE(RemoveAt);
    void RemoveRange(int32_t index, int32_t count) { m_Items->RemoveRange(index, count); }
    bool Contains(Object* value) { return m_Items->Contains(value); }
    ORVEL_EXPOSE(Contains);
    int32_t IndexOf(Object* value) { return m_Items->IndexOf(value); }
    ORVEL_EXPOSE(IndexOf);
    void Clear() { m_Items->Clear(); }
    ORVEL_EXPOSE(Clear);
    void Reverse() { m_Items->Reverse(); }
    void Sort() { m_Items->Sort(); }  // strings and boxed values by the default order
    void Sort(Generic::IComparer<Object>* comparer) { m_Items->Sort(comparer); }
    managed::Ref<managed::Array<Object>> ToArray() { return m_Items->ToArray(); }

    Items::Iterator begin() { return m_Items->begin(); }
    Items::Iterator end() { return m_Items->end(); }
};
} // namespace System::Collections
