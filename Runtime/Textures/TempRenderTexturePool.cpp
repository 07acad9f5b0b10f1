#include "Runtime/Textures/TempRenderTexturePool.h"

#include <cinttypes>
#include <cstdio>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Rendering/ScreenRects.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// Node sizes of the free list (24 bytes) and the lent set (40 bytes).
const size_t kListBlockSize = 24, kSetBlockSize = 40, kChunkSize = 32768;
const int32_t kPoolLoadModeCreated = 4;
const uint32_t kHideFlagsTemporary = 4;

TempRenderTexturePool* s_Pool = nullptr;

FixedSizeAllocator* NewBlocks(size_t blockSize)
{
    return new FixedSizeAllocator("mempoolalloc", blockSize, kChunkSize, kMemPoolAlloc);
}

// An edge from the camera's: -n gives the camera's edge / n (in 64 bits), anything else the camera's edge.
int64_t CameraSizedEdge(int requested, int cameraEdge)
{
    if (requested < 0)
        return int64_t(cameraEdge) / -int64_t(requested);
    return cameraEdge;
}

bool PoolIsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

RenderTexture* Resolve(int32_t instanceID)
{
    return dynamic_cast<RenderTexture*>(Object::FindLoadedObject(instanceID));
}

void DestroyRenderTexture(int32_t instanceID)
{
    if (RenderTexture* texture = Resolve(instanceID))
        DeleteObjectImmediately(texture);
}

void CollectForFrame() { GetTempRenderTexturePool().GarbageCollect(TempRenderTexturePool::kDefaultMaximumAge); }
void CollectAfterLevel() { GetTempRenderTexturePool().GarbageCollect(0); }
void DestroyAllTemporaries()
{
    if (s_Pool != nullptr)
        s_Pool->DestroyAll();
}
} // namespace

TempRenderTexturePool::TempRenderTexturePool()
    : m_ListBlocks(NewBlocks(kListBlockSize)), m_SetBlocks(NewBlocks(kSetBlockSize)),
      m_Free(TempPoolNodeAllocator<FreeEntry>(m_ListBlocks.get())),
      m_Lent(std::less<int32_t>(), TempPoolNodeAllocator<int32_t>(m_SetBlocks.get()))
{
}

TempRenderTexturePool::~TempRenderTexturePool()
{
    // Frees the nodes only; the render textures are DestroyAll's.
    m_Free.clear();
    m_Lent.clear();
}

