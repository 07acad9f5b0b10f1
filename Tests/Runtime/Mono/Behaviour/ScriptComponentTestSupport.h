#pragma once
// Shared by the script component tests: the engine started as far as the scene goes, the managed
// runtime with the engine's script API and the test scripts, the script manager in its slot, a
// time manager and a delayed-call manager on a fake clock, frames run phase by phase, and the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"

namespace scripttest
{
// What the log received while a capture lives.
class ScriptLogCapture
{
public:
    ScriptLogCapture();
    ~ScriptLogCapture();
    ScriptLogCapture(const ScriptLogCapture&) = delete;
    ScriptLogCapture& operator=(const ScriptLogCapture&) = delete;
    std::vector<std::string> messages;
    std::vector<uint32_t> modes;
    size_t Count(const std::string& text) const;
};

class ScriptComponentTest : public testing::Test
{
public:
    void SetUp() override;
    void TearDown() override;

    // One frame: the clock moves, then early delayed calls, Update, the after-update calls,
    // LateUpdate, the after-late calls and the end-of-frame calls.
    void RunFrame(double seconds = 0.02);
    // A fixed step's script calls and its delayed calls.
    void RunFixedStep();

    // A game object (active or not) with a script component of the class, bound through the
    // scene's hooks as adding a component by class does; the behaviour joins when active.
    Orvel::MonoBehaviour* AddScript(ScriptingClassPtr klass, const char* name = "Scripted", bool active = true);
    Orvel::MonoBehaviour* AddScriptTo(Orvel::GameObject& gameObject, ScriptingClassPtr klass);
    static Orvel::GameObject* NewGameObject(const char* name, bool active);

    TimeManager* time = nullptr;
    DelayedCallManager* calls = nullptr;
    ScriptLogCapture log;
};

// Calls the test scripts made, in order ("Awake", "Update 2", ...), cleared by every SetUp.
std::vector<std::string>& ScriptCalls();
} // namespace scripttest
