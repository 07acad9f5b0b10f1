#include "ScriptAPI/CanvasRenderer.h"

#include <cstdio>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Texture.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(CanvasRenderer, Component, "OrvelEngine.dll", "OrvelEngine", "CanvasRenderer")
{
    c.Sealed();
}

void CanvasRenderer::SetColor(Color color)
{
    ORVEL_ICALL(void (*)(CanvasRenderer*, Color*),
                "OrvelEngine.CanvasRenderer::INTERNAL_CALL_SetColor(OrvelEngine.CanvasRenderer,OrvelEngine.Color&)")(
        this, &color);
}

Color CanvasRenderer::GetColor()
{
    return ORVEL_ICALL(Color (*)(CanvasRenderer*), "OrvelEngine.CanvasRenderer::GetColor()")(this);
}

void CanvasRenderer::set_isMask(bool value)
{
    ORVEL_ICALL(void (*)(CanvasRenderer*, bool), "OrvelEngine.CanvasRenderer::set_isMask(System.Boolean)")(this, value);
}

void CanvasRenderer::SetMaterial(Material* material, Texture* texture)
{
    ORVEL_ICALL(void (*)(CanvasRenderer*, Material*, Texture*),
                "OrvelEngine.CanvasRenderer::SetMaterial(OrvelEngine.Material,OrvelEngine.Texture)")(this, material,
                                                                                                   texture);
}

void CanvasRenderer::WarnVertexLimit()
{
    char text[160];
    std::snprintf(text, sizeof text, "A canvas renderer takes at most %d vertices; the geometry given is dropped.",
                  kMaxVertices);
    Ref<System::String> message = System::String::New(text);
    Debug::LogWarning(message.Get(), this);
}

void CanvasRenderer::SetVertices(System::Collections::Generic::List<UIVertex>* vertices)
{
    Ref<CanvasRenderer> keep(this);
    Ref<System::Collections::Generic::List<UIVertex>> list(managed::NullCheck(vertices));
    if (list->get_Count() > kMaxVertices)
    {
        WarnVertexLimit();
        list->Clear();
    }
    ORVEL_ICALL(void (*)(CanvasRenderer*, System::Object*),
                "OrvelEngine.CanvasRenderer::SetVerticesInternal(System.Object)")(this, list.Get());
}

void CanvasRenderer::SetVertices(managed::Array<UIVertex>* vertices, int32_t size)
{
    Ref<CanvasRenderer> keep(this);
    if (size > kMaxVertices)
    {
        WarnVertexLimit();
        size = 0;
    }
    ORVEL_ICALL(void (*)(CanvasRenderer*, managed::Array<UIVertex>*, int32_t),
                "OrvelEngine.CanvasRenderer::SetVerticesInternalArray(OrvelEngine.UIVertex[],System.Int32)")(
        this, vertices, size);
}

void CanvasRenderer::Clear()
{
    ORVEL_ICALL(void (*)(CanvasRenderer*), "OrvelEngine.CanvasRenderer::Clear()")(this);
}

int32_t CanvasRenderer::get_absoluteDepth()
{
    return ORVEL_ICALL(int32_t (*)(CanvasRenderer*), "OrvelEngine.CanvasRenderer::get_absoluteDepth()")(this);
}
} // namespace OrvelEngine
