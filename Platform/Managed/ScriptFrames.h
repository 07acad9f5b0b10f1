#pragma once
// The per-thread stack of script frames. Every invocation through the runtime pushes its
// method; script code may push finer frames with ORVEL_SCRIPT_FRAME. An exception captures the
// stack as its stack-trace text when it is raised.
#include <cstdint>
#include <string>
#include <vector>

namespace managed
{
struct ClassRecord;
struct MethodRecord;

struct ScriptFrame
{
    const ClassRecord* klass;
    const char* methodName;      // static text
    const MethodRecord* method;  // may be null for frames pushed by script code
};

void PushScriptFrame(const ClassRecord* klass, const char* methodName, const MethodRecord* method);
void PopScriptFrame();
// The calling thread's frames, innermost first.
std::vector<ScriptFrame> CaptureScriptFrames();
size_t ScriptFrameDepth();
// Moves the frames above a depth (outermost first) to the end of a list, and back: a suspended
// coroutine keeps its body's frames off the thread's stack until its next step.
void TakeScriptFrames(size_t depth, std::vector<ScriptFrame>& into);
void RestoreScriptFrames(std::vector<ScriptFrame>& from);
// One line per frame, innermost first: "  at Namespace.Class.Method (System.Int32,System.String)".
std::string FormatScriptFrames(const std::vector<ScriptFrame>& frames);

class ScriptFrameScope
{
public:
    ScriptFrameScope(const ClassRecord* klass, const char* methodName, const MethodRecord* method = nullptr)
    {
        PushScriptFrame(klass, methodName, method);
    }
    ~ScriptFrameScope() { PopScriptFrame(); }
    ScriptFrameScope(const ScriptFrameScope&) = delete;
    ScriptFrameScope& operator=(const ScriptFrameScope&) = delete;
};
} // namespace managed

// Inside a member function of a managed class: names this method in the frame stack.
#define ORVEL_SCRIPT_FRAME(methodName) \
    ::managed::ScriptFrameScope ORVEL_PP_CAT(orvelFrame, __LINE__)(OrvelSelf::Class(), methodName)
