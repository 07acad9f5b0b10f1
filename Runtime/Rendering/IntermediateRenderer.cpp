#include "Runtime/Rendering/IntermediateRenderer.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Memory/FixedSizeAllocator.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingScene.h"
#include "Runtime/Rendering/IntermediateRenderers.h"

namespace
{
constexpr size_t kPoolChunkBytes = 64 * 1024;

enum PoolIndex
{
    kMeshPool = 0,
    kSortedMeshPool = 1,
    kSpritePool = 2,
    kPoolCount = 3
};

struct IntermediatePools
{
    FixedSizeAllocator* pools[kPoolCount] = {};
    // Renderers handed out and not yet returned; pools asked to go while some live wait for the last one.
    int64_t live = 0;
    bool destroyWhenEmpty = false;
};
IntermediatePools s_Pools;

// Blocks keep the 16-byte alignment of the matrices inside.
size_t BlockSize(size_t size) { return (size + 15) & ~size_t(15); }

void FreePools()
{
    for (FixedSizeAllocator*& pool : s_Pools.pools)
    {
        delete pool;
        pool = nullptr;
    }
    s_Pools.destroyWhenEmpty = false;
}

FixedSizeAllocator& Pool(int index)
{
    if (s_Pools.pools[index] == nullptr)
        CreateIntermediateRendererPools();
    return *s_Pools.pools[index];
}

void* TakeBlock(int index, size_t size)
{
    void* block = Pool(index).Allocate(size);
    if (block == nullptr)
        throw std::bad_alloc();
    ++s_Pools.live;
    return block;
}

void ReturnBlock(int index, void* block)
{
    if (block == nullptr)
        return;
    Pool(index).Deallocate(block);
    if (--s_Pools.live == 0 && s_Pools.destroyWhenEmpty)
        FreePools();
}

// The scene's list when no camera is given.
IntermediateRenderers* TargetList(Camera* camera)
{
    if (camera != nullptr)
        return &camera->GetIntermediateRenderers();
    CullingScene* scene = GetScenePtr();
    return scene != nullptr ? &scene->GetIntermediateRenderers() : nullptr;
}

// The entry carries the renderer's checked layer, so culling never shifts by a layer outside 0..31.
IntermediateRenderer* Append(IntermediateRenderer* renderer, Camera* camera)
{
    IntermediateRenderers* list = TargetList(camera);
    if (list == nullptr)
    {
        delete renderer;
        return nullptr;
    }
    list->Add(renderer, renderer->GetLayer());
    return renderer;
}
} // namespace

void CreateIntermediateRendererPools()
{
    s_Pools.destroyWhenEmpty = false;
    const char* const names[kPoolCount] = {"MeshIntermediateRenderer", "MeshIntermediateRendererWithDistanceSortingOrder",
                                           "SpriteIntermediateRenderer"};
    // No class draws sprites this way; its pool is kept at the size of a mesh renderer.
    const size_t sizes[kPoolCount] = {sizeof(MeshIntermediateRenderer),
                                      sizeof(MeshIntermediateRendererWithDistanceSortingOrder),
                                      sizeof(MeshIntermediateRenderer)};
    for (int i = 0; i < kPoolCount; ++i)
        if (s_Pools.pools[i] == nullptr)
            s_Pools.pools[i] = new FixedSizeAllocator(names[i], BlockSize(sizes[i]), kPoolChunkBytes, kMemPoolAlloc);
}

void DestroyIntermediateRendererPools()
{
    if (s_Pools.live > 0)
        s_Pools.destroyWhenEmpty = true;
    else
        FreePools();
}

IntermediateRenderer::IntermediateRenderer()
    : BaseRenderer(kRendererIntermediate), m_UserNode(this), m_Layer(0)
{
}

IntermediateRenderer::~IntermediateRenderer()
{
    m_UserNode.Unlink();
    if (m_CustomProperties == &m_Properties)
        m_CustomProperties = nullptr;
}

