// libFuzzer target over the scene settings a level file carries: the occlusion bytes and the two reference
// arrays. The settings are read, finish loading (the culling scene drops its mapping), a renderer joins the scene
// and a camera pass rebuilds the mapping; then everything is written back and destroyed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullingScene.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/SceneSettings.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

using namespace Orvel;

namespace
{
template <class T>
T* Create()
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

// No render step: the pass culls only.
void NoRender(Camera&, CullingOutput&, int) {}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    CreateMessageHandlerTable();
    BuildMessageHandlerTable();
    GetCameraPassSteps().render = &NoRender;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<UInt8> body(data, data + size);
    SceneSettings* settings = Create<SceneSettings>();
    ReadObjectFromMemory(*settings, body, kNoTransferInstructionFlags);
    SetGlobalManager(kSceneSettings, settings);
    settings->FinishLoad(0);

    GameObject* gameObject = Create<GameObject>();
    gameObject->AttachComponent(*Create<Transform>());
    gameObject->SetActive(true);
    Camera* camera = Create<Camera>();
    gameObject->AttachComponent(*camera);
    GetRenderManager().RenderCameras();

    std::vector<UInt8> written;
    WriteObjectToMemory(*settings, written, kNoTransferInstructionFlags);
    gameObject->SetActive(false);
    DestroyObjectFully(gameObject, false);
    SetGlobalManager(kSceneSettings, nullptr);
    DeleteObjectImmediately(settings);
    return 0;
}
