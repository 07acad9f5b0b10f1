// libFuzzer target over what the rendering classes read from level files and bundles: the first byte picks a
// camera, the graphics settings, a minimal renderer, a skinned mesh renderer (on the skinned or the
// blend-shaped fixture mesh) or a camera's skybox (its material looked up by a camera beside it); the rest is its body as stored. Cameras and renderers are
// repaired, attached to a live game object (joining the render manager and the renderer queue), their
// rectangles, matrices and bounds computed, the camera passes and the renderer update run, and everything is
// written back and destroyed. A first byte of 0x80 or more picks one of the scene effects instead (projector,
// flare asset, lens flare, flare layer, halo, halo layer, halo manager, wind zone, LOD group, occlusion area,
// occlusion portal), read, repaired,
// attached beside a camera with a flare layer and drawn through its manager on the recording device; a LOD group
// registers and has its level selected for the camera.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/Flare.h"
#include "Runtime/Rendering/FlareTable.h"
#include "Runtime/Rendering/Halo.h"
#include "Runtime/Rendering/HaloManager.h"
#include "Runtime/Rendering/LODGroup.h"
#include "Runtime/Rendering/LODGroupRegistry.h"
#include "Runtime/Rendering/OcclusionArea.h"
#include "Runtime/Rendering/OcclusionPortal.h"
#include "Runtime/Rendering/Projector.h"
#include "Runtime/Rendering/WindZone.h"
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/Skybox.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Fuzz/FuzzDeviceLog.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"

using namespace Orvel;

namespace
{
// The smallest concrete renderer: fixed local bounds.
class FuzzRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(FuzzRenderer, Renderer, 235)
    DECLARE_OBJECT_SERIALIZE()
public:
    FuzzRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}
    void Render(int, const VertexChannelBinding&) override {}
    void UpdateLocalAABB() override { m_TransformInfo.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)); }
};

template <class TransferFunction>
void FuzzRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

