#pragma once
// Helpers of the OpenGL ES layer tests: a context with an off-screen surface current for the test's scope,
// a captured log and pixel reads.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLFunctions.h"
#include "Platform/GL/GLLog.h"
#include "Platform/GL/GLSurface.h"
#include "Tests/Support/GLTestProgram.h"

namespace gltest
{
// Collects what the layer logs while it lives.
class CapturedLog
{
public:
    CapturedLog()
    {
        Messages().clear();
        SetGLLogFunction([](const char* message) { Messages().push_back(message); });
    }
    ~CapturedLog() { SetGLLogFunction(nullptr); }
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    bool Contains(const std::string& piece) const
    {
        for (const std::string& message : Messages())
            if (message.find(piece) != std::string::npos)
                return true;
        return false;
    }
};

// A context of the API with an off-screen surface, current on the calling thread until destroyed.
struct CurrentContext
{
    explicit CurrentContext(int api, int width = 32, int height = 32, GLOffscreenForm form = kGLOffscreenAny,
                            const std::string& hiddenExtensions = std::string())
    {
        GLContextSettings settings;
        settings.api = api;
        settings.fallBackToES2 = false;
        settings.hiddenExtensions = hiddenExtensions;
        context = GLContext::Create(settings, &error);
        if (context == nullptr)
            return;
        surface = GLSurface::CreateOffscreen(*context, width, height, form);
        if (surface == nullptr || !context->MakeCurrent(surface.get()))
        {
            error = "no current off-screen surface";
            context.reset();
        }
    }
    ~CurrentContext()
    {
        surface.reset();
        context.reset();
    }
    bool IsValid() const { return context != nullptr; }

    std::unique_ptr<GLContext> context;
    std::unique_ptr<GLSurface> surface;
    std::string error;
};

using Pixel = std::array<uint8_t, 4>;

inline void ClearTo(float r, float g, float b, float a)
{
    const GLFunctions& gl = GetGL();
    gl.glClearColor(r, g, b, a);
    gl.glClear(GL_COLOR_BUFFER_BIT);
}

// One pixel of the current surface, counted from the bottom-left corner.
inline Pixel ReadPixel(int x, int y)
{
    Pixel pixel{};
    EXPECT_TRUE(ReadCurrentSurfacePixels(x, y, 1, 1, pixel.data(), pixel.size(), kGLRowsBottomUp));
    return pixel;
}

} // namespace gltest
