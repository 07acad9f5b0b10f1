#pragma once
// The mesh tests: the engine started once with a mesh user component that records the mesh messages it
// receives, a recording device made current for each test, and meshes created by class and destroyed at
// the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Scene/Component.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

// A component that draws a mesh: it records the names of the mesh messages it is sent; it may drop its own
// node from the mesh's user list while it is told.
class MeshUserProbe : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(MeshUserProbe, Orvel::Component, 230)
    DECLARE_OBJECT_SERIALIZE()
public:
    MeshUserProbe(MemLabelId label, ObjectCreationMode mode) : Component(label, mode), node(this) {}

    Mesh::UserNode node;
    std::vector<std::string> received;
    bool unlinkWhenTold = false;
};

class MeshTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = GetDeviceCapabilities();
        SetGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DeleteObjectImmediately(object);
        GetDeviceCapabilities() = m_SavedCaps;
        SetGfxDevice(nullptr);
    }

    Mesh* NewMesh()
    {
        Mesh* mesh = static_cast<Mesh*>(Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemGeometry,
                                                                      kCreateObjectDefault));
        m_Objects.push_back(mesh);
        return mesh;
    }
    MeshUserProbe* NewUser(Mesh& mesh)
    {
        auto* user = static_cast<MeshUserProbe*>(Object::CreateObjectByClassID(MeshUserProbe::kClassID, 0,
                                                                               kMemGeometry, kCreateObjectDefault));
        m_Objects.insert(m_Objects.begin(), user); // users go after the meshes they watch
        mesh.AddUser(user->node);
        return user;
    }
    // Vertices (i, 2i, 3i), i = 0 .. count - 1.
    static std::vector<Vector3f> Ramp(uint32_t count, float scale = 1)
    {
        std::vector<Vector3f> vertices;
        for (uint32_t i = 0; i < count; ++i)
            vertices.emplace_back(float(i) * scale, float(2 * i) * scale, float(3 * i) * scale);
        return vertices;
    }
    RecordingVBO& Buffer(Mesh& mesh) { return *static_cast<RecordingVBO*>(mesh.GetVBO()); }

    RecordingGfxDevice m_Device;
    DeviceCapabilities m_SavedCaps;
    std::vector<Object*> m_Objects;
};
