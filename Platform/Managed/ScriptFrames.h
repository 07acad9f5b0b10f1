#pragma once
// The per-thread stack of script frames. Every invocation through the runtime pushes its
// method; script code may push finer frames with ORVEL_SCRIPT_FRAME. An exception captures the
// stack as its stack-trace text when it is raised.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace System
{
class Object;
}

namespace managed
{
struct ClassRecord;
struct MethodRecord;

struct ScriptFrame
{
    const ClassRecord* klass;
    const char* methodName;      // static text
    const MethodRecord* method;  // may be null for frames pushed by script code
    const char* file = nullptr;  // frames pushed by script code: the source file, from the project root
    int32_t line = 0;
    // A message's frame whose caller holds the target without a count of its own: set when a release of the
    // target during the call passed its count to the frame (the caller drops it when the call is over).
    bool handedOver = false;
    System::Object* held = nullptr;
};

// The calling thread's frames as a plain block, so that a push and a pop are a few instructions on
// every script call. Trivially destructible: the block is freed when the thread ends.
struct ScriptFrameStack
{
    ScriptFrame* base = nullptr;
    ScriptFrame* top = nullptr;
    ScriptFrame* end = nullptr;
};
extern constinit thread_local ScriptFrameStack t_ScriptFrames;
void GrowScriptFrames();

inline void PushScriptFrame(const ClassRecord* klass, const char* methodName, const MethodRecord* method,
                            const char* file = nullptr, int32_t line = 0, System::Object* held = nullptr)
{
    ScriptFrameStack& stack = t_ScriptFrames;
    if (stack.top == stack.end)
        GrowScriptFrames();
    *stack.top++ = ScriptFrame{klass, methodName, method, file, line, false, held};
}
inline void PopScriptFrame()
{
    ScriptFrameStack& stack = t_ScriptFrames;
    if (stack.top != stack.base)
        --stack.top;
}
// The object is about to lose the count its holder kept for a running message on it: the innermost such
// frame takes that count over instead (true), so the object lives until the message returns.
bool HandOverToHeldFrame(System::Object* target);
// The calling thread's frames, innermost first.
std::vector<ScriptFrame> CaptureScriptFrames();
size_t ScriptFrameDepth();
// Moves the frames above a depth (outermost first) to the end of a list, and back: a suspended
// coroutine keeps its body's frames off the thread's stack until its next step.
void TakeScriptFrames(size_t depth, std::vector<ScriptFrame>& into);
void RestoreScriptFrames(std::vector<ScriptFrame>& from);
// One line per frame, innermost first: "  at Namespace.Class.Method (System.Int32,System.String)".
std::string FormatScriptFrames(const std::vector<ScriptFrame>& frames);

// A compiled source path from the project root ("Game/Sample/SampleLogger.cpp"); a path outside the
// project is kept as it is.
const char* ProjectRelativeSourcePath(const char* file);

// A place in the source, as __FILE__ and __LINE__ give it where the frame is written.
struct SourcePlace
{
    const char* file;
    int32_t line;
};

class ScriptFrameScope
{
public:
    ScriptFrameScope(const ClassRecord* klass, const char* methodName, const MethodRecord* method = nullptr)
    {
        PushScriptFrame(klass, methodName, method);
    }
    // A frame of script code at its place in the source.
    ScriptFrameScope(const ClassRecord* klass, const char* methodName, SourcePlace where)
    {
        PushScriptFrame(klass, methodName, nullptr, ProjectRelativeSourcePath(where.file), where.line);
    }
    ~ScriptFrameScope() { PopScriptFrame(); }
    ScriptFrameScope(const ScriptFrameScope&) = delete;
    ScriptFrameScope& operator=(const ScriptFrameScope&) = delete;
};

// A method's frame; with `handedOver`, one on a target its caller holds without a count (see
// HandOverToHeldFrame): on the way out, a count handed over during the call goes there, for the caller to
// drop after the call. Without it, a plain frame.
class HeldFrameScope
{
public:
    [[gnu::always_inline]] HeldFrameScope(const ClassRecord* klass, const char* methodName,
                                          const MethodRecord* method, System::Object* target,
                                          System::Object** handedOver)
        : m_HandedOver(handedOver)
    {
        ScriptFrameStack& stack = t_ScriptFrames;
        if (stack.top == stack.end)
            GrowScriptFrames();
        // Known when inlined: an engine message's frame (noted) in three stores; a plain call's field by field,
        // which measured cheaper for its constant fields.
        if (handedOver != nullptr)
            WriteFrame(stack.top++, klass, methodName, method, target);
        else
            *stack.top++ = ScriptFrame{klass, methodName, method, nullptr, 0, false, nullptr};
    }
    // The frame copied from a head its caller keeps for a row of calls of one method (klass, methodName and
    // method set, the rest empty), noting the target: fewer instructions than building it at each call.
    [[gnu::always_inline]] HeldFrameScope(const ScriptFrame& head, System::Object* target, System::Object** handedOver)
        : m_HandedOver(handedOver)
    {
        ScriptFrameStack& stack = t_ScriptFrames;
        if (stack.top == stack.end)
            GrowScriptFrames();
        ScriptFrame* frame = stack.top++;
        *frame = head;
        frame->held = target;
    }
    [[gnu::always_inline]] ~HeldFrameScope()
    {
        ScriptFrameStack& stack = t_ScriptFrames;
        if (stack.top == stack.base)
            return;
        --stack.top;
        if (m_HandedOver != nullptr && stack.top->handedOver)
            *m_HandedOver = stack.top->held;
    }
    HeldFrameScope(const HeldFrameScope&) = delete;
    HeldFrameScope& operator=(const HeldFrameScope&) = delete;

private:
    // The frame in three 16-byte stores rather than one per field: the update passes make one message call
    // after another, and there the count of stores shows. The pairs follow the frame's layout (checked below); padding is written as zero.
    [[gnu::always_inline]] static void WriteFrame(ScriptFrame* frame, const ClassRecord* klass, const char* methodName,
                                                  const MethodRecord* method, System::Object* held)
    {
        if constexpr (sizeof(void*) == 8)
        {
            using Pair = uint64_t __attribute__((vector_size(16)));
            const Pair names = {reinterpret_cast<uintptr_t>(klass), reinterpret_cast<uintptr_t>(methodName)};
            const Pair methodAndNoFile = {reinterpret_cast<uintptr_t>(method), 0};
            const Pair noLineAndHeld = {0, reinterpret_cast<uintptr_t>(held)};
            char* bytes = reinterpret_cast<char*>(frame);
            __builtin_memcpy(bytes, &names, sizeof(Pair));
            __builtin_memcpy(bytes + 16, &methodAndNoFile, sizeof(Pair));
            __builtin_memcpy(bytes + 32, &noLineAndHeld, sizeof(Pair));
        }
        else
        {
            *frame = ScriptFrame{klass, methodName, method, nullptr, 0, false, held};
        }
    }

