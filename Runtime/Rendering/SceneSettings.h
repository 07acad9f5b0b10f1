#pragma once
// The level manager that carries a level's baked occlusion data: the data bytes and the lists tying the data's
// objects and portals to the level's renderers and portal components. Its class hooks create and destroy the
// culling scene. Without an occlusion kit the bytes are kept as read and no data is loaded.
#include <vector>

#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeTypes.h"
#include "Runtime/Utilities/DynamicArray.h"

class Renderer;
// What is stored of a portal component (class 41) until that component exists: its reference.
struct OcclusionPortalReference
{
    static const int32_t kClassID = 41;
    static const char* GetPPtrTypeString() { return "PPtr<OcclusionPortal>"; }
};
namespace occlusion
{
struct Data;
}

class SceneSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(SceneSettings, LevelGameManager, 29)
    DECLARE_OBJECT_SERIALIZE()
public:
    SceneSettings(MemLabelId label, ObjectCreationMode mode);
    ~SceneSettings() override;

    static void InitializeClass();
    static void CleanupClass();

    void FinishLoad(int32_t mode) override;

    const occlusion::Data* GetOcclusionData() const { return m_OcclusionData; }
    const std::vector<UInt8>& GetPVSData() const { return m_PVSData; }
    const DynamicArray<PPtr<Renderer>>& GetPVSObjectsArray() const { return m_PVSObjectsArray; }
    const DynamicArray<PPtr<OcclusionPortalReference>>& GetPVSPortalsArray() const { return m_PVSPortalsArray; }

private:
    // Releases the loaded data and loads the bytes again through the kit (when one is registered).
    void LoadOcclusionData();
    void ReleaseOcclusionData();

    occlusion::Data* m_OcclusionData;
    // The bytes as read: the occlusion data is loaded from them once a kit exists.
    std::vector<UInt8> m_PVSData;
    DynamicArray<PPtr<Renderer>> m_PVSObjectsArray;
    DynamicArray<PPtr<OcclusionPortalReference>> m_PVSPortalsArray;
};

// The loaded level's scene settings, or null.
SceneSettings* GetSceneSettings();
