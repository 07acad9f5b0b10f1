#include "Classes/Orvel/AssetDeviceObjects.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Physics/ClothRenderer.h"
#include "Runtime/Rendering/TerrainCulling.h"
#include "Runtime/Shaders/Shader.h"

void ReleaseAssetDeviceObjects()
{
    ReleaseAllShaderGpuResources();
    Mesh::ReleaseAllDeviceBuffers();
    SkinnedMeshRenderer::ReleaseAllDeviceObjects();
    ClothRenderer::ReleaseAllDeviceBuffers();
    if (ITerrainManager* terrains = GetITerrainManager())
        terrains->ReleaseGpuResources();
}
