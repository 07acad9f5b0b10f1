#include "ScriptAPI/AttributeHelperEngine.h"

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Bcl/Reflection/CustomAttributes.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace OrvelEngine
{
using managed::Ref;
using System::Type;

ORVEL_DEFINE_CLASS(AttributeHelperEngine, System::Object, "OrvelEngine.dll", "OrvelEngine", "AttributeHelperEngine")
{
    c.Sealed();
}

namespace
{
bool AttributeHelperStopsAt(Type* type)
{
    return type == nullptr || type == managed::TypeOfClass<MonoBehaviour>();
}
} // namespace

Type* AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(Type* type)
{
    // The class nearest the base that carries the marker: the last one met walking up. Type objects live as
    // long as the program.
    Type* marker = managed::TypeOfClass<DisallowMultipleAttribute>();
    Type* outermost = nullptr;
    for (Type* k = type; !AttributeHelperStopsAt(k); k = k->get_BaseType())
        if (managed::IsDefined(k, marker, false))
            outermost = k;
    return outermost;
}

Ref<managed::Array<Type>> AttributeHelperEngine::GetRequiredComponents(Type* klass)
{
    Ref<System::Collections::Generic::List<Type>> list;
    Type* attributeType = managed::TypeOfClass<RequiredComponentsAttribute>();
    for (Type* k = klass; !AttributeHelperStopsAt(k); k = k->get_BaseType())
    {
        if (!managed::IsDefined(k, attributeType, false))
            continue;  // most classes carry none: no array made for them
        Ref<managed::Array<System::Object>> own = managed::GetCustomAttributes(k, attributeType, false);
        for (int32_t i = 0; i < own->get_Length(); ++i)
        {
            Ref<RequiredComponentsAttribute> attribute = managed::Cast<RequiredComponentsAttribute>((*own)[i]);
            if (list == nullptr && own->get_Length() == 1 && k->get_BaseType() == managed::TypeOfClass<MonoBehaviour>())
            {
                Ref<managed::Array<Type>> three = managed::Array<Type>::New(3);
                (*three)[0] = attribute->m_Type0;
                (*three)[1] = attribute->m_Type1;
                (*three)[2] = attribute->m_Type2;
                return three;
            }
            if (list == nullptr)
                list = managed::New<System::Collections::Generic::List<Type>>();
            for (Ref<Type> required : {attribute->m_Type0, attribute->m_Type1, attribute->m_Type2})
                if (required != nullptr)
                    list->Add(required);
        }
    }
    return list != nullptr ? list->ToArray() : nullptr;
}

bool AttributeHelperEngine::CheckIsEditorScript(Type* klass)
{
    Type* marker = managed::TypeOfClass<EditModeAttribute>();
    for (Type* k = klass; !AttributeHelperStopsAt(k); k = k->get_BaseType())
        if (managed::IsDefined(k, marker, false))
            return true;
    return false;
}
} // namespace OrvelEngine
