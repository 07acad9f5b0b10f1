#pragma once
// The drawable elements' fixture: overlay canvases and elements with a rect transform and a canvas renderer placed
// on them, script graphics added as the engine adds them, one frame (the canvases' will-render event, then their
// batches, which give the renderers their depths), and what the native renderer received.
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"
#include "ScriptAPI/UI/UiGraphic.h"
#include "ScriptAPI/UI/UiGraphicRegistry.h"
#include "Tests/ScriptAPI/UI/UiLayoutTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace uitest
{
inline constexpr float kGraphicScreenWidth = 400.0f, kGraphicScreenHeight = 300.0f;

inline managed::Ref<OrvelEngine::RectTransform> ElementRect(Orvel::GameObject* element)
{
    return managed::Ref<OrvelEngine::RectTransform>(
        reinterpret_cast<OrvelEngine::RectTransform*>(ScriptingWrapperFor(element->GetTransform())));
}
inline ::Canvas* NativeCanvas(Orvel::GameObject* object)
{
    return object->QueryComponent<::Canvas>();
}
inline ::CanvasRenderer* NativeRenderer(Orvel::GameObject* object)
{
    return object->QueryComponent<::CanvasRenderer>();
}
// A root canvas of the render mode (0 overlay) at the origin.
inline Orvel::GameObject* OverlayCanvas(const char* name = "Canvas", int mode = 0)
{
    const char* const components[] = {"RectTransform", "Canvas", nullptr};
    Orvel::GameObject* object = Orvel::CreateGameObjectWithComponents(name, components);
    NativeCanvas(object)->SetRenderMode(mode);
    return object;
}
// An element with a canvas renderer under the parent, its rect centred on (x, y) of the parent's.
inline Orvel::GameObject* Drawable(const char* name, Orvel::GameObject* parent, float width = 100.0f,
                                   float height = 100.0f, float x = 0.0f, float y = 0.0f)
{
    const char* const components[] = {"RectTransform", "CanvasRenderer", nullptr};
    Orvel::GameObject* element = Orvel::CreateGameObjectWithComponents(name, components);
    if (parent != nullptr)
        element->GetTransform()->SetParent(parent->GetTransform(), 0);
    ElementRect(element)->set_sizeDelta(OrvelEngine::Vector2(width, height));
    ElementRect(element)->set_anchoredPosition(OrvelEngine::Vector2(x, y));
    return element;
}
inline managed::Ref<OrvelEngine::Canvas> ScriptCanvas(Orvel::GameObject* object)
{
    return managed::Ref<OrvelEngine::Canvas>(reinterpret_cast<OrvelEngine::Canvas*>(ScriptingWrapperFor(NativeCanvas(object))));
}
// The rebuilds of one frame, then the canvas's batches (the renderers' depths).
inline void DrawFrame(Orvel::GameObject* canvas)
{
    OrvelEngine::Canvas::SendWillRenderCanvases();
    ::Canvas::UpdateBatches(*NativeCanvas(canvas));
}
// What the native renderer holds: x, y per vertex.
inline std::vector<float> Positions(Orvel::GameObject* element)
{
    std::vector<float> xy;
    const ::CanvasRenderer* renderer = NativeRenderer(element);
    for (int32_t i = 0; i < renderer->GetVertexCount(); ++i)
    {
        xy.push_back(renderer->GetVertices()[i].position.x);
        xy.push_back(renderer->GetVertices()[i].position.y);
    }
    return xy;
}
inline int32_t VertexCount(Orvel::GameObject* element)
{
    return NativeRenderer(element)->GetVertexCount();
}

// A material on a small shader with the UI shaders' stencil and colour-mask properties; the caller deletes the
// shader (made) before the device goes.
inline managed::Ref<OrvelEngine::Material> UiShaderMaterial(Shader** made)
{
    auto* shader = static_cast<Shader*>(::Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    shader->SetScriptAndReparse("Shader \"Test/UI Stencil\" { Properties { _StencilComp (\"Comparison\", Float) = 8 "
                                "_Stencil (\"Id\", Float) = 0 _ColorMask (\"Colour Mask\", Float) = 15 } "
                                "SubShader { Pass { ColorMask [_ColorMask] } } }");
    *made = shader;
    Orvel::Material* material = Orvel::Material::CreateMaterial(shader, 13);
    return managed::Ref<OrvelEngine::Material>(reinterpret_cast<OrvelEngine::Material*>(ScriptingWrapperFor(material)));
}

class UiGraphicTest : public UiLayoutTest
{
protected:
    void SetUp() override
    {
        // Shaders parse for a device: the recording one stands in where no device was made.
        if (!IsGfxDeviceCreated())
        {
            SetGfxDevice(&device);
            madeDevice = true;
        }
        UiLayoutTest::SetUp();
        GetRenderManager().SetWindowRect(Rectf(0, 0, kGraphicScreenWidth, kGraphicScreenHeight));
    }
    void TearDown() override
    {
        UiLayoutTest::TearDown();
        if (madeDevice)
            SetGfxDevice(nullptr);
    }
    RecordingGfxDevice device;
    bool madeDevice = false;
};
} // namespace uitest
