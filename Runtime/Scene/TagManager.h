#pragma once
// Names of the things game objects are grouped by: tags (a game object stores a tag ID), the 32
// layers and the sorting layers renderers and canvases are ordered by. Tag and layer names live in
// process-wide tables that exist for the whole run; the manager object holds the sorting layers.
#include <string>
#include <vector>

#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Serialize/SerializeTraits.h"

namespace Orvel
{
struct SortingLayerEntry
{
    DECLARE_SERIALIZE(SortingLayerEntry)
    static constexpr bool kMightContainPPtr = false;

    std::string name;
    UInt32 userID = 0;
    UInt32 uniqueID = 0;
    bool locked = false; // not serialized; copied with the entry
};

class TagManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(TagManager, GlobalGameManager, 78)
    DECLARE_OBJECT_SERIALIZE()
public:
    enum
    {
        kLayerCount = 32,
        kFirstUserLayer = 8,
        kFirstUserTag = 20000,
        kLastWrittenUserTag = 30000,
        kTagsMetaFlags = 2048,
        kBuiltinLayerMetaFlags = 16,
    };
    typedef std::vector<SortingLayerEntry, StlAllocator<SortingLayerEntry, kMemManager>> SortingLayers;

    TagManager(MemLabelId label, ObjectCreationMode mode);

    bool ReservedFlagQuery() const override { return true; }
    // The manager itself; the operation added after those of the game managers.
    virtual TagManager* GetTagManager() { return this; }

    // The process-wide tables: created by the class initialiser, destroyed by its cleanup.
    static void InitializeClass();
    static void CleanupClass();

    // The layer's name; for a layer of 32 or more "Layer index out of bounds" is logged and the
    // empty string answered.
    static const std::string& LayerToName(uint32_t layer);
    // The layer number of the name, -1 when none has it.
    static int32_t NameToLayer(const std::string& name);
    // The tag ID of the name, -1 when none has it; the name of the tag ID, empty when none.
    static int32_t TagNameToID(const std::string& name);
    static const std::string& TagIDToName(int32_t tagID);
    // The first registration of a name or an ID stays in force; a repeated one is logged.
    static void RegisterTag(int32_t tagID, const std::string& name);
    static void RegisterLayer(int32_t layer, const std::string& name);
    // Empties the tables, gives the manager (when it exists) the one "Default" sorting layer, then
    // registers the built-in tags and layers.
    static void ResetToBuiltins();

    // Sorting layers: the value of an entry is its position minus the default index.
    int32_t GetSortingLayerValueFromName(const std::string& name) const;
    UInt32 GetSortingLayerUserIDFromValue(int32_t value) const;
    UInt32 GetSortingLayerUniqueIDFromUserID(UInt32 userID) const;
    int32_t GetSortingLayerValueFromUniqueID(UInt32 uniqueID) const;

    const SortingLayers& GetSortingLayers() const { return m_SortingLayers; }
    int32_t GetDefaultSortingLayerIndex() const { return m_DefaultSortingLayerIndex; }

private:
    void ResetSortingLayersToDefault();
    // Inserts "Default" at the front when no entry has userID 0; the default index follows.
    void EnsureDefaultSortingLayer();
    static void CollectUserTagsForWriting(std::vector<std::string>& tags);

    SortingLayers m_SortingLayers;
    int32_t m_DefaultSortingLayerIndex;
};

// The manager in slot 2 (expected to exist), or none.
TagManager& GetTagManager();
TagManager* FindTagManager();
} // namespace Orvel