RenderTexture* TempRenderTexturePool::GetTempBuffer(int width, int height, int depthFormat, int colorFormat,
                                                    uint32_t flags, int readWrite, int antiAliasing)
{
    const int highRange = IsGfxDeviceCreated() ? GetGfxDevice().GetDefaultHDRTargetFormat() : 2;
    if (colorFormat == kRTFormatDefault && IsGfxDeviceCreated())
        colorFormat = GetGfxDevice().GetDefaultTargetFormat();
    if (colorFormat == kRTFormatDefaultHDR)
        colorFormat = highRange;
    const bool sRGB = (readWrite == kReadWriteSRGB || (readWrite == kReadWriteDefault && IsLinearColorSpace())) &&
                      colorFormat != highRange;
    // What the render texture keeps: sRGB only in a linear colour space. Compared as kept, so a request for sRGB
    // in gamma space finds the texture it gave back before.
    const bool keptSRGB = sRGB && IsLinearColorSpace();
    const bool cube = (flags & kCube) != 0;
    const int dimension = cube ? 4 : 2;

    if (width < 1 || height < 1)
    {
        if (cube)
            return nullptr;
        RectInt camera;
        if (!GetCurrentCameraPixelRect(camera))
            return nullptr;
        const int64_t w = CameraSizedEdge(width, camera.width), h = CameraSizedEdge(height, camera.height);
        // An edge below 1 could never be created.
        if (w < 1 || h < 1)
            return nullptr;
        width = int(w);
        height = int(h);
    }
    if (cube && (width != height || !PoolIsPowerOfTwo(width)))
        return nullptr;
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8)
        return nullptr;

    for (auto entry = m_Free.begin(); entry != m_Free.end(); ++entry)
    {
        RenderTexture* texture = Resolve(entry->second);
        if (texture == nullptr || texture->GetDepthFormat() != depthFormat ||
            texture->GetColorFormat() != colorFormat || texture->GetDimension() != dimension ||
            texture->GetSRGB() != keptSRGB || texture->GetAntiAliasing() != antiAliasing ||
            texture->GetWidth() != width || texture->GetHeight() != height)
            continue;
        m_Lent.insert(entry->second);
        m_Free.erase(entry);
        texture->GetSettings().Reset();
        texture->GetSettings().m_WrapMode = 1;
        texture->GetSettings().m_Aniso = 0;
        texture->ApplySamplerSettings();
        const bool discard = (flags & kDiscardOnReuse) != 0;
        texture->SetDiscardOnReuse(discard);
        if (discard)
            texture->DiscardContentsIfCreated();
        return texture;
    }

    ++m_CreationCount;
    Object* object = Object::CreateObjectByClassID(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    RenderTexture* texture = dynamic_cast<RenderTexture*>(object);
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->SetHideFlags(kHideFlagsTemporary);
    char name[40];
    std::snprintf(name, sizeof(name), "TempBuffer %" PRId64, m_CreationCount);
    texture->SetName(name);
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(colorFormat);
    texture->SetDepthFormat(depthFormat);
    texture->SetDimension(dimension);
    texture->SetSRGB(sRGB);
    texture->SetAntiAliasing(antiAliasing);
    texture->FinishLoad(kPoolLoadModeCreated);
    m_Lent.insert(texture->GetInstanceID());
    return texture;
}

void TempRenderTexturePool::ReleaseTempBuffer(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    const int32_t id = texture->GetInstanceID();
    if (m_Lent.erase(id) == 0)
    {
        ErrorStringObject("Attempting to release RenderTexture that were not gotten as a temp buffer", id);
        return;
    }
    m_Free.emplace_back(int32_t(m_FrameCount), id);
}

void TempRenderTexturePool::GarbageCollect(int maximumAge)
{
    ++m_FrameCount;
    for (auto entry = m_Free.begin(); entry != m_Free.end();)
    {
        // The counter wraps: an age below 0 counts as too old.
        const int32_t age = int32_t(m_FrameCount - uint32_t(entry->first));
        if (age > maximumAge || age < 0)
        {
            DestroyRenderTexture(entry->second);
            entry = m_Free.erase(entry);
        }
        else
            ++entry;
    }
}

void TempRenderTexturePool::DestroyAll()
{
    const std::set<int32_t, std::less<int32_t>, TempPoolNodeAllocator<int32_t>> lent = m_Lent;
    m_Lent.clear();
    for (int32_t id : lent)
        DestroyRenderTexture(id);
    const std::list<FreeEntry, TempPoolNodeAllocator<FreeEntry>> waiting = m_Free;
    m_Free.clear();
    for (const FreeEntry& entry : waiting)
        DestroyRenderTexture(entry.second);
}

void CreateTempRenderTexturePool()
{
    if (s_Pool == nullptr)
        s_Pool = ORVEL_NEW(TempRenderTexturePool, kMemPoolAlloc)();
}

void DestroyTempRenderTexturePool()
{
    ORVEL_DELETE(s_Pool, kMemPoolAlloc);
    s_Pool = nullptr;
}

TempRenderTexturePool& GetTempRenderTexturePool()
{
    CreateTempRenderTexturePool();
    return *s_Pool;
}

void InstallTempRenderTexturePoolSlots()
{
    EngineStartupSlots& slots = GetEngineStartupSlots();
    slots.createTempRenderTexturePool = &CreateTempRenderTexturePool;
    slots.garbageCollectTempRenderTextures = &CollectAfterLevel;
    slots.releaseTempRenderTextures = &DestroyAllTemporaries;
    slots.destroyTempRenderTexturePool = &DestroyTempRenderTexturePool;
    GetPlayerLoopSlots().expireTempRenderTextures = &CollectForFrame;
}
