#pragma once
// The screen the toolkits' drawing benchmarks draw on: a square OpenGL ES 2.0 device of `side` pixels made the
// current device, the camera passes, window and viewport set, a script mapper holding one shader under its name,
// and an orthographic camera ten units before the origin showing one unit a pixel over a dark blue clear.
#include <memory>
#include <string>

#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

namespace pexabench
{
// False when this machine has no OpenGL ES (the device stays null).
inline bool StartOrthoScreen(std::unique_ptr<GfxDeviceGLES20>& device, int side, const std::string& shaderText,
                             const char* shaderName)
{
    device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, side, side));
    if (device == nullptr)
        return false;
    SetGfxDevice(device.get());
    GetScreenValues().screenWidth = side;
    GetScreenValues().screenHeight = side;
    GetCameraPassSteps() = CameraPassSteps{&CullCamera, &RenderCamera};
    GetRenderManager().SetWindowRect(Rectf(0, 0, float(side), float(side)));
    GetRenderManager().SetCurrentViewport(RectInt{0, 0, side, side});
    auto* mapper = Create<ScriptMapper>();
    SetGlobalManager(kScriptMapper, mapper);
    auto* shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    shader->SetScriptAndReparse(shaderText.c_str());
    mapper->AddShader(shader, shaderName);

    const char* const cameraComponents[] = {"Transform", "Camera", nullptr};
    Orvel::GameObject* cameraObject = Orvel::CreateGameObjectWithComponents("Camera", cameraComponents);
    cameraObject->GetTransform()->SetPosition(Vector3f(0.0f, 0.0f, -10.0f));
    Camera* camera = cameraObject->QueryComponent<Camera>();
    camera->SetClearFlags(kCameraClearSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(0, 0, 0.5f, 1));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(float(side) / 2.0f);
    return true;
}
} // namespace pexabench
