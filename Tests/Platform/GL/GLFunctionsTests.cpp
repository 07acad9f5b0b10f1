// The entry-point table: which slots a context fills, extensions gated by the extension string, lookup
// by name, call counting and calls without a context.
#include <gtest/gtest.h>

#include <cstring>

#include "Tests/Platform/GL/GLTestSupport.h"

using namespace gltest;

namespace
{
// Switches call counting on for a scope, from zero.
struct CountingScope
{
    CountingScope()
    {
        ResetGLCallCounts();
        SetGLCallCounting(true);
    }
    ~CountingScope()
    {
        SetGLCallCounting(false);
        ResetGLCallCounts();
    }
};

bool ExtensionStringLists(const char* name)
{
    const char* list = reinterpret_cast<const char*>(GetGL().glGetString(GL_EXTENSIONS));
    if (list == nullptr)
        return false;
    std::string padded = std::string(" ") + list + " ";
    return padded.find(std::string(" ") + name + " ") != std::string::npos;
}
} // namespace

TEST(GLFunctionsTests, OpenGLES30FunctionsOnlyOnOpenGLES30Contexts)
{
    const char* const es30Names[] = {"glBlitFramebuffer", "glGenQueries", "glMapBufferRange", "glInvalidateFramebuffer",
                                     "glBindBufferBase", "glGetIntegeri_v"};
    for (int api : {kGLContextES2, kGLContextES3})
    {
        SCOPED_TRACE(api);
        CurrentContext current(api, 4, 4);
        ASSERT_TRUE(current.IsValid()) << current.error;
        const GLFunctions& gl = GetGL();
        EXPECT_NE(nullptr, gl.glClear);
        EXPECT_NE(nullptr, gl.glCreateShader);
        EXPECT_NE(nullptr, LookupGLEntryPoint("glDrawElements"));
        EXPECT_EQ(api == kGLContextES3, gl.glBlitFramebuffer != nullptr);
        for (const char* name : es30Names)
            EXPECT_EQ(api == kGLContextES3, LookupGLEntryPoint(name) != nullptr) << name;
        // The lookup answers the same pointer as the slot.
        EXPECT_EQ(reinterpret_cast<GLProc>(gl.glTexImage3D), LookupGLEntryPoint("glTexImage3D"));
    }
}

TEST(GLFunctionsTests, ExtensionFunctionsFollowTheExtensionString)
{
    // Mesa lists these two; they are hidden from the second context.
    const char hidden[] = "GL_OES_vertex_array_object GL_EXT_discard_framebuffer";
    {
        CurrentContext current(kGLContextES2, 4, 4);
        ASSERT_TRUE(current.IsValid()) << current.error;
        ASSERT_TRUE(current.context->HasExtension("GL_OES_vertex_array_object"));
        ASSERT_TRUE(current.context->HasExtension("GL_EXT_discard_framebuffer"));
        const GLFunctions& gl = GetGL();
        EXPECT_NE(nullptr, gl.glGenVertexArraysOES);
        EXPECT_NE(nullptr, gl.glBindVertexArrayOES);
        EXPECT_NE(nullptr, gl.glDiscardFramebufferEXT);
        EXPECT_NE(nullptr, LookupGLEntryPoint("glDiscardFramebufferEXT"));
        // Queries come from GL_EXT_occlusion_query_boolean on OpenGL ES 2.0, under their suffixed name.
        EXPECT_NE(nullptr, LookupGLEntryPoint("glGenQueriesEXT"));
        EXPECT_EQ(nullptr, LookupGLEntryPoint("glGenQueries"));
        // A listed extension's functions work.
        GLuint vertexArray = 0;
        gl.glGenVertexArraysOES(1, &vertexArray);
        EXPECT_NE(0u, vertexArray);
        gl.glDeleteVertexArraysOES(1, &vertexArray);

        // Extensions this driver does not list resolve to null, though EGL would hand out stubs for them.
        EXPECT_FALSE(current.context->HasExtension("GL_EXT_debug_marker"));
        EXPECT_EQ(nullptr, gl.glPushGroupMarkerEXT);
        EXPECT_EQ(nullptr, gl.glRenderbufferStorageMultisampleAPPLE);
        EXPECT_EQ(nullptr, gl.glAlphaFuncQCOM);
        EXPECT_EQ(nullptr, LookupGLEntryPoint("glResolveMultisampleFramebufferAPPLE"));
    }
    {
        CurrentContext current(kGLContextES2, 4, 4, kGLOffscreenAny, hidden);
        ASSERT_TRUE(current.IsValid()) << current.error;
        const GLFunctions& gl = GetGL();
        EXPECT_FALSE(current.context->HasExtension("GL_OES_vertex_array_object"));
        EXPECT_FALSE(current.context->HasExtension("GL_EXT_discard_framebuffer"));
        EXPECT_TRUE(current.context->HasExtension("GL_OES_mapbuffer"));
        EXPECT_EQ(nullptr, gl.glGenVertexArraysOES);
        EXPECT_EQ(nullptr, gl.glDiscardFramebufferEXT);
        EXPECT_EQ(nullptr, LookupGLEntryPoint("glBindVertexArrayOES"));
        EXPECT_NE(nullptr, gl.glMapBufferOES);
        // The extension string callers read agrees with the table.
        EXPECT_FALSE(ExtensionStringLists("GL_OES_vertex_array_object"));
        EXPECT_FALSE(ExtensionStringLists("GL_EXT_discard_framebuffer"));
        EXPECT_TRUE(ExtensionStringLists("GL_OES_mapbuffer"));
        EXPECT_EQ(current.context->GetExtensions(),
                  reinterpret_cast<const char*>(gl.glGetString(GL_EXTENSIONS)));
        // Other strings still come from the driver.
        EXPECT_NE(nullptr, gl.glGetString(GL_RENDERER));
    }
}

