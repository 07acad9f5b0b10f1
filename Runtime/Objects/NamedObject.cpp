#include "Runtime/Objects/NamedObject.h"

#include <cstring>

#include "Runtime/Objects/ObjectSerialize.h"

NamedObject::NamedObject(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

void NamedObject::SetName(const char* name)
{
    if (name == nullptr)
        name = "";
    if (strcmp(name, m_Name.c_str()) == 0)
        return;
    m_Name.Create(name, GetMemoryLabel());
}

IMPLEMENT_OBJECT_CLASS(NamedObject)
IMPLEMENT_OBJECT_SERIALIZE(NamedObject)
