// libFuzzer target over the sprite, line and trail renderers a level file carries: the first byte picks the
// class, the rest is its body as stored. The renderer is read, checked, attached to a live game object under a
// current camera, updated for a few frames while it moves, drawn on the recording device (sprite renderers with
// a code-made sprite whose mesh reaches past its vertices, and in a batch), written back and destroyed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Meshes/LineRenderer.h"
#include "Runtime/Meshes/SpriteRenderer.h"
#include "Runtime/Meshes/TrailRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Sprites/Sprite.h"
#include "Tests/Fuzz/FuzzDeviceLog.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Support/RecordingGfxDevice.h"

using namespace Orvel;

namespace
{
GameObject* NewGameObject(const Vector3f& at)
{
    GameObject* gameObject = CreateResetForFuzzing<GameObject>();
    Transform* transform = CreateResetForFuzzing<Transform>();
    gameObject->AttachComponent(*transform);
    gameObject->SetActive(true);
    transform->SetPosition(at);
    return gameObject;
}

Camera* s_Camera = nullptr;
Sprite* s_BrokenSprite = nullptr;
VertexChannelBinding s_Binding;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    CreateMessageHandlerTable();
    BuildMessageHandlerTable();
    SetGfxDevice(new RecordingGfxDevice());
    GameObject* cameraObject = NewGameObject(Vector3f(0, 0, -5));
    s_Camera = CreateResetForFuzzing<Camera>();
    cameraObject->AttachComponent(*s_Camera);
    GetRenderManager().SetCurrentCamera(s_Camera);
    // Made in code, so the load checks never saw it: its indices reach past its vertices.
    s_BrokenSprite = CreateResetForFuzzing<Sprite>();
    s_BrokenSprite->GetRenderData().vertices = {{Vector3f(0, 0, 0), Vector2f(0, 0)}};
    s_BrokenSprite->GetRenderData().indices = {0, 1, 2};
    s_Binding.Bind(kShaderChannelVertex, 1);
    s_Binding.Bind(kShaderChannelColor, 2);
    s_Binding.Bind(kShaderChannelTexCoord0, 5);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ClearDeviceLogAtEnd clearDeviceLog;
    if (size == 0)
        return 0;
    const std::vector<UInt8> body(data + 1, data + size);
    Renderer* renderer = nullptr;
    switch (data[0] % 3)
    {
    case 0: renderer = CreateResetForFuzzing<LineRenderer>(); break;
    case 1: renderer = CreateResetForFuzzing<TrailRenderer>(); break;
    default: renderer = CreateResetForFuzzing<SpriteRenderer>(); break;
    }
    ReadObjectFromMemory(*renderer, body, kNoTransferInstructionFlags);
    renderer->CheckConsistency();
    TypeTree tree;
    BuildTypeTree(*renderer, tree, kNoTransferInstructionFlags);
    GameObject* gameObject = NewGameObject(Vector3f(0, 0, 0));
    gameObject->AttachComponent(*renderer);
    for (int frame = 0; frame < 4; ++frame)
    {
        gameObject->GetTransform()->SetPosition(Vector3f(0.3f * float(frame), 0.1f * float(frame), 0));
        renderer->UpdateRenderer();
        renderer->GetWorldAABB();
        renderer->Render(0, s_Binding);
    }
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(renderer))
    {
        DrawBatchEntry entries[2];
        for (DrawBatchEntry& entry : entries)
        {
            entry.transform.SetIdentity();
            entry.renderer = sprite;
            entry.subsetIndex = 0;
            entry.transformKind = 0;
        }
        SpriteRenderer::DrawBatch(entries, 2, s_Binding);
        sprite->SetSprite(s_BrokenSprite->GetInstanceID());
        sprite->Render(0, s_Binding);
        SpriteRenderer::DrawBatch(entries, 2, s_Binding);
    }
    std::vector<UInt8> written;
    WriteObjectToMemory(*renderer, written, kNoTransferInstructionFlags);
    gameObject->SetActive(false);
    DestroyObjectFully(gameObject, false);
    return 0;
}
