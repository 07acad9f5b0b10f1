// The per-thread stack of script frames and its text form.
#include "Platform/Managed/ScriptFrames.h"

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Ref.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#ifndef ORVEL_PROJECT_ROOT
#define ORVEL_PROJECT_ROOT ""
#endif

namespace managed
{
constinit thread_local ScriptFrameStack t_ScriptFrames;

namespace
{
// Frees the thread's block when the thread ends; made on the first growth.
struct ScriptFrameOwner
{
    ~ScriptFrameOwner()
    {
        delete[] t_ScriptFrames.base;
        t_ScriptFrames = ScriptFrameStack{};
    }
};

void ReserveScriptFrames(size_t count)
{
    ScriptFrameStack& stack = t_ScriptFrames;
    const size_t capacity = static_cast<size_t>(stack.end - stack.base);
    if (count <= capacity)
        return;
    static thread_local ScriptFrameOwner owner;
    (void)owner;
    const size_t size = static_cast<size_t>(stack.top - stack.base);
    size_t grown = capacity < 32 ? 32 : capacity * 2;
    while (grown < count)
        grown *= 2;
    auto* block = new ScriptFrame[grown];
    std::copy(stack.base, stack.top, block);
    delete[] stack.base;
    stack.base = block;
    stack.top = block + size;
    stack.end = block + grown;
}
} // namespace

void GrowScriptFrames()
{
    ReserveScriptFrames(static_cast<size_t>(t_ScriptFrames.end - t_ScriptFrames.base) + 1);
}

const char* ProjectRelativeSourcePath(const char* file)
{
    // Sources are compiled under the project root either by its full path or by a path relative to the
    // build folder; this file's own name shows the relative form.
    static const std::string_view relativeRoot = [] {
        std::string_view self(__FILE__);
        constexpr std::string_view tail = "Platform/Managed/ScriptFrames.cpp";
        return self.ends_with(tail) ? self.substr(0, self.size() - tail.size()) : std::string_view();
    }();
    if (file == nullptr)
        return nullptr;
    const std::string_view path(file);
    for (std::string_view root : {std::string_view(ORVEL_PROJECT_ROOT), relativeRoot})
        if (!root.empty() && path.starts_with(root))
            return file + root.size();
    return file;
}

size_t ScriptFrameDepth()
{
    return static_cast<size_t>(t_ScriptFrames.top - t_ScriptFrames.base);
}

void TakeScriptFrames(size_t depth, std::vector<ScriptFrame>& into)
{
    ScriptFrameStack& stack = t_ScriptFrames;
    if (depth >= ScriptFrameDepth())
        return;
    into.insert(into.end(), stack.base + depth, stack.top);
    stack.top = stack.base + depth;
}

void RestoreScriptFrames(std::vector<ScriptFrame>& from)
{
    ReserveScriptFrames(ScriptFrameDepth() + from.size());
    ScriptFrameStack& stack = t_ScriptFrames;
    stack.top = std::copy(from.begin(), from.end(), stack.top);
    from.clear();
}

bool HandOverToHeldFrame(System::Object* target)
{
    const ScriptFrameStack& stack = t_ScriptFrames;
    for (ScriptFrame* frame = stack.top; frame != stack.base;)
    {
        --frame;
        if (frame->held == target && target != nullptr && !frame->handedOver)
        {
            RetainObject(target);
            frame->handedOver = true;
            return true;
        }
    }
    return false;
}

std::vector<ScriptFrame> CaptureScriptFrames()
{
    const ScriptFrameStack& stack = t_ScriptFrames;
    return std::vector<ScriptFrame>(std::reverse_iterator<ScriptFrame*>(stack.top),
                                    std::reverse_iterator<ScriptFrame*>(stack.base));
}

std::string FormatScriptFrames(const std::vector<ScriptFrame>& frames)
{
    std::string text;
    for (const ScriptFrame& frame : frames)
    {
        text += "  at ";
        if (frame.klass)
            text += frame.klass->fullName + ".";
        text += frame.methodName ? frame.methodName : (frame.method ? frame.method->name.c_str() : "");
        text += " (";
        if (frame.method)
        {
            for (size_t i = 0; i < frame.method->parameters.size(); ++i)
            {
                if (i > 0)
                    text += ",";
                text += GetTypeName(frame.method->parameters[i]);
            }
        }
        text += ")\n";
    }
    return text;
}
} // namespace managed
