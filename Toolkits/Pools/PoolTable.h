#pragma once
// The process-wide table of pools by name, with creation watches. Seen from outside it is a read-only map;
// pools enter it at start-up (Register) and leave it at teardown (Unregister).
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/Pools/SpawnPool.h"

namespace PoolKit
{
// Called with each pool registered under the watched name; several watches of one name are combined.
using PoolCreatedCallback = managed::Delegate<void(SpawnPool*)>;

class PoolTable : public System::Object
{
    ORVEL_CLASS(PoolTable)
public:
    using CallbackMap = System::Collections::Generic::Dictionary<System::String, PoolCreatedCallback>;
    using PoolMap = System::Collections::Generic::Dictionary<System::String, SpawnPool>;

    ORVEL_DECLARE_FIELD_WITH(m_CreationCallbacks, (.Private()), managed::Ref<CallbackMap>);
    ORVEL_DECLARE_FIELD_WITH(m_Pools, (.Private()), managed::Ref<PoolMap>);

    void Ctor();

    ORVEL_DECLARE_METHOD(Register, void(SpawnPool* pool));
    // Only when the pool's name maps to this very pool; otherwise reported, false.
    ORVEL_DECLARE_METHOD(Unregister, bool(SpawnPool* pool));
    ORVEL_DECLARE_METHOD(CreatePool, managed::Ref<SpawnPool>(System::String* name));
    ORVEL_DECLARE_METHOD(CreatePool, managed::Ref<SpawnPool>(System::String* name, OrvelEngine::GameObject* owner));
    ORVEL_DECLARE_METHOD(IsNameFree, bool(System::String* name));
    ORVEL_DECLARE_METHOD(DestroyPool, bool(System::String* name));
    ORVEL_DECLARE_METHOD(DestroyAllPools, void());
    ORVEL_DECLARE_METHOD(WatchCreation, void(System::String* name, PoolCreatedCallback* callback));
    ORVEL_DECLARE_METHOD(UnwatchCreation, void(System::String* name, PoolCreatedCallback* callback));

    // The read-only map.
    ORVEL_DECLARE_METHOD(get_Count, int32_t());
    ORVEL_DECLARE_METHOD(ContainsKey, bool(System::String* name));
    bool TryGetValue(System::String* name, managed::Ref<SpawnPool>& pool);
    // A missing name raises KeyNotFoundException naming it and listing the table.
    ORVEL_DECLARE_METHOD(get_Item, managed::Ref<SpawnPool>(System::String* name));
    ORVEL_DECLARE_METHOD(get_IsReadOnly, bool());
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();
    PoolMap::Iterator begin() { return m_Pools->begin(); }
    PoolMap::Iterator end() { return m_Pools->end(); }
    // The members that would change the map, and its collections and copy: NotImplementedException.
    ORVEL_DECLARE_METHOD(Add, void(System::String* name, SpawnPool* pool));
    ORVEL_DECLARE_METHOD(Remove, bool(System::String* name));
    ORVEL_DECLARE_METHOD(set_Item, void(System::String* name, SpawnPool* pool));
    ORVEL_DECLARE_METHOD(Clear, void());
    ORVEL_DECLARE_METHOD(get_Keys, managed::Ref<System::Object>());
    ORVEL_DECLARE_METHOD(get_Values, managed::Ref<System::Object>());
    ORVEL_DECLARE_METHOD(CopyTo, void(managed::Array<System::Object>* array, int32_t arrayIndex));
};

// The holder of the one table, made on first use.
class PoolRegistry : public System::Object
{
    ORVEL_CLASS(PoolRegistry)
public:
    ORVEL_DECLARE_STATIC_FIELD(s_Table, managed::Ref<PoolTable>);
    ORVEL_DECLARE_STATIC_METHOD(get_Table, PoolTable*());
};
} // namespace PoolKit
