#pragma once
// Real GUI passes for the immediate-mode GUI's script classes: a behaviour whose OnGUI runs the test's code, the
// GUI manager dispatching queued input events and repaints to it, and a skin made in the test.
#include <functional>

#include "Platform/Managed/Runtime.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Utilities/InputEvent.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

class IMGUIPassScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(IMGUIPassScript)
public:
    ORVEL_DECLARE_METHOD(OnGUI, void());
    static std::function<void()>& Body();
};

namespace imguitest
{
class IMGUIScriptTest : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // One GUI pass per event for the script (with the layout pass before an input event).
    void Press(float x, float y);
    void Drag(float x, float y);
    void Release(float x, float y);
    void Repaint();
    // A skin with named blank styles, made as script code makes one.
    static managed::Ref<OrvelEngine::GUISkin> NewSkin();

private:
    void Send(int type, float x, float y);
};
} // namespace imguitest
