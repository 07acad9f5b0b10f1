#include "Runtime/Scene/TagManager.h"

#include <cstdio>
#include <map>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
namespace
{
typedef std::map<std::string, int32_t, std::less<std::string>,
                 StlAllocator<std::pair<const std::string, int32_t>, kMemPermanent>>
    NameToNumberMap;
typedef std::map<int32_t, std::string, std::less<int32_t>,
                 StlAllocator<std::pair<const int32_t, std::string>, kMemPermanent>>
    TagIDToNameMap;

struct TagTables
{
    NameToNumberMap tagNameToID;
    TagIDToNameMap tagIDToName;
    NameToNumberMap layerNameToNumber;
};

TagTables* s_TagTables = nullptr;
std::string s_LayerNames[TagManager::kLayerCount];
const std::string s_EmptyName;

struct BuiltinName
{
    int32_t number;
    const char* name;
};
const BuiltinName kBuiltinTags[] = {{0, "Untagged"}, {1, "Respawn"}, {2, "Finish"},     {3, "EditorOnly"},
                                    {5, "MainCamera"}, {7, "GameController"}, {6, "Player"}};
const BuiltinName kBuiltinLayers[] = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};

int32_t TagManagerInstanceID()
{
    TagManager* manager = FindTagManager();
    return manager != nullptr ? manager->GetInstanceID() : 0;
}

void LogAlreadyRegistered(const char* what, const std::string& name)
{
    const std::string message = std::string(what) + name + " already registered";
    LogMessage(message.c_str(), 0, "", __LINE__, LogModeLog, TagManagerInstanceID());
}

void LayerFieldName(int32_t layer, char (&buffer)[32])
{
    snprintf(buffer, sizeof(buffer), layer < TagManager::kFirstUserLayer ? "Builtin Layer %d" : "User Layer %d", layer);
}
} // namespace

TagManager::TagManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_DefaultSortingLayerIndex(0)
{
}

void TagManager::InitializeClass()
{
    if (s_TagTables == nullptr)
        s_TagTables = ORVEL_NEW(TagTables, kMemPermanent)();
}

void TagManager::CleanupClass()
{
    ORVEL_DELETE(s_TagTables, kMemPermanent);
    s_TagTables = nullptr;
    for (std::string& name : s_LayerNames)
        std::string().swap(name);
}

const std::string& TagManager::LayerToName(uint32_t layer)
{
    if (layer >= kLayerCount)
    {
        ErrorString("Layer index out of bounds");
        return s_EmptyName;
    }
    return s_LayerNames[layer];
}

int32_t TagManager::NameToLayer(const std::string& name)
{
    if (s_TagTables == nullptr)
        return -1;
    auto found = s_TagTables->layerNameToNumber.find(name);
    return found != s_TagTables->layerNameToNumber.end() ? found->second : -1;
}

int32_t TagManager::TagNameToID(const std::string& name)
{
    if (s_TagTables == nullptr)
        return -1;
    auto found = s_TagTables->tagNameToID.find(name);
    return found != s_TagTables->tagNameToID.end() ? found->second : -1;
}

const std::string& TagManager::TagIDToName(int32_t tagID)
{
    if (s_TagTables == nullptr)
        return s_EmptyName;
    auto found = s_TagTables->tagIDToName.find(tagID);
    return found != s_TagTables->tagIDToName.end() ? found->second : s_EmptyName;
}

void TagManager::RegisterTag(int32_t tagID, const std::string& name)
{
    if (s_TagTables == nullptr)
        return;
    if (!s_TagTables->tagNameToID.emplace(name, tagID).second && !name.empty())
        LogAlreadyRegistered("Default GameObject Tag: ", name);
    if (!s_TagTables->tagIDToName.emplace(tagID, name).second)
        LogAlreadyRegistered("Default GameObject Tag for name: ", name);
}

void TagManager::RegisterLayer(int32_t layer, const std::string& name)
{
    if (s_TagTables == nullptr || layer < 0 || layer >= kLayerCount)
        return;
    if (!s_TagTables->layerNameToNumber.emplace(name, layer).second && !name.empty())
        LogAlreadyRegistered("Default GameObject BitMask: ", name);
    if (!s_LayerNames[layer].empty())
        LogAlreadyRegistered("Default GameObject BitMask for name: ", name);
    else
        s_LayerNames[layer] = name;
}

void TagManager::ResetToBuiltins()
{
    if (s_TagTables != nullptr)
    {
        s_TagTables->tagNameToID.clear();
        s_TagTables->tagIDToName.clear();
        s_TagTables->layerNameToNumber.clear();
    }
    for (std::string& name : s_LayerNames)
        name.clear();
    if (TagManager* manager = FindTagManager())
        manager->ResetSortingLayersToDefault();
    for (const BuiltinName& tag : kBuiltinTags)
        RegisterTag(tag.number, tag.name);
    for (const BuiltinName& layer : kBuiltinLayers)
        RegisterLayer(layer.number, layer.name);
}