    System::Object** m_HandedOver;
};
// One frame kept on the thread's stack for a row of calls of one caller (an update pass's run), its target
// noted for each call: pushed before the first call, popped before anything else runs on the thread (a
// log line, a release, another caller's call) and at the row's end.
class RowFrame
{
public:
    RowFrame() = default;
    ~RowFrame() { Pop(); }
    RowFrame(const RowFrame&) = delete;
    RowFrame& operator=(const RowFrame&) = delete;

    // The frame for the next call: pushed from `head` when not on the stack, noting the target.
    [[gnu::always_inline]] void Prepare(const ScriptFrame& head, System::Object* target)
    {
        if (m_Frame == nullptr) [[unlikely]]
        {
            ScriptFrameStack& stack = t_ScriptFrames;
            if (stack.top == stack.end)
                GrowScriptFrames();
            m_Frame = stack.top++;
            *m_Frame = head;
        }
        m_Frame->held = target;
    }
    // After a call: the row's frame is where Prepare left it, on top. When it is not (the call left frames
    // behind, or a deeper call moved the block), the call is closed as a method's frame closes, the top
    // frame popped, and the row's frame counts as gone. A count handed over to the closed call's frame
    // comes back in `handedOver` (the row's frame is popped then, as the caller drops it).
    [[gnu::always_inline]] void Settle(System::Object** handedOver)
    {
        ScriptFrameStack& stack = t_ScriptFrames;
        if (stack.top != m_Frame + 1) [[unlikely]]
        {
            m_Frame = nullptr;
            if (stack.top == stack.base)
                return;
            --stack.top;
            if (stack.top->handedOver)
                *handedOver = stack.top->held;
            return;
        }
        if (m_Frame->handedOver) [[unlikely]]
        {
            *handedOver = m_Frame->held;
            Pop();
        }
    }
    void Pop()
    {
        if (m_Frame == nullptr)
            return;
        m_Frame = nullptr;
        ScriptFrameStack& stack = t_ScriptFrames;
        if (stack.top != stack.base)
            --stack.top;
    }

private:
    ScriptFrame* m_Frame = nullptr;  // on the stack, just below its top between calls
};
static_assert(sizeof(void*) != 8 || (offsetof(ScriptFrame, methodName) == 8 && offsetof(ScriptFrame, method) == 16 &&
                                     offsetof(ScriptFrame, file) == 24 && offsetof(ScriptFrame, line) == 32 &&
                                     offsetof(ScriptFrame, handedOver) == 36 && offsetof(ScriptFrame, held) == 40 &&
                                     sizeof(ScriptFrame) == 48));
} // namespace managed

// Inside a member function of a managed class: names this method in the frame stack.
#define ORVEL_SCRIPT_FRAME(methodName)                                                                  \
    ::managed::ScriptFrameScope ORVEL_PP_CAT(orvelFrame, __LINE__)(OrvelSelf::Class(), methodName,       \
                                                                   ::managed::SourcePlace{__FILE__, __LINE__})
