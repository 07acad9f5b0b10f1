#include "Runtime/Player/ResourceManager.h"

#include <algorithm>
#include <unordered_set>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectSerialize.h"

template <class TransferFunction>
void ResourceManager_Dependency::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Object);
    TRANSFER(m_Dependencies);
}

ResourceManager::ResourceManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

template <class TransferFunction>
void ResourceManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Container);
    TRANSFER(m_DependentAssets);
    if constexpr (TransferFunction::IsReading())
        SortDependentAssets();
}

ResourceManager::Range ResourceManager::GetPathRange(const std::string& path) const
{
    std::string key(path);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return m_Container.equal_range(key);
}

void ResourceManager::SetDependentAssets(std::vector<ResourceManager_Dependency> records)
{
    m_DependentAssets = std::move(records);
    SortDependentAssets();
}

void ResourceManager::SortDependentAssets()
{
    std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end(),
                     [](const ResourceManager_Dependency& a, const ResourceManager_Dependency& b) {
                         return a.m_Object.GetInstanceID() < b.m_Object.GetInstanceID();
                     });
}

const ResourceManager_Dependency* ResourceManager::FindDependency(int32_t instanceID) const
{
    auto found = std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), instanceID,
                                  [](const ResourceManager_Dependency& record, int32_t id) {
                                      return record.m_Object.GetInstanceID() < id;
                                  });
    return found != m_DependentAssets.end() && found->m_Object.GetInstanceID() == instanceID ? &*found : nullptr;
}

void ResourceManager::PreloadDependencies(int32_t instanceID)
{
    // Depth first with an explicit stack, in the order of a recursive walk: a damaged file may hold a
    // chain far longer than the thread's stack allows.
    struct Frame
    {
        const ResourceManager_Dependency* record;
        size_t next;
    };
    std::unordered_set<int32_t> visited;
    std::vector<Frame> stack;
    auto enter = [&](int32_t id) {
        if (visited.count(id) != 0)
            return;
        const ResourceManager_Dependency* record = FindDependency(id);
        if (record == nullptr)
            return;
        visited.insert(id);
        stack.push_back(Frame{record, 0});
    };
    enter(instanceID);
    while (!stack.empty())
    {
        Frame& frame = stack.back();
        if (frame.next >= frame.record->m_Dependencies.size())
        {
            stack.pop_back();
            continue;
        }
        const PPtr<Object> dependency = frame.record->m_Dependencies[frame.next++];
        dependency.Get();  // loads it
        enter(dependency.GetInstanceID());
    }
}

ResourceManager* GetResourceManager()
{
    Object* manager = GetGlobalManager(kResourceManager);
    return manager != nullptr && manager->GetClassID() == ResourceManager::kClassID
               ? static_cast<ResourceManager*>(manager)
               : nullptr;
}

IMPLEMENT_OBJECT_CLASS(ResourceManager)
IMPLEMENT_OBJECT_SERIALIZE(ResourceManager)