template <class T>
T* Create()
{
    return static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

Mesh* s_FuzzSkinMeshes[2] = {};

Mesh* FuzzFixtureMesh(const char* file)
{
    std::ifstream in(std::string(ORVEL_MESH_FIXTURES_DIR) + "/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Mesh* mesh = Create<Mesh>();
    mesh->Reset();
    mesh->FinishLoad(4);
    std::string error;
    BuildMeshFromText(text.str(), *mesh, error);
    return mesh;
}

// Bounds, bone matrices and weights of a read skinned renderer, with and without update-when-offscreen.
void ExerciseSkinnedRenderer(SkinnedMeshRenderer& renderer, Mesh* mesh)
{
    renderer.SetMesh(PPtr<Mesh>(mesh->GetInstanceID()));
    renderer.FinishLoad(0);
    renderer.GetWorldAABB();
    MinMaxBox box;
    renderer.CalculateRootLocalBounds(box);
    Matrix4x4f root, matrices[4];
    root.SetIdentity();
    renderer.CalculateSkinningMatrices(root, matrices, 2);
    renderer.SetUpdateWhenOffscreen(!renderer.GetUpdateWhenOffscreen());
    renderer.GetWorldAABB();
    for (uint32_t i = 0; i < 3; ++i)
        renderer.SetBlendShapeWeight(i, renderer.GetBlendShapeWeight(i) + 1.0f);
    renderer.BecameVisible();
    Renderer::UpdatePendingRenderers();
    renderer.BecameInvisible();
}

// Cameras are culled and rendered without a device: the steps only look at them.
void LookAtCamera(Camera& camera, CullingOutput&, int)
{
    camera.IsValidToRender();
    camera.GetTargetViewport();
}

// One of the scene effects read from the body, repaired and drawn for a camera with a flare layer.
void ExerciseSceneEffect(int which, const std::vector<UInt8>& body)
{
    static RecordingGfxDevice* s_Device = nullptr;
    if (s_Device == nullptr)
        s_Device = new RecordingGfxDevice();
    SetGfxDevice(s_Device);
    HaloManager* manager = Create<HaloManager>();
    if (which == 6)
        ReadObjectFromMemory(*manager, body, kNoTransferInstructionFlags);
    manager->FinishLoad(0);
    SetGlobalManager(kHaloManager, manager);

    GameObject* viewer = Create<GameObject>();
    Transform* viewerTransform = Create<Transform>();
    viewerTransform->Reset();
    viewer->AttachComponent(*viewerTransform);
    viewer->SetActive(true);
    Camera* camera = Create<Camera>();
    camera->Reset();
    viewer->AttachComponent(*camera);
    FlareLayer* layer = Create<FlareLayer>();
    layer->Reset();
    viewer->AttachComponent(*layer);
    GetRenderManager().SetCurrentCamera(camera);

    Flare* flare = Create<Flare>();
    flare->Reset();
    if (which == 1)
        ReadObjectFromMemory(*flare, body, kNoTransferInstructionFlags);
    flare->CheckConsistency();
    flare->FinishLoad(0);

    GameObject* gameObject = Create<GameObject>();
    Transform* transform = Create<Transform>();
    transform->Reset();
    gameObject->AttachComponent(*transform);
    gameObject->SetActive(true);
    transform->SetPosition(Vector3f(0.5f, 0.25f, 10.0f));
    Component* component = nullptr;
    switch (which)
    {
    case 0: component = Create<Projector>(); break;
    case 2: component = Create<LensFlare>(); break;
    case 3: component = Create<FlareLayer>(); break;
    case 4: component = Create<Halo>(); break;
    case 5: component = Create<HaloLayer>(); break;
    case 7: component = Create<WindZone>(); break;
    case 8: component = Create<LODGroup>(); break;
    case 9: component = Create<OcclusionArea>(); break;
    case 10: component = Create<OcclusionPortal>(); break;
    default: component = Create<LensFlare>(); break;
    }
    component->Reset();
    if (which != 1 && which != 6)
        ReadObjectFromMemory(*component, body, kNoTransferInstructionFlags);
    component->CheckConsistency();
    if (auto* lensFlare = dynamic_cast<LensFlare*>(component); lensFlare != nullptr && which != 2)
        lensFlare->m_Flare = PPtr<Flare>(flare);
    gameObject->AttachComponent(*component);
    if (auto* lensFlare = dynamic_cast<LensFlare*>(component))
        lensFlare->TransformChanged();

    CullingOutput output;
    if (auto* projector = dynamic_cast<Projector*>(component))
    {
        ProjectorMatrices matrices;
        projector->SetupProjectorMatrices(projector->m_Material.Get(), matrices);
        projector->GetProjectionMatrix();
        projector->Render(output);
    }
    if (dynamic_cast<WindZone*>(component) != nullptr)
        ComputeWindAtBounds(GetWindZones(), AABB(Vector3f(1, 2, 3), Vector3f(1, 1, 1)));
    if (auto* lodGroup = dynamic_cast<LODGroup*>(component))
    {
        lodGroup->Refresh();
        transform->SetLocalScale(Vector3f(2, 0.5f, 3));
        LODGroupRegistry& registry = GetLODGroupRegistry();
        std::vector<uint8_t> levels(size_t(registry.RecordCount()));
        std::vector<float> fades(levels.size());
        for (bool orthographic : {false, true})
            registry.SelectLODs({60.0f, 5.0f, 1.0f, orthographic, Vector3f(0, 0, 0)}, levels.data(), fades.data());
    }
    if (auto* portal = dynamic_cast<OcclusionPortal*>(component))
    {
        portal->FinishLoad(0);
        portal->SetOpen(!portal->IsOpenEffective());
    }
    if (which == 6)
        for (int i = 0; i < 3; ++i)
            manager->UpdateHalo(manager->AddHalo(), Vector3f(0, 0, 3.0f + float(i)), ColorRGBA32(255, 255, 255, 255),
                                1.0f + float(i), 1);
    manager->RenderRenderable();
    GetFlareTable().Render();

    std::vector<UInt8> written;
    WriteObjectToMemory(which == 1 ? *static_cast<Object*>(flare)
                                   : which == 6 ? *static_cast<Object*>(manager) : *static_cast<Object*>(component),
                        written, kNoTransferInstructionFlags);
    gameObject->SetActive(false);
    DeleteObjectImmediately(component);
    DeleteObjectImmediately(transform);
    DeleteObjectImmediately(gameObject);
    DeleteObjectImmediately(flare);
    GetRenderManager().SetCurrentCamera(nullptr);
    viewer->SetActive(false);
    DeleteObjectImmediately(layer);
    DeleteObjectImmediately(camera);
    DeleteObjectImmediately(viewerTransform);
    DeleteObjectImmediately(viewer);
    SetGlobalManager(kHaloManager, nullptr);
    DeleteObjectImmediately(manager);
    SetGfxDevice(nullptr);
}
} // namespace

IMPLEMENT_OBJECT_CLASS(FuzzRenderer)
IMPLEMENT_OBJECT_SERIALIZE(FuzzRenderer)

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitializeThreadMemory();
    SetConsolePrintHook(&SilenceFuzzConsole);
    RunInitializeCallbacks();
    RegisterAllClasses();
    REGISTER_CLASS_CALLBACKS(FuzzRenderer, nullptr, nullptr, nullptr);
    InitializeAllClasses();
    CreateMessageHandlerTable();
    CallInitializeClassCallbacks();
    CallPostInitializeClassCallbacks();
    BuildMessageHandlerTable();
    GetCameraPassSteps() = CameraPassSteps{nullptr, &LookAtCamera};
    GetRenderManager().SetWindowRect(Rectf(0, 0, 640, 480));
    s_FuzzSkinMeshes[0] = FuzzFixtureMesh("skinned.mesh");
    s_FuzzSkinMeshes[1] = FuzzFixtureMesh("blendshape.mesh");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ClearDeviceLogAtEnd clearDeviceLog;
    if (size == 0)
        return 0;
    const std::vector<UInt8> body(data + 1, data + size);
    if (data[0] >= 0x80)
    {
        ExerciseSceneEffect((data[0] - 0x80) % 11, body);
        return 0;
    }
    std::vector<UInt8> written;
    const int kind = data[0] % 6;
    if (kind == 0)
    {
        GraphicsSettings* settings = Create<GraphicsSettings>();
        ReadObjectFromMemory(*settings, body, kNoTransferInstructionFlags);
        WriteObjectToMemory(*settings, written, kNoTransferInstructionFlags);
        DeleteObjectImmediately(settings);
        return 0;
    }
    GameObject* gameObject = Create<GameObject>();
    Transform* transform = Create<Transform>();
    transform->Reset();
    gameObject->AttachComponent(*transform);
    gameObject->SetActive(true);
    Component* component = kind == 1   ? static_cast<Component*>(Create<Camera>())
                           : kind == 2 ? static_cast<Component*>(Create<FuzzRenderer>())
                           : kind == 5 ? static_cast<Component*>(Create<Skybox>())
                                       : static_cast<Component*>(Create<SkinnedMeshRenderer>());
    component->Reset();
    ReadObjectFromMemory(*component, body, kNoTransferInstructionFlags);
    component->CheckConsistency();
    gameObject->AttachComponent(*component);
    transform->SetLocalScale(Vector3f(2.0f, -1.0f, 0.5f));
    Camera* skyCamera = nullptr;
    if (kind == 1)
    {
        Camera& camera = static_cast<Camera&>(*component);
        camera.GetCameraRect(true);
        camera.GetWorldToClipMatrix();
        Matrix4x4f projection;
        camera.GetProjectionForNearPlane(projection, 0.5f);
        camera.GetProjectionNear();
        camera.GetProjectionFar();
        GetRenderManager().RenderTextureCameras();
        GetRenderManager().RenderCameras();
    }
    else if (kind == 5)
    {
        // A stored reference naming anything but a material resolves to none.
        skyCamera = Create<Camera>();
        skyCamera->Reset();
        gameObject->AttachComponent(*skyCamera);
        static_cast<Skybox&>(*component).GetMaterial();
        skyCamera->GetSkyboxMaterial();
        skyCamera->RenderSkybox();
    }
    else if (kind >= 3)
        ExerciseSkinnedRenderer(static_cast<SkinnedMeshRenderer&>(*component), s_FuzzSkinMeshes[kind - 3]);
    else
    {
        FuzzRenderer& renderer = static_cast<FuzzRenderer&>(*component);
        renderer.GetWorldAABB();
        for (int i = -1; i <= renderer.GetMaterialCount(); ++i)
            renderer.GetSubsetIndex(i);
        Renderer::UpdatePendingRenderers();
    }
    WriteObjectToMemory(*component, written, kNoTransferInstructionFlags);
    gameObject->SetActive(false);
    if (skyCamera != nullptr)
        DeleteObjectImmediately(skyCamera);
    DeleteObjectImmediately(component);
    DeleteObjectImmediately(transform);
    DeleteObjectImmediately(gameObject);
    return 0;
}
