#pragma once
// The level manager that carries a level's baked occlusion data: the data bytes and the lists tying the data's
// objects and portals to the level's renderers and portal components. Its class hooks create and destroy the
// culling scene.
#include <vector>

#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeTypes.h"
#include "Runtime/Utilities/DynamicArray.h"

class Renderer;
class OcclusionPortal;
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
    const DynamicArray<PPtr<Renderer>>& GetPVSObjectsArray() const { return m_PVSObjectsArray; }
    const DynamicArray<PPtr<OcclusionPortal>>& GetPVSPortalsArray() const { return m_PVSPortalsArray; }

private:
    // Releases the loaded data and loads the bytes through the kit; rejected data leaves none.
    void LoadOcclusionData(const std::vector<UInt8>& bytes);
    void ReleaseOcclusionData();

    occlusion::Data* m_OcclusionData;
    DynamicArray<PPtr<Renderer>> m_PVSObjectsArray;
    DynamicArray<PPtr<OcclusionPortal>> m_PVSPortalsArray;
};

// The loaded level's scene settings, or null.
SceneSettings* GetSceneSettings();
