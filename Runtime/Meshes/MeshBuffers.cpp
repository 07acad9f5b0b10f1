// The mesh's device buffer, its users, its load and unload steps, its collision data and the mesh id pool.
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Utilities/IndexFreeList.h"

namespace
{
IndexFreeList* s_MeshIDs = nullptr;

IndexFreeList& MeshIDs()
{
    if (s_MeshIDs == nullptr)
        s_MeshIDs = ORVEL_NEW(IndexFreeList, kMemGeometry)();
    return *s_MeshIDs;
}

void RegisterMeshClasses() { REGISTER_CLASS_CALLBACKS(Mesh, &Mesh::InitializeClass, nullptr, &Mesh::CleanupClass); }
} // namespace

ORVEL_REGISTER_LIBRARY_CLASSES(RegisterMeshClasses);

void Mesh::InitializeClass() { MeshIDs(); }

void Mesh::CleanupClass()
{
    ORVEL_DELETE(s_MeshIDs, kMemGeometry);
    s_MeshIDs = nullptr;
}

Mesh::~Mesh()
{
    CleanupOnMainThread();
    m_Users.UnlinkAll();
    m_IntermediateUsers.UnlinkAll();
    // A skinning job still holding the tables frees them when it is done.
    m_Shapes->Release();
}

bool Mesh::CleanupOnMainThread()
{
    WaitForGPU();
    NotifyUsers(kOnDidModifyMeshDelete);
    m_IntermediateUsers.Notify(kObjectUserAssetDeleted);
    ReleaseCollisionData();
    DeleteVBO();
    if (m_MeshID != 0)
    {
        MeshIDs().Free(int32_t(m_MeshID));
        m_MeshID = 0;
    }
    return true;
}

void Mesh::ReleaseAllDeviceBuffers()
{
    std::vector<Object*> meshes;
    Object::ListObjectsOfClass(kClassID, &meshes, false);
    for (Object* object : meshes)
    {
        Mesh* mesh = static_cast<Mesh*>(object);
        if (mesh->m_VBO == nullptr)
            continue;
        mesh->DeleteVBO();
        // A new buffer takes the indices as well as the vertices.
        mesh->m_VerticesDirty = mesh->m_IndicesDirty = true;
    }
}

void Mesh::DeleteVBO()
{
    if (m_VBO == nullptr)
        return;
    if (IsGfxDeviceCreated())
        GetGfxDevice().DeleteVertexBuffer(m_VBO);
    m_VBO = nullptr;
    m_VBOChannels = 0;
}

void Mesh::NotifyUsers(const MessageIdentifier& message)
{
    m_Users.ForEach([&](Object& user) {
        MessageData data = MessageData::FromObject(this, kClassID);
        SendMessageToObject(user, message, data);
    });
}

void Mesh::SetChannelsDirty(uint32_t channels, bool indicesChanged)
{
    m_VerticesDirty |= channels != 0;
    m_IndicesDirty |= indicesChanged;
    if (indicesChanged)
        m_IndicesReleased = false;
    if ((channels & 1u << kShaderChannelVertex) != 0 || indicesChanged)
    {
        MarkCollisionStale();
        m_CachedBonesAABB.clear();
    }
    NotifyUsers(kOnDidModifyMesh);
}

void Mesh::MarkCollisionStale()
{
    if (m_CollisionConvex != nullptr || m_CollisionTriangles != nullptr)
        m_CollisionStale = true;
}


// Device buffer ----------------------------------------------------------------------------------------------

VBO* Mesh::GetSharedVBO(uint32_t channels)
{
    const uint32_t wanted = channels != 0 ? channels : 1u << kShaderChannelVertex;
    // A mesh whose CPU vertices were freed after upload draws its buffer as it is.
    if (!m_IsReadable && !m_KeepVertices && m_VBO != nullptr)
        return m_VBO;
    // Buffers the device lost with its context are filled again from the CPU copy, whatever the mesh's kind.
    if (m_VBO != nullptr && (m_VBO->HasLostVertexBuffer() || m_VBO->HasLostIndexBuffer()))
        m_VerticesDirty = m_IndicesDirty = true;
    if ((wanted & ~m_VBOChannels) != 0 || m_VerticesDirty || m_IndicesDirty)
        UpdateVBO(wanted);
    return m_VBO;
}

void Mesh::UpdateVBO(uint32_t channels)
{
    // Once the index copy was released, the device keeps the only indices: refill vertices only.
    const bool indicesReleased = m_IndicesReleased && m_VBO != nullptr;
    if (m_IndexBuffer.empty() && !indicesReleased)
    {
        DeleteVBO();
        m_VerticesDirty = m_IndicesDirty = false;
        return;
    }
    if (!IsGfxDeviceCreated())
        return;
    if (m_VBO == nullptr)
    {
        m_VBO = GetGfxDevice().NewVertexBuffer();
        m_VBOChannels = 0;
        if (m_VBO == nullptr)
            return;
    }
    const uint32_t combined = channels | m_VBOChannels;
    if ((m_VerticesDirty || combined != m_VBOChannels) && m_VertexData.GetDataPtr() != nullptr)
    {
        if (m_Dynamic)
            m_VBO->SetStreamMode(0, VBO::kStreamModeDynamic);
        VertexBufferData data;
        GetVertexBufferData(combined, data);
        m_VBO->SetVertexData(data);
    }
    if (m_IndicesDirty && !indicesReleased)
    {
        if (m_Dynamic)
            m_VBO->SetIndicesDynamic(true);
        IndexBufferData indices;
        GetIndexBufferData(indices);
        m_VBO->SetIndexData(indices);
    }
    m_VerticesDirty = m_IndicesDirty = false;
    m_VBOChannels = combined;
}

