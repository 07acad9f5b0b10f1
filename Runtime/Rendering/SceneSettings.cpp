#include "Runtime/Rendering/SceneSettings.h"

#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Rendering/CullingScene.h"
#include "Runtime/Rendering/OcclusionPortal.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/RendererArrayTransfer.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(SceneSettings)
IMPLEMENT_OBJECT_SERIALIZE(SceneSettings)

template <class TransferFunction>
void SceneSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    std::vector<UInt8> bytes;
    const occlusion::Kit* kit = occlusion::GetOcclusionKit();
    if (!TransferFunction::IsReading() && m_OcclusionData != nullptr && kit != nullptr)
    {
        const UInt8* data = static_cast<const UInt8*>(kit->bytes(m_OcclusionData));
        bytes.assign(data, data + kit->size(m_OcclusionData));
    }
    transfer.Transfer(bytes, "m_PVSData", kAlignBytesFlag);
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        LoadOcclusionData(bytes);
    TransferDynamicArray(transfer, m_PVSObjectsArray, "m_PVSObjectsArray", 0);
    TransferDynamicArray(transfer, m_PVSPortalsArray, "m_PVSPortalsArray", 0);
}

SceneSettings::SceneSettings(MemLabelId label, ObjectCreationMode mode)
    : LevelGameManager(label, mode), m_OcclusionData(nullptr), m_PVSObjectsArray(kMemRenderer),
      m_PVSPortalsArray(kMemRenderer)
{
}

SceneSettings::~SceneSettings() { ReleaseOcclusionData(); }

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
    // The scene forgets the mapping first, so no camera uses freed data (also when the settings are read again).
    if (CullingScene* scene = GetScenePtr())
        if (m_OcclusionData != nullptr && scene->GetOcclusionData() == m_OcclusionData)
            scene->InvalidateOcclusion();
    const occlusion::Kit* kit = occlusion::GetOcclusionKit();
    if (m_OcclusionData != nullptr && kit != nullptr)
        kit->release(m_OcclusionData);
    m_OcclusionData = nullptr;
}

void SceneSettings::LoadOcclusionData(const std::vector<UInt8>& bytes)
{
    ReleaseOcclusionData();
    const occlusion::Kit* kit = occlusion::GetOcclusionKit();
    if (bytes.empty() || kit == nullptr)
        return;
    occlusion::Data* data = kit->loadData(bytes.data(), bytes.size());
    if (data == nullptr)
        ErrorString("The level's occlusion culling data is damaged (a count, offset or index lies outside it) and "
                    "was not loaded; the level culls with planes only.");
    else if (kit->versionCheck(data) != 0)
    {
        WarningString("Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data.");
        kit->release(data);
        data = nullptr;
    }
    m_OcclusionData = data;
}

SceneSettings* GetSceneSettings() { return static_cast<SceneSettings*>(FindGlobalManager(kSceneSettings)); }
