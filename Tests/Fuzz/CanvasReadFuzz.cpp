// libFuzzer target over what the canvas classes read from outside: the first byte picks a rect transform, a
// canvas, a canvas group or a canvas renderer; the rest is its body as stored. The object read joins a live
// hierarchy (an overlay canvas with a stretched panel and a quad renderer), the frame's layout runs, the
// canvases build their batches and draw on the recording device, and everything is written back and destroyed.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Support/RecordingGfxDevice.h"

using namespace Orvel;

namespace
{
RecordingGfxDevice* s_CanvasFuzzDevice = nullptr;
Material* s_CanvasFuzzMaterial = nullptr;

GameObject* NewCanvasFuzzObject(Transform* parent, std::vector<Object*>& made)
{
    GameObject* gameObject = CreateResetForFuzzing<GameObject>();
    RectTransform* rect = CreateResetForFuzzing<RectTransform>();
    gameObject->AttachComponent(*rect);
    gameObject->SetActive(true);
    if (parent != nullptr)
        rect->SetParent(parent, Transform::kNoSpecialTreatment);
    made.push_back(rect);
    made.push_back(gameObject);
    return gameObject;
}

void AddCanvasFuzzQuad(GameObject& gameObject, std::vector<Object*>& made)
{
    CanvasRenderer* renderer = CreateResetForFuzzing<CanvasRenderer>();
    gameObject.AttachComponent(*renderer);
    UIVertex quad[4];
    quad[1].position = Vector3f(0.0f, 10.0f, 0.0f);
    quad[2].position = Vector3f(10.0f, 10.0f, 0.0f);
    quad[3].position = Vector3f(10.0f, 0.0f, 0.0f);
    renderer->SetVertices(quad, 4);
    renderer->SetMaterial(s_CanvasFuzzMaterial, nullptr);
    made.insert(made.begin(), renderer);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    CreateScreenManager();
    SetScreenSize(64, 48);
    s_CanvasFuzzDevice = new RecordingGfxDevice();
    SetGfxDevice(s_CanvasFuzzDevice);
    s_CanvasFuzzMaterial = Material::CreateMaterial(nullptr, 13);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::vector<UInt8> body(data + 1, data + size);
    const int32_t classes[] = {RectTransform::kClassID, Canvas::kClassID, CanvasGroup::kClassID, CanvasRenderer::kClassID};
    const int32_t classID = classes[data[0] % 4];
    std::vector<Object*> made;
    GameObject* root = NewCanvasFuzzObject(nullptr, made);
    Canvas* canvas = CreateResetForFuzzing<Canvas>();
    canvas->SetRenderMode(kCanvasScreenSpaceOverlay);
    root->AttachComponent(*canvas);
    made.insert(made.begin(), canvas);
    GameObject* panel = NewCanvasFuzzObject(root->GetTransform(), made);
    AddCanvasFuzzQuad(*panel, made);

    std::vector<UInt8> written;
    if (classID == RectTransform::kClassID)
    {
        // The five layout vectors as the last ten floats of the body, set on a live rect transform below the panel.
        GameObject* element = NewCanvasFuzzObject(panel->GetTransform(), made);
        RectTransform* rect = static_cast<RectTransform*>(element->GetTransform());
        float values[10] = {0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 100.0f, 100.0f, 0.5f, 0.5f};
        const size_t count = std::min(body.size(), sizeof(values));
        if (count > 0)
            std::memcpy(reinterpret_cast<uint8_t*>(values) + sizeof(values) - count, body.data() + body.size() - count,
                        count);
        rect->SetAnchorMin(Vector2f(values[0], values[1]));
        rect->SetAnchorMax(Vector2f(values[2], values[3]));
        rect->SetAnchoredPosition(Vector2f(values[4], values[5]));
        rect->SetSizeDelta(Vector2f(values[6], values[7]));
        rect->SetPivot(Vector2f(values[8], values[9]));
        AddCanvasFuzzQuad(*element, made);
    }
    else
    {
        GameObject* element = NewCanvasFuzzObject(panel->GetTransform(), made);
        Component* component =
            static_cast<Component*>(Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault));
        ReadObjectFromMemory(*component, body, kNoTransferInstructionFlags);
        component->CheckConsistency();
        element->AttachComponent(*component);
        made.insert(made.begin(), component);
        GameObject* below = NewCanvasFuzzObject(element->GetTransform(), made);
        AddCanvasFuzzQuad(*below, made);
    }
    const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.canvasUpdate();
    hooks.canvasUpdateCameraCanvases();
    hooks.canvasRenderWorld();
    hooks.canvasRenderCamera();
    hooks.canvasRenderOverlays();
    for (Object* object : made)
        if (object != nullptr && object->GetCachedClassID() != GameObject::kClassID &&
            object->GetCachedClassID() != RectTransform::kClassID)
            WriteObjectToMemory(*object, written, kNoTransferInstructionFlags);
    // Components before their game objects, deepest first; sorted out before anything is freed.
    std::vector<Object*> components, rects, gameObjects;
    for (Object* object : made)
    {
        const int32_t classID = object->GetCachedClassID();
        (classID == GameObject::kClassID ? gameObjects : classID == RectTransform::kClassID ? rects : components)
            .push_back(object);
    }
    for (Object* object : components)
        DeleteObjectImmediately(object);
    for (auto it = rects.rbegin(); it != rects.rend(); ++it)
        DeleteObjectImmediately(*it);
    for (auto it = gameObjects.rbegin(); it != gameObjects.rend(); ++it)
        DeleteObjectImmediately(*it);
    s_CanvasFuzzDevice->calls.clear();
    s_CanvasFuzzDevice->srgbWrites.clear();
    return 0;
}
