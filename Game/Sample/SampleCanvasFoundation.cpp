#include "Game/Sample/SampleCanvasFoundation.h"

#include <cstdio>
#include <string>

#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/CanvasRenderer.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "ScriptAPI/UI/UiPhysicsRaycaster.h"
#include "ScriptAPI/UI/UiPointerEventData.h"

using namespace OrvelEngine;
using managed::Ref;
using OrvelEngine::UI::UiCanvasUpdatePhase;

namespace
{
void FoundationLog(const std::string& text)
{
    Ref<System::String> line = System::String::New(("SampleCanvasFoundation: " + text).c_str());
    Debug::Log(line.Get());
}

Ref<GameObject> FoundationFind(const char* objectName)
{
    Ref<System::String> name = System::String::New(objectName);
    return GameObject::Find(name.Get());
}
} // namespace

ORVEL_DEFINE_CLASS(SampleCanvasFoundationElement, System::Object, "Assembly-CSharp.dll", "", "SampleCanvasFoundationElement")
{
    c.Implements(OrvelEngine::UI::IUiCanvasElement::Class());
}

void SampleCanvasFoundationElement::Rebuild(UiCanvasUpdatePhase executing)
{
    char text[120];
    std::snprintf(text, sizeof text, "element rebuilt in %s at frame %d", OrvelEngine::UI::UiCanvasUpdatePhaseName(executing),
                  Time::get_frameCount());
    FoundationLog(text);
}

managed::Ref<Transform> SampleCanvasFoundationElement::get_transform()
{
    return m_Transform;
}

bool SampleCanvasFoundationElement::IsDestroyed()
{
    return false;
}

ORVEL_DEFINE_CLASS(SampleCanvasFoundation, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleCanvasFoundation") {}

void SampleCanvasFoundation::QueueElement()
{
    Ref<SampleCanvasFoundationElement> element = managed::New<SampleCanvasFoundationElement>();
    Ref<GameObject> panel = FoundationFind("Panel");
    element->m_Transform = panel != nullptr ? panel->get_transform() : get_transform();
    auto* asElement = reinterpret_cast<OrvelEngine::UI::IUiCanvasElement*>(element.Get());
    OrvelEngine::UI::UiCanvasUpdateRegistry::QueueLayoutRebuild(asElement);
    OrvelEngine::UI::UiCanvasUpdateRegistry::QueueGraphicRebuild(asElement);
    FoundationLog("element queued for layout and graphic rebuild");
}

void SampleCanvasFoundation::AskRaycaster()
{
    Ref<GameObject> eye = FoundationFind("Canvas Camera");
    Ref<OrvelEngine::UI::UiPhysicsRaycaster> raycaster =
        eye != nullptr ? eye->GetComponent<OrvelEngine::UI::UiPhysicsRaycaster>() : nullptr;
    if (raycaster == nullptr)
    {
        FoundationLog("the camera has no physics raycaster");
        return;
    }
    const Vector2 points[2] = {Vector2(Screen::get_width() * 0.5f, Screen::get_height() * 0.5f), Vector2(40.0f, 40.0f)};
    const char* places[2] = {"over the cube", "over the background"};
    Ref<OrvelEngine::UI::UiPointerEventData> pointer = managed::New<OrvelEngine::UI::UiPointerEventData>(nullptr);
    Ref<OrvelEngine::UI::UiRaycasterBase::ResultList> hits = managed::New<OrvelEngine::UI::UiRaycasterBase::ResultList>();
    for (int i = 0; i < 2; ++i)
    {
        hits->Clear();
        pointer->set_position(points[i]);
        raycaster->Raycast(pointer.Get(), hits.Get());
        char text[200];
        if (hits->get_Count() == 0)
            std::snprintf(text, sizeof text, "raycast %s at (%.0f, %.0f): no hit", places[i], double(points[i].x),
                          double(points[i].y));
        else
        {
            const OrvelEngine::UI::UiRaycastResult first = hits->get_Item(0);
            Ref<System::String> name = first.get_hitObject()->get_name();
            std::snprintf(text, sizeof text, "raycast %s at (%.0f, %.0f): %d hit, first %s index %.0f distance %.2f",
                          places[i], double(points[i].x), double(points[i].y), hits->get_Count(),
                          name->ToUtf8().c_str(), double(first.index), double(first.distance));
        }
        FoundationLog(text);
    }
}

void SampleCanvasFoundation::OnFadeColour(Color colour)
{
    Ref<GameObject> panel = FoundationFind("Panel");
    Ref<CanvasRenderer> renderer = panel != nullptr ? panel->GetComponent<CanvasRenderer>() : nullptr;
    if (renderer != nullptr)
        renderer->SetColor(colour);
    if (!m_FadeDone && colour.r == 0.0f && colour.b == 1.0f)
    {
        m_FadeDone = true;
        char text[120];
        std::snprintf(text, sizeof text, "fade reached blue at frame %d", Time::get_frameCount());
        FoundationLog(text);
    }
}

void SampleCanvasFoundation::StartFade()
{
    m_Runner = managed::New<FadeRunner>();
    m_Runner->Init(this);
    OrvelEngine::UI::UiColorTween fade{};
    fade.set_startColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    fade.set_targetColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
    fade.set_duration(0.5f);
    fade.set_ignoreTimeScale(true);
    Ref<Events::EngineAction<Color>> listener =
        Events::EngineAction<Color>::Create<&SampleCanvasFoundation::OnFadeColour>(this);
    fade.AddListener(listener.Get());
    char text[120];
    std::snprintf(text, sizeof text, "fade from red to blue started at frame %d", Time::get_frameCount());
    FoundationLog(text);
    m_Runner->StartTween(fade);
}

void SampleCanvasFoundation::Update()
{
    Ref<SampleCanvasFoundation> keep(this);
    const int32_t frame = Time::get_frameCount();
    if (frame == m_ElementFrame)
    {
        QueueElement();
        AskRaycaster();
    }
    if (frame == m_FadeFrame)
        StartFade();
}
