#include "Toolkits/Pools/PreRuntimePoolItem.h"

#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/Pools/PoolTable.h"
#include "Toolkits/Pools/PoolTexts.h"

namespace PoolKit
{
using managed::Ref;
using System::String;
namespace texts = PoolTexts;

ORVEL_DEFINE_CLASS(PreRuntimePoolItem, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "PreRuntimePoolItem") {}
ORVEL_DEFINE_CLASS(PoolObjectTools, System::Object, "Assembly-CSharp-firstpass.dll", "", "PoolObjectTools")
{
    c.Abstract();
    c.Sealed();
}

void PreRuntimePoolItem::Ctor()
{
    PoolName = String::Empty();
    PrefabName = String::Empty();
    DespawnOnStart = true;
}

void PreRuntimePoolItem::Start()
{
    Ref<PreRuntimePoolItem> keep(this);
    Ref<SpawnPool> pool;
    if (!PoolRegistry::get_Table()->TryGetValue(PoolName.Get(), pool))
    {
        Ref<String> objectName = get_gameObject()->get_name();
        Ref<String> line = bcl::Format(PoolText(texts::kItemNoPool), objectName, PoolName);
        OrvelEngine::Debug::LogError(line.Get());
        return;
    }
    Ref<OrvelEngine::Transform> own = get_transform();
    pool->Adopt(own.Get(), PrefabName.Get(), DespawnOnStart, !KeepOwnParent);
}

void PoolObjectTools::SetActive(OrvelEngine::GameObject* target, bool value)
{
    managed::NullCheck(target)->SetActive(value);
}

bool PoolObjectTools::IsActive(OrvelEngine::GameObject* target)
{
    return managed::NullCheck(target)->get_activeInHierarchy();
}
} // namespace PoolKit
