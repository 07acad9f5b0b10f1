#include "Runtime/Meshes/DrawMesh.h"

#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/ObjectDrawState.h"
#include "Runtime/Rendering/RenderManager.h"

void DrawMeshWithMatrix(const VertexChannelBinding& channels, Mesh& mesh, const Matrix4x4f& matrix,
                        int32_t subMeshIndex, int32_t transformFlags)
{
    GfxDevice& device = GetGfxDevice();
    float savedView[16], savedWorld[16];
    std::memcpy(savedView, device.GetViewMatrix(), sizeof(savedView));
    std::memcpy(savedWorld, device.GetWorldMatrix(), sizeof(savedWorld));
    if (Camera* camera = GetRenderManager().GetCurrentCamera())
        device.SetViewMatrix(camera->GetWorldToCameraMatrix().GetPtr());
    ApplyObjectMatrix(matrix, transformFlags);
    if (subMeshIndex == -1)
    {
        for (uint32_t i = 0; i < mesh.GetSubMeshCount(); ++i)
            DrawMeshRaw(channels, mesh, int32_t(i));
    }
    else
        DrawMeshRaw(channels, mesh, subMeshIndex);
    // Setting the view resets the world matrix: the view goes back first.
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

void DrawMeshWithMatrixFlagged(const VertexChannelBinding& channels, Mesh& mesh, const Matrix4x4f& matrix,
                               int32_t subMeshIndex)
{
    DrawMeshWithMatrix(channels, mesh, matrix, subMeshIndex, 1);
}

void DrawMeshAtPose(const VertexChannelBinding& channels, Mesh& mesh, const Vector3f& position,
                    const Quaternionf& rotation, int32_t subMeshIndex)
{
    Matrix4x4f matrix;
    matrix.SetTR(position, rotation);
    DrawMeshWithMatrix(channels, mesh, matrix, subMeshIndex, 0);
}
