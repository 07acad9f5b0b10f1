#pragma once
// Mesh filters and mesh renderers on game objects in front of a camera at the origin (looking along +z), with
// meshes made through the setters: cubes of 24 vertices, and meshes of several submeshes for static batches.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Tests/Runtime/Rendering/CullingFixture.h"
#include "Tests/Support/CubeFaces.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace meshrenderingtest
{
// Four vertices per face, two triangles each: 24 vertices, 36 indices, centred at the origin.
inline void MakeCube(Mesh& mesh, float half)
{
    std::vector<Vector3f> vertices, normals;
    std::vector<uint32_t> indices;
    AppendCubeFaces(half, vertices, normals, indices);
    mesh.SetVertices(vertices.data(), uint32_t(vertices.size()));
    mesh.SetTriangles(indices.data(), uint32_t(indices.size()), 0);
}

class MeshRenderingTest : public renderingtest::CullingTest
{
protected:
    void TearDown() override
    {
        renderingtest::CullingTest::TearDown();
        for (int32_t id : m_ObjectIDs)
            if (Object* object = Object::FindLoadedObject(id))
                DeleteObjectImmediately(object);
        m_ObjectIDs.clear();
        if (m_BuildSettings != nullptr)
        {
            SetGlobalManager(kBuildSettings, nullptr);
            DeleteObjectImmediately(m_BuildSettings);
            m_BuildSettings = nullptr;
        }
    }

    Mesh* NewMesh()
    {
        auto* mesh = static_cast<Mesh*>(
            Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        mesh->Reset();
        mesh->FinishLoad(4);
        Keep(mesh);
        return mesh;
    }
    Mesh* NewCube(float half)
    {
        Mesh* mesh = NewMesh();
        MakeCube(*mesh, half);
        return mesh;
    }
    // A game object at the position with a filter holding the mesh and a renderer of one material.
    MeshRenderer* PlaceMesh(const char* name, Mesh* mesh, const Vector3f& position, Orvel::Material* material = nullptr)
    {
        Orvel::GameObject* gameObject = NewObject(name);
        gameObject->GetTransform()->SetPosition(position);
        auto* filter = static_cast<MeshFilter*>(Add(*gameObject, MeshFilter::kClassID));
        filter->SetSharedMeshObject(mesh);
        auto* renderer = static_cast<MeshRenderer*>(Add(*gameObject, MeshRenderer::kClassID));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material, 0);
        Renderer::UpdatePendingRenderers();
        return renderer;
    }
    static MeshFilter* FilterOf(Renderer& renderer) { return renderer.QueryComponent<MeshFilter>(); }
    void SetDynamicBatching(bool on)
    {
        if (m_BuildSettings == nullptr && FindBuildSettings() == nullptr)
        {
            m_BuildSettings = Object::CreateObjectByClassID(BuildSettings::kClassID, 0, kMemBaseObject,
                                                            kCreateObjectDefault);
            m_BuildSettings->Reset();
            SetGlobalManager(kBuildSettings, m_BuildSettings);
        }
        FindBuildSettings()->enableDynamicBatching = on;
    }

    // Deleted at the end of the test unless gone by then.
    void Keep(Object* object) { m_ObjectIDs.push_back(object->GetInstanceID()); }

    std::vector<int32_t> m_ObjectIDs;
    Object* m_BuildSettings = nullptr;
};
// The same on the recording device, with the queue entries the batcher would hand the mesh drawer.
class MeshRecordingTest : public MeshRenderingTest
{
protected:
    void SetUp() override
    {
        MeshRenderingTest::SetUp();
        m_SavedCaps = GetDeviceCapabilities();
        SetGfxDevice(&m_Device);
        m_Binding.sourceMask = 1u << kShaderChannelVertex;
    }
    void TearDown() override
    {
        MeshRenderingTest::TearDown();
        GetDeviceCapabilities() = m_SavedCaps;
        SetGfxDevice(nullptr);
    }
    static DrawBatchEntry Entry(MeshRenderer* renderer, int subsetIndex = 0, int transformKind = 0)
    {
        renderer->GetWorldAABB(); // brings the transform info up to date
        return DrawBatchEntry{renderer->GetTransformInfo().worldMatrix, renderer, subsetIndex, transformKind};
    }
    RecordingVBO& Buffer(Mesh& mesh) { return *static_cast<RecordingVBO*>(mesh.GetVBO()); }
    RecordingDynamicVBO& Chunks() { return m_Device.GetRecordingDynamicBuffer(); }

    RecordingGfxDevice m_Device;
    DeviceCapabilities m_SavedCaps;
    VertexChannelBinding m_Binding;
};
} // namespace meshrenderingtest
