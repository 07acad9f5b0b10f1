#include "Toolkits/UI/PexaDebugLog.h"

#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/UICamera.h"

using managed::Ref;
using OrvelEngine::Application;
using OrvelEngine::Color;
using OrvelEngine::Vector3;
using System::String;

ORVEL_DEFINE_CLASS(PexaDebugLog, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaDebugLog") {}

bool PexaDebugLog::get_showHoverPath()
{
    return hoverPathShown;
}

void PexaDebugLog::set_showHoverPath(bool value)
{
    if (!Application::get_isPlaying())
        return;
    hoverPathShown = value;
    if (value)
        EnsureInstance();
}

void PexaDebugLog::EnsureInstance()
{
    if (OrvelEngine::Object::op_Implicit(instance.Get()))
        return;
    Ref<OrvelEngine::GameObject> go = managed::New<OrvelEngine::GameObject>(String::New(kObjectName));
    instance = go->AddComponent<PexaDebugLog>();
    OrvelEngine::Object::DontDestroyOnLoad(go.Get());
}

Ref<PexaDebugLog::Lines> PexaDebugLog::get_heldLines()
{
    if (lines == nullptr)
        lines = managed::New<Lines>();
    return lines;
}

void PexaDebugLog::LogText(String* text)
{
    if (!Application::get_isPlaying())
    {
        OrvelEngine::Debug::Log(text);
        return;
    }
    Ref<Lines> held = get_heldLines();
    if (held->get_Count() >= kMostLines)
        held->RemoveAt(0);
    held->Add(text);
    EnsureInstance();
}

void PexaDebugLog::Log(managed::Array<System::Object>* values)
{
    std::string text;
    const int32_t count = values == nullptr ? 0 : values->get_Length();
    for (int32_t i = 0; i < count; ++i)
    {
        if (i > 0)
            text += kSeparator;
        Ref<System::Object> value = (*values)[i];
        if (value != nullptr)
            text += value->ToString()->ToUtf8();
    }
    Ref<String> line = String::New(text);
    LogText(line.Get());
}

void PexaDebugLog::DrawBoundsLines(OrvelEngine::Bounds b)
{
    const Vector3 c = b.get_center();
    const Vector3 e = b.get_extents();
    const Vector3 lo(c.x - e.x, c.y - e.y, c.z);
    const Vector3 hi(c.x + e.x, c.y + e.y, c.z);
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);
    OrvelEngine::Debug::DrawLine(Vector3(lo.x, lo.y, c.z), Vector3(hi.x, lo.y, c.z), red);
    OrvelEngine::Debug::DrawLine(Vector3(lo.x, lo.y, c.z), Vector3(lo.x, hi.y, c.z), red);
    OrvelEngine::Debug::DrawLine(Vector3(hi.x, lo.y, c.z), Vector3(hi.x, hi.y, c.z), red);
    OrvelEngine::Debug::DrawLine(Vector3(lo.x, hi.y, c.z), Vector3(hi.x, hi.y, c.z), red);
}

void PexaDebugLog::OnGUI()
{
    Ref<Lines> held = get_heldLines();
    if (held->get_Count() > 0)
    {
        for (Ref<String> line : *held)
            OrvelEngine::GUILayout::Label(line.Get(), nullptr);
        return;
    }
    Ref<OrvelEngine::GameObject> hovered = UICamera::hitObject;
    if (!hoverPathShown || !OrvelEngine::Object::op_Implicit(hovered.Get()) || !Application::get_isPlaying())
        return;
    Ref<String> path = PexaTools::HierarchyPath(hovered.Get());
    Ref<String> cleaned = path->Replace(String::New(kRemovedFromPath).Borrow(), String::Empty());
    Ref<String> label = String::Concat(String::New(kHoverPrefix).Borrow(), cleaned.Get());
    OrvelEngine::GUILayout::Label(label.Get(), nullptr);
}
