#include "Toolkits/Pools/TemplateLookup.h"

#include "Platform/Bcl/Formatting.h"
#include "Toolkits/Pools/PoolTexts.h"
#include "Toolkits/Pools/PoolViewText.h"

namespace PoolKit
{
using managed::Ref;
using OrvelEngine::Transform;
using System::String;
using System::Collections::Generic::List;
namespace texts = PoolTexts;

ORVEL_DEFINE_CLASS(TemplateLookup, System::Object, "Assembly-CSharp-firstpass.dll", "", "TemplateLookup") {}

void TemplateLookup::Ctor()
{
    m_Templates = managed::New<Map>();
}

int32_t TemplateLookup::get_Count()
{
    return m_Templates->get_Count();
}

bool TemplateLookup::ContainsKey(String* name)
{
    return m_Templates->ContainsKey(Ref<String>(name));
}

bool TemplateLookup::TryGetValue(String* name, Ref<Transform>& prefab)
{
    return m_Templates->TryGetValue(Ref<String>(name), prefab);
}

Ref<Transform> TemplateLookup::get_Item(String* name)
{
    Ref<Transform> prefab;
    if (TryGetValue(name, prefab))
        return prefab;
    Ref<String> listed = ToString_Impl();
    Ref<String> message = bcl::Format(PoolText(texts::kMissingTemplate), name, listed);
    managed::Raise(managed::New<System::Collections::Generic::KeyNotFoundException>(message.Get()));
}

Ref<List<String>> TemplateLookup::get_Keys()
{
    Ref<List<String>> keys = managed::New<List<String>>();
    for (auto pair : *this)
        keys->Add(pair.key);
    return keys;
}

Ref<List<Transform>> TemplateLookup::get_Values()
{
    Ref<List<Transform>> values = managed::New<List<Transform>>();
    for (auto pair : *this)
        values->Add(pair.value);
    return values;
}

bool TemplateLookup::get_IsReadOnly()
{
    return true;
}

Ref<String> TemplateLookup::ToString_Impl()
{
    Ref<List<String>> keys = get_Keys();
    return FramedNames(keys.Get());
}

void TemplateLookup::Add(String*, Transform*)
{
    RaiseReadOnlyView(texts::kReadOnlyTemplates);
}

bool TemplateLookup::Remove(String*)
{
    RaiseReadOnlyView(texts::kReadOnlyTemplates);
}

void TemplateLookup::set_Item(String*, Transform*)
{
    RaiseReadOnlyView(texts::kReadOnlyTemplates);
}

void TemplateLookup::Clear()
{
    RaiseReadOnlyView(texts::kReadOnlyTemplates);
}

void TemplateLookup::AddTemplate(String* name, Transform* prefab)
{
    m_Templates->set_Item(Ref<String>(name), Ref<Transform>(prefab));
}

void TemplateLookup::ClearTemplates()
{
    m_Templates->Clear();
}
} // namespace PoolKit
