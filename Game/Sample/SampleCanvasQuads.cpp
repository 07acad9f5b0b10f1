#include "Game/Sample/SampleCanvasQuads.h"

#include <cstdio>

#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/CanvasRenderer.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/UIVertex.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleCanvasQuads, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleCanvasQuads") {}

namespace
{
// The stencil comparison "equal" of the UI shaders.
constexpr int32_t kStencilEqual = 3;
} // namespace

void SampleCanvasQuads::Start()
{
    m_Started = true;
    GiveQuad();
}

void SampleCanvasQuads::OnRectTransformDimensionsChange()
{
    if (m_Started)
        GiveQuad();
}

void SampleCanvasQuads::GiveQuad()
{
    Ref<SampleCanvasQuads> keep(this);
    Ref<CanvasRenderer> renderer = GetComponent<CanvasRenderer>();
    Ref<RectTransform> rect = managed::As<RectTransform>(get_transform());
    if (renderer == nullptr || rect == nullptr)
        return;
    const Rect r = rect->get_rect();
    const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    Ref<managed::Array<UIVertex>> quad = managed::Array<UIVertex>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        UIVertex vertex = UIVertex::SimpleVertex;
        vertex.position = Vector3(corners[i].x, corners[i].y, 0.0f);
        vertex.uv0 = Vector2(i >= 2 ? 1.0f : 0.0f, (i == 1 || i == 2) ? 1.0f : 0.0f);
        (*quad)[i] = vertex;
    }
    Ref<Material> material = Canvas::GetDefaultCanvasMaterial();
    if (m_Role == kMasked)
    {
        if (m_MaskedMaterial == nullptr)
        {
            m_MaskedMaterial = managed::New<Material>(material.Get());
            m_MaskedMaterial->SetInt(System::String::New("_Stencil").Borrow(), 1);
            m_MaskedMaterial->SetInt(System::String::New("_StencilComp").Borrow(), kStencilEqual);
        }
        material = m_MaskedMaterial;
    }
    renderer->SetMaterial(material.Get(), nullptr);
    renderer->SetColor(m_Color);
    renderer->set_isMask(m_Role == kMask);
    renderer->SetVertices(quad.Get(), 4);
    Ref<GameObject> gameObject = get_gameObject();
    char text[200];
    std::snprintf(text, sizeof text, "SampleCanvasQuads: quad (%.1f, %.1f, %.1f, %.1f) given to %s%s", double(r.x),
                  double(r.y), double(r.width), double(r.height), gameObject->get_name()->ToUtf8().c_str(),
                  m_Role == kMask ? " as a mask" : m_Role == kMasked ? " through the mask" : "");
    Ref<System::String> line = System::String::New(text);
    Debug::Log(line.Get());
}
