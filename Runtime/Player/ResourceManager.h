#pragma once
// The resource manager: finds the assets of the game's resources folders by lower-case path, and the
// dependencies each of them needs loaded first. Slot 12 of the manager table.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"

struct ResourceManager_Dependency
{
    DECLARE_SERIALIZE(ResourceManager_Dependency)
    PPtr<Object> m_Object;
    std::vector<PPtr<Object>> m_Dependencies;
};

class ResourceManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(ResourceManager, GlobalGameManager, 147)
    DECLARE_OBJECT_SERIALIZE()
public:
    // Byte-wise ordered; equal paths keep the order in which they were read.
    typedef std::multimap<std::string, PPtr<Object>> Container;
    typedef std::pair<Container::const_iterator, Container::const_iterator> Range;

    ResourceManager(MemLabelId label, ObjectCreationMode mode);

    // The entries whose key equals the path with A-Z lowered; stored keys must be lower-case to be found.
    Range GetPathRange(const std::string& path) const;
    // Loads, depth first and in listed order, every asset the object depends on; each object once.
    void PreloadDependencies(int32_t instanceID);

    Container& GetContainer() { return m_Container; }
    // Replaces the dependency records and sorts them by the instance ID of their object.
    void SetDependentAssets(std::vector<ResourceManager_Dependency> records);
    const std::vector<ResourceManager_Dependency>& GetDependentAssets() const { return m_DependentAssets; }

private:
    void SortDependentAssets();
    const ResourceManager_Dependency* FindDependency(int32_t instanceID) const;

    Container m_Container;
    std::vector<ResourceManager_Dependency> m_DependentAssets;
};

// The manager in slot 12, or null while it is not loaded.
ResourceManager* GetResourceManager();
