// ArrayList over a list of objects.
#include "Platform/Bcl/Collections/ArrayList.h"

namespace System::Collections
{
ORVEL_DEFINE_CLASS(ArrayList, Object, "mscorlib.dll", "System.Collections", "ArrayList")
{
    c.Serializable();
}

void ArrayList::Ctor()
{
    m_Items = managed::New<Items>();
}

void ArrayList::Ctor(int32_t capacity)
{
    m_Items = managed::New<Items>(capacity);
}

int32_t ArrayList::Add(Object* value)
{
    m_Items->Add(value);
    return m_Items->get_Count() - 1;
}

void ArrayList::AddRange(ArrayList* other)
{
    if (other == nullptr)
        managed::RaiseArgumentNull("c");
    m_Items->AddRange(other->m_Items.Get());
}
} // namespace System::Collections
