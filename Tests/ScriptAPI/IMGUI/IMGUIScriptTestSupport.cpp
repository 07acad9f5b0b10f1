#include "Tests/ScriptAPI/IMGUI/IMGUIScriptTestSupport.h"

#include "Platform/Managed/Collector.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Text/CachedTextGenerator.h"

ORVEL_DEFINE_CLASS(IMGUIPassScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "IMGUIPassScript") {}

std::function<void()>& IMGUIPassScript::Body()
{
    static std::function<void()> body;
    return body;
}

void IMGUIPassScript::OnGUI()
{
    if (Body())
        Body()();
}

namespace imguitest
{
void IMGUIScriptTest::SetUp()
{
    ScriptComponentTest::SetUp();
    GetInputEventQueue().Clear();
    GUIManager::Initialize();
    IMGUIPassScript::Body() = nullptr;
    AddScript(IMGUIPassScript::Class(), "Pass");
}

void IMGUIScriptTest::TearDown()
{
    IMGUIPassScript::Body() = nullptr;
    ScriptComponentTest::TearDown();
    GUIManager::Cleanup();
    ClearCachedTextGenerators();  // what measured and drew text left
    managed::CollectGarbage();
    managed::RunPendingFinalizers();
}

void IMGUIScriptTest::Send(int type, float x, float y)
{
    InputEvent event;
    event.type = type;
    event.mousePosition = Vector2f(x, y);
    GetInputEventQueue().Push(event);
    GetGUIManager()->ProcessInputEvents();
    GetInputEventQueue().Clear();  // what the frame does with the events nobody used
}

void IMGUIScriptTest::Press(float x, float y) { Send(kInputEventPointerDown, x, y); }
void IMGUIScriptTest::Drag(float x, float y) { Send(kInputEventPointerDrag, x, y); }
void IMGUIScriptTest::Release(float x, float y) { Send(kInputEventPointerUp, x, y); }
void IMGUIScriptTest::Repaint() { GetGUIManager()->Repaint(); }

managed::Ref<OrvelEngine::GUISkin> IMGUIScriptTest::NewSkin()
{
    return OrvelEngine::ScriptableObject::CreateInstance<OrvelEngine::GUISkin>();
}
} // namespace imguitest