void Mesh::GetVertexBufferData(uint32_t channels, VertexBufferData& out)
{
    EnsureColorChannel(channels);
    std::memcpy(out.channels, m_VertexData.GetChannels(), sizeof(out.channels));
    std::memcpy(out.streams, m_VertexData.GetStreams(), sizeof(out.streams));
    if (m_VertexData.HasChannel(kShaderChannelTexCoord0) && !m_VertexData.HasChannel(kShaderChannelTexCoord1))
    {
        // The second set reads the first set's data.
        out.channels[kShaderChannelTexCoord1] = out.channels[kShaderChannelTexCoord0];
        out.streams[out.channels[kShaderChannelTexCoord0].stream].channelMask |= 1u << kShaderChannelTexCoord1;
    }
    out.data = m_VertexData.GetDataPtr();
    out.dataSize = m_VertexData.GetDataSize();
    out.vertexCount = GetVertexCount();
}

void Mesh::GetIndexBufferData(IndexBufferData& out) const
{
    out.indices = m_IndexBuffer.empty() ? nullptr : reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
    out.count = uint32_t(m_IndexBuffer.size() / 2);
    out.topologyMask = 0;
    for (const SubMesh& subMesh : m_SubMeshes)
        if (subMesh.topology >= 0 && subMesh.topology < 32)
            out.topologyMask |= 1u << subMesh.topology;
}

bool Mesh::CopyToVBO(uint32_t channels, VBO& buffer)
{
    if (m_IndexBuffer.empty())
        return false;
    VertexBufferData data;
    GetVertexBufferData(channels, data);
    buffer.SetVertexData(data);
    IndexBufferData indices;
    GetIndexBufferData(indices);
    buffer.SetIndexData(indices);
    return true;
}

// Load steps -------------------------------------------------------------------------------------------------

void Mesh::FinishLoadThreaded()
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return;
    // Cooked streams wait in the handles until the main-thread step turns them into physics meshes.
    if (m_MeshUsageFlags == 4)
    {
        m_CollisionTriangles = physics->CookMeshToNewStream(*this, false);
        m_CollisionCooked = m_CollisionTriangles != nullptr;
    }
    else if (m_MeshUsageFlags == 2)
    {
        m_CollisionConvex = physics->CookMeshToNewStream(*this, true);
        m_CollisionCooked = m_CollisionConvex != nullptr;
    }
}

void Mesh::FinishLoad(int32_t mode)
{
    if ((mode & 1) == 0)
        MarkCollisionStale();
    if ((mode & 2) != 0 && m_CollisionCooked)
    {
        IPhysics* physics = GetIPhysics();
        for (void** handle : {&m_CollisionTriangles, &m_CollisionConvex})
        {
            if (*handle == nullptr || physics == nullptr)
                continue;
            MemoryStream* cooked = static_cast<MemoryStream*>(*handle);
            *handle = physics->CreateKitMeshFromStream(handle == &m_CollisionConvex, *cooked);
            physics->DeleteMemoryStream(cooked);
        }
        m_CollisionCooked = false;
    }
    ClearSkinCaches();
    FormatVertices(GetVertexCount(), GetAvailableChannels());
    if (m_Skin.empty())
    {
        if (m_IsReadable)
            UpdateVBO(GetAvailableChannels());
        else
        {
            UpdateVBO(GetAvailableChannels() | (m_KeepVertices ? 0u : 1u << kShaderChannelColor));
            if (!m_KeepVertices && m_VBO != nullptr && !m_VBO->DrawsFromVertexCopy())
            {
                m_VertexData.FreeData();
                m_VBO->FreeVertexCopy();
            }
            if (!m_KeepIndices && m_VBO != nullptr && !m_VBO->DrawsFromIndexCopy())
            {
                IndexBuffer().swap(m_IndexBuffer);
                m_IndicesReleased = true;
            }
        }
    }
    if (m_MeshID == 0)
        m_MeshID = uint32_t(MeshIDs().Allocate());
}

// Collision data ---------------------------------------------------------------------------------------------

void* Mesh::GetCollisionTriangleMesh()
{
    IPhysics* physics = GetIPhysics();
    if (m_CollisionTriangles == nullptr && physics != nullptr)
        m_CollisionTriangles = physics->CreateKitMeshFromMesh(*this, false, Matrix4x4f().SetIdentity(), 0);
    return m_CollisionCooked ? nullptr : m_CollisionTriangles;
}

void* Mesh::GetCollisionConvexMesh()
{
    IPhysics* physics = GetIPhysics();
    if (m_CollisionConvex == nullptr && physics != nullptr)
        m_CollisionConvex = physics->CreateKitMeshFromMesh(*this, true, Matrix4x4f().SetIdentity(), 0);
    return m_CollisionCooked ? nullptr : m_CollisionConvex;
}

void Mesh::ReleaseCollisionData()
{
    IPhysics* physics = GetIPhysics();
    if (physics != nullptr)
    {
        if (m_CollisionCooked)
        {
            for (void* cooked : {m_CollisionTriangles, m_CollisionConvex})
                if (cooked != nullptr)
                    physics->DeleteMemoryStream(static_cast<MemoryStream*>(cooked));
        }
        else
        {
            if (m_CollisionTriangles != nullptr)
                physics->ReleaseKitTriangleMesh(m_CollisionTriangles);
            if (m_CollisionConvex != nullptr)
                physics->ReleaseKitConvexMesh(m_CollisionConvex);
        }
    }
    m_CollisionTriangles = m_CollisionConvex = nullptr;
    m_CollisionCooked = false;
}
