// The pool seen as a read-only list of its live instances.
#include "Toolkits/Pools/PoolTexts.h"
#include "Toolkits/Pools/PoolViewText.h"
#include "Toolkits/Pools/SpawnPool.h"

namespace PoolKit
{
using managed::Ref;
using OrvelEngine::Transform;
using System::String;
using System::Collections::Generic::List;
namespace texts = PoolTexts;

int32_t SpawnPool::get_Count()
{
    return Live->get_Count();
}

Ref<Transform> SpawnPool::get_Item(int32_t index)
{
    return Live->get_Item(index);
}

bool SpawnPool::Contains(Transform* instance)
{
    return Live->Contains(Ref<Transform>(instance));
}

int32_t SpawnPool::IndexOf(Transform* instance)
{
    return Live->IndexOf(Ref<Transform>(instance));
}

void SpawnPool::CopyTo(managed::Array<Transform>* array, int32_t arrayIndex)
{
    managed::NullCheck(array);
    const int32_t count = Live->get_Count();
    for (int32_t i = 0; i < count; ++i)
        (*array)[arrayIndex + i] = Live->get_Item(i);
}

bool SpawnPool::get_IsReadOnly()
{
    return true;
}

managed::Generator<Transform> SpawnPool::GetEnumerator()
{
    Ref<SpawnPool> keep(this);
    for (int32_t i = 0; i < Live->get_Count(); ++i)
        co_yield Live->get_Item(i);
}

Ref<String> SpawnPool::ToString_Impl()
{
    Ref<List<String>> names = managed::New<List<String>>();
    for (Ref<Transform> instance : *Live)
        names->Add(instance->get_name());
    return FramedNames(names.Get());
}

void SpawnPool::Add(Transform*)
{
    RaiseReadOnlyView(texts::kReadOnlyLive);
}

void SpawnPool::Insert(int32_t, Transform*)
{
    RaiseReadOnlyView(texts::kReadOnlyLive);
}

bool SpawnPool::Remove(Transform*)
{
    RaiseReadOnlyView(texts::kReadOnlyLive);
}

void SpawnPool::RemoveAt(int32_t)
{
    RaiseReadOnlyView(texts::kReadOnlyLive);
}

void SpawnPool::set_Item(int32_t, Transform*)
{
    RaiseReadOnlyView(texts::kReadOnlyLive);
}

void SpawnPool::Clear()
{
    RaiseReadOnlyView(texts::kReadOnlyLive);
}
} // namespace PoolKit
