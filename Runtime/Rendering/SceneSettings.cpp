#include "Runtime/Rendering/SceneSettings.h"

#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Rendering/CullingScene.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/RendererArrayTransfer.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(SceneSettings)
IMPLEMENT_OBJECT_SERIALIZE(SceneSettings)

template <class TransferFunction>
void SceneSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsWriting())
    {
        // The bytes go back out as read (the kit's own copy, once it exists, is of the same bytes).
        transfer.Transfer(m_PVSData, "m_PVSData", kAlignBytesFlag);
        transfer.Align();
    }
    else
    {
        std::vector<UInt8> bytes = m_PVSData;
        transfer.Transfer(bytes, "m_PVSData", kAlignBytesFlag);
        transfer.Align();
        if constexpr (TransferFunction::IsReading())
        {
            m_PVSData.swap(bytes);
            LoadOcclusionData();
        }
    }
    TransferDynamicArray(transfer, m_PVSObjectsArray, "m_PVSObjectsArray", 0);
    TransferDynamicArray(transfer, m_PVSPortalsArray, "m_PVSPortalsArray", 0);
}

SceneSettings::SceneSettings(MemLabelId label, ObjectCreationMode mode)
    : LevelGameManager(label, mode), m_OcclusionData(nullptr), m_PVSObjectsArray(kMemRenderer),
      m_PVSPortalsArray(kMemRenderer)
{
}

SceneSettings::~SceneSettings()
{
    // The scene forgets the mapping first, so no camera uses freed data.
    if (CullingScene* scene = GetScenePtr())
        if (m_OcclusionData != nullptr && scene->GetOcclusionData() == m_OcclusionData)
            scene->InvalidateOcclusion();
    ReleaseOcclusionData();
}

namespace
{
void SendBecameInvisibleStep()
{
    if (CullingScene* scene = GetScenePtr())
        scene->EndFrameVisibility();
}

void DropIntermediateRenderersStep()
{
    if (CullingScene* scene = GetScenePtr())
        scene->ClearIntermediateRenderers();
}
} // namespace

void SceneSettings::InitializeClass()
{
    CreateCullingScene();
    PlayerLoopSlots& loop = GetPlayerLoopSlots();
    loop.sendBecameInvisible = &SendBecameInvisibleStep;
    loop.dropIntermediateRenderers = &DropIntermediateRenderersStep;
}

void SceneSettings::CleanupClass()
{
    PlayerLoopSlots& loop = GetPlayerLoopSlots();
    if (loop.sendBecameInvisible == &SendBecameInvisibleStep)
        loop.sendBecameInvisible = nullptr;
    if (loop.dropIntermediateRenderers == &DropIntermediateRenderersStep)
        loop.dropIntermediateRenderers = nullptr;
    DestroyCullingScene();
}

void SceneSettings::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    if (CullingScene* scene = GetScenePtr())
        scene->InvalidateOcclusion();
}

void SceneSettings::ReleaseOcclusionData()
{
    const occlusion::Kit* kit = occlusion::GetOcclusionKit();
    if (m_OcclusionData != nullptr && kit != nullptr)
        kit->release(m_OcclusionData);
    m_OcclusionData = nullptr;
}

void SceneSettings::LoadOcclusionData()
{
    ReleaseOcclusionData();
    const occlusion::Kit* kit = occlusion::GetOcclusionKit();
    if (m_PVSData.empty() || kit == nullptr)
        return;
    occlusion::Data* data = kit->loadData(m_PVSData.data(), m_PVSData.size());
    if (data != nullptr && kit->versionCheck(data) != 0)
    {
        WarningString("Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data.");
        kit->release(data);
        data = nullptr;
    }
    m_OcclusionData = data;
}

SceneSettings* GetSceneSettings() { return static_cast<SceneSettings*>(FindGlobalManager(kSceneSettings)); }
