#include "Game/Sample/SamplePoolCycler.h"

#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"
#include "Toolkits/Pools/PoolTable.h"

using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Transform;
using System::String;

ORVEL_DEFINE_CLASS(SamplePoolCycler, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SamplePoolCycler") {}

void SamplePoolCycler::Ctor()
{
    m_PoolName = String::Empty();
    m_PrefabName = String::Empty();
    m_MostOut = 2;
}

void SamplePoolCycler::Start()
{
    Ref<SamplePoolCycler> keep(this);
    PoolKit::PoolTable* table = PoolKit::PoolRegistry::get_Table();
    Ref<String> listed = table->ToString_Impl();
    if (!table->TryGetValue(m_PoolName.Get(), m_Pool))
    {
        Ref<String> line = bcl::Format("SamplePoolCycler: no pool {0} in the table {1}."_s, m_PoolName, listed);
        OrvelEngine::Debug::LogError(line.Get());
        return;
    }
    Ref<String> line = bcl::Format("SamplePoolCycler: the table holds {0}; spawning {1} from {2}."_s, listed,
                                   m_PrefabName, m_PoolName);
    OrvelEngine::Debug::Log(line.Get());
}

void SamplePoolCycler::Update()
{
    Ref<SamplePoolCycler> keep(this);
    if (m_Pool == nullptr)
        return;
    ++m_Frame;
    if (m_Pool->get_Count() < m_MostOut)
    {
        Ref<Transform> spark = m_Pool->Spawn(m_PrefabName.Get());
        Ref<String> line = bcl::Format("SamplePoolCycler frame {0}: spawned {1} (out {2})."_s, m_Frame,
                                       spark->get_name(), m_Pool->get_Count());
        OrvelEngine::Debug::Log(line.Get());
        return;
    }
    Ref<Transform> oldest = m_Pool->get_Item(0);
    m_Pool->Despawn(oldest.Get());
    Ref<String> line = bcl::Format("SamplePoolCycler frame {0}: despawned {1} (out {2})."_s, m_Frame,
                                   oldest->get_name(), m_Pool->get_Count());
    OrvelEngine::Debug::Log(line.Get());
}