void IntermediateRenderer::Initialize(const Matrix4x4f& matrix, const AABB& localAABB, PPtr<Orvel::Material> material,
                                      int layer, bool castShadows, bool receiveShadows)
{
    m_Material = material;
    m_Layer = static_cast<unsigned>(layer) <= 31u ? layer : 0;
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows;
    TransformInfo& info = m_TransformInfo;
    info.worldMatrix = matrix;
    float uniformScale = 1.0f;
    info.transformType = ClassifyMatrixScale(matrix, uniformScale, 0.00001f);
    info.invScale = info.transformType == 1 ? 1.0f / uniformScale : 1.0f;
    info.localAABB = localAABB;
    info.worldAABB = TransformAABB(localAABB, matrix);
    BecameVisible();
    m_TransformDirty = false;
    m_BoundsDirty = false;
}

IntermediateRenderer* IntermediateRenderer::AddMesh(const Matrix4x4f& matrix, Mesh* mesh,
                                                    PPtr<Orvel::Material> material, int layer, bool castShadows,
                                                    bool receiveShadows, int submeshIndex, Camera* camera)
{
    const AABB localAABB = mesh != nullptr ? mesh->GetBounds() : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    MeshIntermediateRenderer* renderer = new MeshIntermediateRenderer();
    renderer->Initialize(matrix, mesh, localAABB, material, layer, castShadows, receiveShadows, submeshIndex);
    return Append(renderer, camera);
}

IntermediateRenderer* IntermediateRenderer::AddMeshWithDistanceSortingOrder(
    const Matrix4x4f& matrix, Mesh* mesh, int16_t sortingOrder, const AABB& localAABB, PPtr<Orvel::Material> material,
    int layer, bool castShadows, bool receiveShadows, int submeshIndex, Camera* camera)
{
    MeshIntermediateRendererWithDistanceSortingOrder* renderer =
        new MeshIntermediateRendererWithDistanceSortingOrder(sortingOrder);
    renderer->Initialize(matrix, mesh, localAABB, material, layer, castShadows, receiveShadows, submeshIndex);
    return Append(renderer, camera);
}

void MeshIntermediateRenderer::Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localAABB,
                                          PPtr<Orvel::Material> material, int layer, bool castShadows,
                                          bool receiveShadows, int submeshIndex)
{
    m_Mesh = mesh;
    if (mesh != nullptr)
    {
        mesh->AddIntermediateUser(m_UserNode);
        if (submeshIndex < 0 || static_cast<uint32_t>(submeshIndex) >= mesh->GetSubMeshCount())
            submeshIndex = 0;
    }
    m_SubMeshIndex = submeshIndex;
    IntermediateRenderer::Initialize(matrix, localAABB, material, layer, castShadows, receiveShadows);
}

void MeshIntermediateRenderer::Render(int /*subsetIndex*/, const VertexChannelBinding& channels)
{
    if (m_Mesh == nullptr || !IsGfxDeviceCreated())
        return;
    if (m_CustomProperties != nullptr)
        GetGfxDevice().SetPerRendererProperties(m_CustomProperties->GetView());
    DrawMeshRaw(channels, *m_Mesh, m_SubMeshIndex);
}

void MeshIntermediateRenderer::OnAssetDeleted()
{
    m_Mesh = nullptr;
    m_UserNode.Unlink();
}

void* MeshIntermediateRenderer::operator new(size_t size) { return TakeBlock(kMeshPool, size); }

void MeshIntermediateRenderer::operator delete(void* block) { ReturnBlock(kMeshPool, block); }

void* MeshIntermediateRendererWithDistanceSortingOrder::operator new(size_t size)
{
    return TakeBlock(kSortedMeshPool, size);
}

void MeshIntermediateRendererWithDistanceSortingOrder::operator delete(void* block)
{
    ReturnBlock(kSortedMeshPool, block);
}
