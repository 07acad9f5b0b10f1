#include "Toolkits/Pools/PoolTable.h"

#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"
#include "Toolkits/Pools/PoolTexts.h"
#include "Toolkits/Pools/PoolViewText.h"

namespace PoolKit
{
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
using System::Collections::Generic::List;
namespace texts = PoolTexts;

ORVEL_DEFINE_CLASS(PoolTable, System::Object, "Assembly-CSharp-firstpass.dll", "", "PoolTable") {}
ORVEL_DEFINE_CLASS(PoolRegistry, System::Object, "Assembly-CSharp-firstpass.dll", "", "PoolRegistry")
{
    c.Abstract();
    c.Sealed();
}

namespace
{
void PoolTableReport(void (*write)(System::Object*), std::string_view format, String* a, String* b = nullptr)
{
    Ref<String> line = bcl::Format(PoolText(format), a, b);
    write(line.Get());
}

void PoolTableLog(System::Object* message)
{
    OrvelEngine::Debug::Log(message);
}
void PoolTableWarn(System::Object* message)
{
    OrvelEngine::Debug::LogWarning(message);
}
void PoolTableError(System::Object* message)
{
    OrvelEngine::Debug::LogError(message);
}
} // namespace

PoolTable* PoolRegistry::get_Table()
{
    if (s_Table == nullptr)
        s_Table = managed::New<PoolTable>();
    return s_Table.Get();
}

void PoolTable::Ctor()
{
    m_CreationCallbacks = managed::New<CallbackMap>();
    m_Pools = managed::New<PoolMap>();
}

void PoolTable::Register(SpawnPool* pool)
{
    Ref<SpawnPool> held(managed::NullCheck(pool));
    Ref<String> name = held->Name;
    if (m_Pools->ContainsKey(name))
    {
        PoolTableReport(&PoolTableError, texts::kNameTaken, name.Get());
        return;
    }
    m_Pools->Add(name, held);
    Ref<PoolCreatedCallback> callback;
    if (m_CreationCallbacks->TryGetValue(name, callback) && callback != nullptr)
        callback->Invoke(pool);
}

bool PoolTable::Unregister(SpawnPool* pool)
{
    Ref<SpawnPool> held(managed::NullCheck(pool));
    Ref<String> name = held->Name;
    Ref<SpawnPool> registered;
    // A pool that never made it in (its name was taken) must not take the holder's entry out.
    if (!m_Pools->TryGetValue(name, registered) || registered.Get() != pool)
    {
        PoolTableReport(&PoolTableError, texts::kNotRegistered, name.Get());
        return false;
    }
    m_Pools->Remove(name);
    return true;
}

Ref<SpawnPool> PoolTable::CreatePool(String* name)
{
    Ref<String> objectName = String::Concat(name, PoolText(texts::kPoolNameSuffix));
    Ref<GameObject> owner = managed::New<GameObject>(objectName.Get());
    return owner->AddComponent<SpawnPool>();
}

Ref<SpawnPool> PoolTable::CreatePool(String* name, GameObject* owner)
{
    if (!IsNameFree(name))
        return nullptr;
    Ref<GameObject> held(managed::NullCheck(owner));
    Ref<String> formerName = held->get_name();
    held->set_name(name);
    Ref<SpawnPool> pool;
    try
    {
        pool = held->AddComponent<SpawnPool>();
    }
    catch (...)
    {
        held->set_name(formerName.Get());
        throw;
    }
    held->set_name(formerName.Get());
    return pool;
}

bool PoolTable::IsNameFree(String* name)
{
    Ref<String> given(managed::NullCheck(name));
    Ref<String> shortened = given->Replace(PoolText(texts::kPoolNameSuffix), String::Empty());
    if (!String::Equals(shortened.Get(), given.Get()))
        PoolTableReport(&PoolTableWarn, texts::kNameShortened, given.Get(), shortened.Get());
    if (m_Pools->ContainsKey(shortened))
    {
        PoolTableReport(&PoolTableLog, texts::kNameInUse, shortened.Get());
        return false;
    }
    return true;
}

bool PoolTable::DestroyPool(String* name)
{
    Ref<SpawnPool> pool;
    if (!TryGetValue(name, pool))
    {
        PoolTableReport(&PoolTableError, texts::kNotRegistered, name);
        return false;
    }
    Ref<GameObject> object = pool->get_gameObject();
    OrvelEngine::Object::Destroy(object.Get());
    return true;
}

void PoolTable::DestroyAllPools()
{
    for (auto pair : *m_Pools)
        OrvelEngine::Object::Destroy(pair.value.Get());
    m_Pools->Clear();
}

void PoolTable::WatchCreation(String* name, PoolCreatedCallback* callback)
{
    Ref<String> key(name);
    Ref<PoolCreatedCallback> existing;
    if (m_CreationCallbacks->TryGetValue(key, existing))
        m_CreationCallbacks->set_Item(key, PoolCreatedCallback::Combine(existing.Get(), callback));
    else
        m_CreationCallbacks->Add(key, Ref<PoolCreatedCallback>(callback));
}

void PoolTable::UnwatchCreation(String* name, PoolCreatedCallback* callback)
{
    Ref<String> key(name);
    Ref<PoolCreatedCallback> existing;
    if (!m_CreationCallbacks->TryGetValue(key, existing))
    {
        Ref<String> message = bcl::Format(PoolText(texts::kMissingWatch), name);
        managed::Raise(managed::New<System::Collections::Generic::KeyNotFoundException>(message.Get()));
    }
    // The entry stays, possibly empty.
    m_CreationCallbacks->set_Item(key, PoolCreatedCallback::Remove(existing.Get(), callback));
}

int32_t PoolTable::get_Count()
{
    return m_Pools->get_Count();
}

bool PoolTable::ContainsKey(String* name)
{
    return m_Pools->ContainsKey(Ref<String>(name));
}

bool PoolTable::TryGetValue(String* name, Ref<SpawnPool>& pool)
{
    return m_Pools->TryGetValue(Ref<String>(name), pool);
}

Ref<SpawnPool> PoolTable::get_Item(String* name)
{
    Ref<SpawnPool> pool;
    if (TryGetValue(name, pool))
        return pool;
    Ref<String> listed = ToString_Impl();
    Ref<String> message = bcl::Format(PoolText(texts::kMissingPool), name, listed);
    managed::Raise(managed::New<System::Collections::Generic::KeyNotFoundException>(message.Get()));
}

bool PoolTable::get_IsReadOnly()
{
    return true;
}

Ref<String> PoolTable::ToString_Impl()
{
    Ref<List<String>> names = managed::New<List<String>>();
    for (auto pair : *m_Pools)
        names->Add(pair.key);
    return FramedNames(names.Get());
}

void PoolTable::Add(String*, SpawnPool*)
{
    RaiseReadOnlyView(texts::kReadOnlyTable);
}

bool PoolTable::Remove(String*)
{
    RaiseReadOnlyView(texts::kReadOnlyTable);
}

void PoolTable::set_Item(String*, SpawnPool*)
{
    RaiseReadOnlyView(texts::kReadOnlyTable);
}

void PoolTable::Clear()
{
    RaiseReadOnlyView(texts::kReadOnlyTable);
}

Ref<System::Object> PoolTable::get_Keys()
{
    RaiseReadOnlyView(texts::kReadOnlyTable);
}

Ref<System::Object> PoolTable::get_Values()
{
    RaiseReadOnlyView(texts::kReadOnlyTable);
}

void PoolTable::CopyTo(managed::Array<System::Object>*, int32_t)
{
    RaiseReadOnlyView(texts::kReadOnlyTable);
}
} // namespace PoolKit
