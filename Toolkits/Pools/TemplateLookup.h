#pragma once
// A pool's prefabs by name (the prefab's object name), read-only from outside: only the pool adds,
// removes and clears entries; every public member that would change the map raises NotImplementedException.
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/Transform.h"

namespace PoolKit
{
class TemplateLookup : public System::Object
{
    ORVEL_CLASS(TemplateLookup)
public:
    using Map = System::Collections::Generic::Dictionary<System::String, OrvelEngine::Transform>;

    ORVEL_DECLARE_FIELD_WITH(m_Templates, (.Private()), managed::Ref<Map>);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_Count, int32_t());
    ORVEL_DECLARE_METHOD(ContainsKey, bool(System::String* name));
    bool TryGetValue(System::String* name, managed::Ref<OrvelEngine::Transform>& prefab);
    // A missing name raises KeyNotFoundException naming it and listing the templates.
    ORVEL_DECLARE_METHOD(get_Item, managed::Ref<OrvelEngine::Transform>(System::String* name));
    ORVEL_DECLARE_METHOD(get_Keys, managed::Ref<System::Collections::Generic::List<System::String>>());
    ORVEL_DECLARE_METHOD(get_Values, managed::Ref<System::Collections::Generic::List<OrvelEngine::Transform>>());
    ORVEL_DECLARE_METHOD(get_IsReadOnly, bool());
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();
    // Pairs in the order they were added.
    Map::Iterator begin() { return m_Templates->begin(); }
    Map::Iterator end() { return m_Templates->end(); }

    ORVEL_DECLARE_METHOD(Add, void(System::String* name, OrvelEngine::Transform* prefab));
    ORVEL_DECLARE_METHOD(Remove, bool(System::String* name));
    ORVEL_DECLARE_METHOD(set_Item, void(System::String* name, OrvelEngine::Transform* prefab));
    ORVEL_DECLARE_METHOD(Clear, void());

    // The pool's own changes.
    void AddTemplate(System::String* name, OrvelEngine::Transform* prefab);
    void ClearTemplates();
};
} // namespace PoolKit
