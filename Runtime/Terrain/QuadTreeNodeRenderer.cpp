#include "Runtime/Terrain/QuadTreeNodeRenderer.h"

#include <new>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Memory/FixedSizeAllocator.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingScene.h"
#include "Runtime/Rendering/IntermediateRenderers.h"
#include "Runtime/Terrain/TerrainPatchRenderer.h"

namespace
{
constexpr size_t kChunkBytes = 64 * 1024;

struct NodeRendererPool
{
    FixedSizeAllocator* pool = nullptr;
    int64_t live = 0;
    bool destroyWhenEmpty = false;
};
NodeRendererPool s_Pool;

void FreePool()
{
    delete s_Pool.pool;
    s_Pool.pool = nullptr;
    s_Pool.destroyWhenEmpty = false;
}
} // namespace

void CreateQuadTreeNodeRendererPool()
{
    s_Pool.destroyWhenEmpty = false;
    if (s_Pool.pool == nullptr)
        s_Pool.pool = new FixedSizeAllocator("QuadTreeNodeRenderer", (sizeof(QuadTreeNodeRenderer) + 15) & ~size_t(15),
                                             kChunkBytes, kMemPoolAlloc);
}

void DestroyQuadTreeNodeRendererPool()
{
    // Renderers still in a camera's list give their blocks back first.
    if (s_Pool.live > 0)
        s_Pool.destroyWhenEmpty = true;
    else
        FreePool();
}

void* QuadTreeNodeRenderer::operator new(size_t size)
{
    if (s_Pool.pool == nullptr)
        CreateQuadTreeNodeRendererPool();
    void* block = s_Pool.pool->Allocate(size);
    if (block == nullptr)
        throw std::bad_alloc();
    ++s_Pool.live;
    return block;
}

void QuadTreeNodeRenderer::operator delete(void* block)
{
    if (block == nullptr || s_Pool.pool == nullptr)
        return;
    s_Pool.pool->Deallocate(block);
    if (--s_Pool.live == 0 && s_Pool.destroyWhenEmpty)
        FreePool();
}

QuadTreeNodeRenderer* QuadTreeNodeRenderer::Create(const Matrix4x4f& matrix, const AABB& localAABB, int32_t materialID,
                                                   int layer, bool castShadows, bool receiveShadows, Camera* camera)
{
    IntermediateRenderers* list = nullptr;
    if (camera != nullptr)
        list = &camera->GetIntermediateRenderers();
    else if (CullingScene* scene = GetScenePtr())
        list = &scene->GetIntermediateRenderers();
    if (list == nullptr)
        return nullptr;
    QuadTreeNodeRenderer* renderer = new QuadTreeNodeRenderer();
    renderer->Initialize(matrix, nullptr, localAABB, PPtr<Orvel::Material>(materialID), layer, castShadows,
                         receiveShadows, 0);
    list->Add(renderer, renderer->GetLayer());
    return renderer;
}

void QuadTreeNodeRenderer::Render(int /*subsetIndex*/, const VertexChannelBinding& channels)
{
    if (m_PatchRenderer == nullptr || m_Node == nullptr)
        return;
    if (m_CustomProperties != nullptr)
        GetGfxDevice().SetPerRendererProperties(m_CustomProperties->GetView());
    m_PatchRenderer->DrawNode(*m_Node, channels);
}