TEST(GLFunctionsTests, LookupByName)
{
    CurrentContext current(kGLContextES3, 4, 4);
    ASSERT_TRUE(current.IsValid()) << current.error;
    // Names outside the table, including the suffixed forms the engine tries after a failed lookup.
    for (const char* name : {"glNotAFunction", "", "glDiscardFramebufferEXTKHR", "glGenQueriesKHR", "glClearX",
                             "glQueryCounterNV"})
        EXPECT_EQ(nullptr, LookupGLEntryPoint(name)) << name;
    EXPECT_EQ(nullptr, LookupGLEntryPoint(nullptr));
    EXPECT_EQ(kGLFunctionCount, FindGLFunctionIndex("glNotAFunction"));
    for (size_t index : {size_t(0), size_t(kGLFunction_glViewport), size_t(kGLFunction_glReadBuffer),
                         size_t(kGLFunctionCount - 1)})
        EXPECT_EQ(index, FindGLFunctionIndex(GetGLFunctionName(index)));
    EXPECT_STREQ("glGenQueriesEXT", GetGLFunctionName(kGLFunction_glGenQueriesEXT));
    EXPECT_EQ(nullptr, GetGLFunctionName(kGLFunctionCount));
}

TEST(GLFunctionsTests, CountsCallsWhileCountingIsOn)
{
    CurrentContext current(kGLContextES3, 4, 4);
    ASSERT_TRUE(current.IsValid()) << current.error;
    const GLFunctions& gl = GetGL();
    // Off, the slots hold the driver's functions themselves.
    EXPECT_EQ(&::glClear, gl.glClear);
    {
        CountingScope counting;
        EXPECT_TRUE(IsGLCallCounting());
        EXPECT_NE(&::glClear, gl.glClear);
        for (int i = 0; i < 3; ++i)
            ClearTo(0.0f, 1.0f, 0.0f, 1.0f);
        gl.glFlush();
        const GLenum attachments[] = {GL_DEPTH};
        gl.glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, attachments);
        reinterpret_cast<PFNGLFLUSHPROC>(LookupGLEntryPoint("glFlush"))();
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gl.glGetError());

        EXPECT_EQ(3u, GetGLCallCount("glClear"));
        EXPECT_EQ(3u, GetGLCallCount("glClearColor"));
        EXPECT_EQ(2u, GetGLCallCount("glFlush"));
        EXPECT_EQ(1u, GetGLCallCount("glInvalidateFramebuffer"));
        EXPECT_EQ(1u, GetGLCallCount("glGetError"));
        EXPECT_EQ(0u, GetGLCallCount("glViewport"));
        EXPECT_EQ(0u, GetGLCallCount("glNotAFunction"));
        // Counted calls still reach the driver; the layer's own reads are not counted.
        EXPECT_EQ((Pixel{0, 255, 0, 255}), ReadPixel(0, 0));
        EXPECT_EQ(0u, GetGLCallCount("glReadPixels"));

        // A context made while counting is on counts too, and slots it lacks stay null.
        CurrentContext second(kGLContextES2, 4, 4);
        ASSERT_TRUE(second.IsValid()) << second.error;
        EXPECT_EQ(nullptr, GetGL().glInvalidateFramebuffer);
        GetGL().glClear(GL_COLOR_BUFFER_BIT);
        EXPECT_EQ(4u, GetGLCallCount("glClear"));

        ResetGLCallCounts();
        EXPECT_EQ(0u, GetGLCallCount("glClear"));
    }
    ASSERT_TRUE(current.context->MakeCurrent(current.surface.get()));
    EXPECT_FALSE(IsGLCallCounting());
    EXPECT_EQ(&::glClear, gl.glClear);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(0u, GetGLCallCount("glClear"));
}

TEST(GLFunctionsTests, CallsWithoutAContextDoNothing)
{
    CapturedLog log;
    GLContext::ClearCurrent();
    const GLFunctions& gl = GetGL();
    gl.glFinish();
    gl.glFinish();
    EXPECT_EQ(0u, gl.glGetError());
    EXPECT_EQ(nullptr, gl.glGetString(GL_VENDOR));
    EXPECT_EQ(nullptr, LookupGLEntryPoint("glFinish"));
    int reports = 0;
    for (const std::string& message : CapturedLog::Messages())
        reports += message.find("glFinish was called without a current context") != std::string::npos;
    EXPECT_EQ(1, reports);
}
