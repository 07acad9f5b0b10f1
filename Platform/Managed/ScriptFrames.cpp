// The per-thread stack of script frames and its text form.
#include "Platform/Managed/ScriptFrames.h"

#include "Platform/Managed/ClassRecord.h"

#include <string_view>

#ifndef ORVEL_PROJECT_ROOT
#define ORVEL_PROJECT_ROOT ""
#endif

namespace managed
{
namespace
{
thread_local std::vector<ScriptFrame> t_Frames;
}

void PushScriptFrame(const ClassRecord* klass, const char* methodName, const MethodRecord* method, const char* file,
                     int32_t line)
{
    t_Frames.push_back(ScriptFrame{klass, methodName, method, file, line});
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

void PopScriptFrame()
{
    if (!t_Frames.empty())
        t_Frames.pop_back();
}

size_t ScriptFrameDepth()
{
    return t_Frames.size();
}

void TakeScriptFrames(size_t depth, std::vector<ScriptFrame>& into)
{
    if (depth >= t_Frames.size())
        return;
    into.insert(into.end(), t_Frames.begin() + static_cast<std::ptrdiff_t>(depth), t_Frames.end());
    t_Frames.resize(depth);
}

void RestoreScriptFrames(std::vector<ScriptFrame>& from)
{
    t_Frames.insert(t_Frames.end(), from.begin(), from.end());
    from.clear();
}

std::vector<ScriptFrame> CaptureScriptFrames()
{
    return std::vector<ScriptFrame>(t_Frames.rbegin(), t_Frames.rend());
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