void TagManager::ResetSortingLayersToDefault()
{
    m_SortingLayers.clear();
    m_SortingLayers.push_back(SortingLayerEntry{"Default", 0, 0, false});
    m_DefaultSortingLayerIndex = 0;
}

void TagManager::EnsureDefaultSortingLayer()
{
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
    {
        if (m_SortingLayers[i].userID == 0)
        {
            m_DefaultSortingLayerIndex = static_cast<int32_t>(i);
            return;
        }
    }
    m_SortingLayers.insert(m_SortingLayers.begin(), SortingLayerEntry{"Default", 0, 0, false});
    m_DefaultSortingLayerIndex = 0;
}

int32_t TagManager::GetSortingLayerValueFromName(const std::string& name) const
{
    if (name.empty())
        return 0;
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
        if (m_SortingLayers[i].name == name)
            return static_cast<int32_t>(i) - m_DefaultSortingLayerIndex;
    return 0;
}

UInt32 TagManager::GetSortingLayerUserIDFromValue(int32_t value) const
{
    const int64_t index = static_cast<int64_t>(value) + m_DefaultSortingLayerIndex;
    if (index < 0 || index >= static_cast<int64_t>(m_SortingLayers.size()))
        return 0;
    return m_SortingLayers[static_cast<size_t>(index)].userID;
}

UInt32 TagManager::GetSortingLayerUniqueIDFromUserID(UInt32 userID) const
{
    for (const SortingLayerEntry& entry : m_SortingLayers)
        if (entry.userID == userID)
            return entry.uniqueID;
    return 0;
}

int32_t TagManager::GetSortingLayerValueFromUniqueID(UInt32 uniqueID) const
{
    if (uniqueID == 0)
        return 0;
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
        if (m_SortingLayers[i].uniqueID == uniqueID)
            return static_cast<int32_t>(i) - m_DefaultSortingLayerIndex;
    return 0;
}

void TagManager::CollectUserTagsForWriting(std::vector<std::string>& tags)
{
    if (s_TagTables != nullptr)
    {
        for (auto it = s_TagTables->tagIDToName.lower_bound(kFirstUserTag);
             it != s_TagTables->tagIDToName.end() && it->first <= kLastWrittenUserTag; ++it)
            tags.push_back(it->second);
    }
    // The trailing empty name keeps the written list stable over a read and a second write.
    if (tags.empty() || !tags.back().empty())
        tags.emplace_back();
}

template <class TransferFunction>
void SortingLayerEntry::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER(userID);
    TRANSFER(uniqueID);
    transfer.Align();
}

template <class TransferFunction>
void TagManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Nothing here is a reference.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        if constexpr (TransferFunction::IsReading())
            ResetToBuiltins();

        std::vector<std::string> tags;
        if constexpr (TransferFunction::IsWriting())
            CollectUserTagsForWriting(tags);
        transfer.TransferStringArray(tags, "tags", kTagsMetaFlags);
        if constexpr (TransferFunction::IsReading())
        {
            for (size_t i = 0; i < tags.size(); ++i)
                RegisterTag(kFirstUserTag + static_cast<int32_t>(i), tags[i]);
        }

        for (int32_t layer = 0; layer < kLayerCount; ++layer)
        {
            char fieldName[32];
            LayerFieldName(layer, fieldName);
            std::string name;
            if constexpr (TransferFunction::IsWriting())
                name = s_LayerNames[layer];
            transfer.Transfer(name, fieldName, layer < kFirstUserLayer ? UInt32(kBuiltinLayerMetaFlags) : UInt32(kNoTransferFlags));
            // The built-in layers are always named by the program.
            if constexpr (TransferFunction::IsReading())
                if (layer >= kFirstUserLayer)
                    RegisterLayer(layer, name);
        }

        transfer.Transfer(m_SortingLayers, "m_SortingLayers");
        if constexpr (TransferFunction::IsReading())
            EnsureDefaultSortingLayer();
    }
}

TagManager& GetTagManager() { return *FindTagManager(); }

TagManager* FindTagManager()
{
    Object* manager = GetGlobalManager(kTagManager);
    return manager != nullptr && manager->GetClassID() == TagManager::kClassID ? static_cast<TagManager*>(manager)
                                                                                : nullptr;
}

IMPLEMENT_OBJECT_CLASS(TagManager)
IMPLEMENT_OBJECT_SERIALIZE(TagManager)
} // namespace Orvel
