// Contexts and surfaces on Mesa: clearing and reading back on both APIs and both off-screen forms, drawing,
// sharegroups, use from another thread, and the refusals.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "Tests/Platform/GL/GLTestSupport.h"

using namespace gltest;

TEST(GLContextTests, ClearsAndReadsBackOnEveryAPIAndForm)
{
    struct Case
    {
        int api;
        GLOffscreenForm form;
        GLSurfaceKind expectedKind;
    };
    const Case cases[] = {
        {kGLContextES2, kGLOffscreenAny, kGLPbufferSurface},
        {kGLContextES3, kGLOffscreenAny, kGLPbufferSurface},
        {kGLContextES2, kGLOffscreenFramebuffer, kGLFramebufferSurface},
        {kGLContextES3, kGLOffscreenFramebuffer, kGLFramebufferSurface},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE("OpenGL ES " + std::to_string(test.api) + " form " + std::to_string(test.form));
        CurrentContext current(test.api, 8, 4, test.form);
        ASSERT_TRUE(current.IsValid()) << current.error;
        EXPECT_EQ(test.api, current.context->GetAPI());
        EXPECT_EQ(test.expectedKind, current.surface->GetKind());
        EXPECT_EQ(8, current.surface->GetWidth());
        EXPECT_EQ(4, current.surface->GetHeight());
        EXPECT_EQ(test.expectedKind == kGLFramebufferSurface, current.surface->GetFramebuffer() != 0);

        // 0.2 is exactly 51 / 255.
        ClearTo(1.0f, 0.2f, 0.0f, 1.0f);
        std::vector<uint8_t> pixels(8 * 4 * 4, 7);
        ASSERT_TRUE(ReadCurrentSurfacePixels(0, 0, 8, 4, pixels.data(), pixels.size(), kGLRowsBottomUp));
        for (size_t offset = 0; offset < pixels.size(); offset += 4)
        {
            ASSERT_EQ((Pixel{255, 51, 0, 255}), (Pixel{pixels[offset], pixels[offset + 1], pixels[offset + 2],
                                                       pixels[offset + 3]}))
                << "pixel " << offset / 4;
        }
        EXPECT_TRUE(current.surface->Present());
    }
}

TEST(GLContextTests, MultisampleCountsOfTheConfiguration)
{
    // The surfaces are not bound: Mesa's software driver leaks a block whenever a multisampled pbuffer is
    // made current, which the leak checker would report.
    CapturedLog log;
    for (const auto& [asked, expected] : {std::pair{4, 4}, std::pair{1, 0}, std::pair{3, 0}})
    {
        GLContextSettings settings;
        settings.samples = asked;
        std::unique_ptr<GLContext> context = GLContext::Create(settings);
        ASSERT_NE(nullptr, context);
        EXPECT_EQ(expected, context->GetSamples()) << asked;
        std::unique_ptr<GLSurface> surface = GLSurface::CreateOffscreen(*context, 4, 4);
        ASSERT_NE(nullptr, surface);
        EXPECT_EQ(expected, surface->GetSamples()) << asked;
    }
    // Mesa has no three-sample configuration: the context goes without multisampling and says so.
    EXPECT_TRUE(log.Contains("No EGL configuration has 3 samples"));
}

TEST(GLContextTests, ReadBackRowOrder)
{
    for (GLOffscreenForm form : {kGLOffscreenPbuffer, kGLOffscreenFramebuffer})
    {
        CurrentContext current(kGLContextES2, 2, 3, form);
        ASSERT_TRUE(current.IsValid()) << current.error;
        const GLFunctions& gl = GetGL();
        ClearTo(1.0f, 0.0f, 0.0f, 1.0f);
        // The bottom row turns green.
        gl.glEnable(GL_SCISSOR_TEST);
        gl.glScissor(0, 0, 2, 1);
        ClearTo(0.0f, 1.0f, 0.0f, 1.0f);
        gl.glDisable(GL_SCISSOR_TEST);

        const Pixel red{255, 0, 0, 255};
        const Pixel green{0, 255, 0, 255};
        uint8_t pixels[2 * 3 * 4];
        ASSERT_TRUE(ReadCurrentSurfacePixels(0, 0, 2, 3, pixels, sizeof(pixels), kGLRowsBottomUp));
        EXPECT_EQ(green, (Pixel{pixels[0], pixels[1], pixels[2], pixels[3]}));
        EXPECT_EQ(red, (Pixel{pixels[16], pixels[17], pixels[18], pixels[19]}));
        ASSERT_TRUE(ReadCurrentSurfacePixels(0, 0, 2, 3, pixels, sizeof(pixels), kGLRowsTopDown));
        EXPECT_EQ(red, (Pixel{pixels[0], pixels[1], pixels[2], pixels[3]}));
        EXPECT_EQ(green, (Pixel{pixels[16], pixels[17], pixels[18], pixels[19]}));
        EXPECT_EQ(green, (Pixel{pixels[20], pixels[21], pixels[22], pixels[23]}));
    }
}

TEST(GLContextTests, TriangleCoversItsPixelsOnly)
{
    const char vertex[] = "attribute vec2 position;\n"
                          "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n";
    const char fragment[] = "precision mediump float;\n"
                            "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";
    const GLfloat triangle[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
    for (int api : {kGLContextES2, kGLContextES3})
    {
        SCOPED_TRACE(api);
        CurrentContext current(api, 32, 32);
        ASSERT_TRUE(current.IsValid()) << current.error;
        std::string log;
        const GLuint program = LinkTestProgram(vertex, fragment, log, {"position"});
        ASSERT_NE(0u, program) << log;
        const GLFunctions& gl = GetGL();
        gl.glViewport(0, 0, 32, 32);
        ClearTo(0.0f, 0.0f, 0.0f, 1.0f);
        gl.glUseProgram(program);
        gl.glEnableVertexAttribArray(0);
        gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, triangle);
        gl.glDrawArrays(GL_TRIANGLES, 0, 3);
        gl.glDisableVertexAttribArray(0);
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gl.glGetError());

        const Pixel green{0, 255, 0, 255};
        const Pixel black{0, 0, 0, 255};
        EXPECT_EQ(green, ReadPixel(16, 12)); // middle of the triangle
        EXPECT_EQ(green, ReadPixel(10, 9));  // near its lower-left corner
        EXPECT_EQ(black, ReadPixel(2, 2));   // below and left
        EXPECT_EQ(black, ReadPixel(16, 28)); // above the apex
        EXPECT_EQ(black, ReadPixel(9, 20));  // left of the left edge
        gl.glDeleteProgram(program);
    }
}

TEST(GLContextTests, SharegroupSharesTexturesAndOutlivesItsFirstContext)
{
    const uint8_t texels[2 * 2 * 4] = {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 100, 110, 120, 255};
    GLContextSettings settings;
    std::unique_ptr<GLContext> first = GLContext::Create(settings);
    ASSERT_NE(nullptr, first);
    ASSERT_TRUE(first->MakeCurrent());
    GLuint texture = 0;
    {
        const GLFunctions& gl = GetGL();
        gl.glGenTextures(1, &texture);
        gl.glBindTexture(GL_TEXTURE_2D, texture);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        gl.glFinish();
    }

    // Reads the shared texture through a framebuffer object of the current context.
    auto readTexture = [&](std::vector<uint8_t>& out) {
        const GLFunctions& gl = GetGL();
        if (!gl.glIsTexture(texture))
            return false;
        GLuint framebuffer = 0;
        gl.glGenFramebuffers(1, &framebuffer);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        out.assign(sizeof(texels), 0);
        gl.glReadPixels(0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.glDeleteFramebuffers(1, &framebuffer);
        return true;
    };

    settings.sharegroup = first->GetSharegroup();
    std::unique_ptr<GLContext> second = GLContext::Create(settings);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(first->GetSharegroup(), second->GetSharegroup());
    ASSERT_TRUE(second->MakeCurrent());
    std::vector<uint8_t> read;
    ASSERT_TRUE(readTexture(read));
    EXPECT_EQ(std::vector<uint8_t>(texels, texels + sizeof(texels)), read);

    // A context outside the group does not see the texture.
    std::unique_ptr<GLContext> stranger = GLContext::Create(GLContextSettings());
    ASSERT_NE(nullptr, stranger);
    ASSERT_TRUE(stranger->MakeCurrent());
    EXPECT_FALSE(readTexture(read));

    // The group goes on without the context that started it.
    first.reset();
    std::unique_ptr<GLContext> third = GLContext::Create(settings);
    ASSERT_NE(nullptr, third);
    ASSERT_TRUE(third->MakeCurrent());
    ASSERT_TRUE(readTexture(read));
    EXPECT_EQ(std::vector<uint8_t>(texels, texels + sizeof(texels)), read);
    GLContext::ClearCurrent();
}

TEST(GLContextTests, ContextIsCurrentOnOneThreadAtATime)
{
    CapturedLog log;
    std::unique_ptr<GLContext> context = GLContext::Create(GLContextSettings());
    ASSERT_NE(nullptr, context);
    std::unique_ptr<GLSurface> surface = GLSurface::CreateOffscreen(*context, 4, 4);
    ASSERT_NE(nullptr, surface);

    std::promise<Pixel> drawn;
    std::promise<void> mainTried;
    std::thread worker([&] {
        Pixel pixel{};
        if (context->MakeCurrent(surface.get()) && GLContext::GetCurrent() == context.get())
        {
            ClearTo(0.0f, 0.0f, 1.0f, 1.0f);
            GetGL().glFinish();
            pixel = ReadPixel(1, 1);
        }
        drawn.set_value(pixel);
        mainTried.get_future().wait();
        GLContext::ReleaseThread();
    });
    EXPECT_EQ((Pixel{0, 0, 255, 255}), drawn.get_future().get());
    // While the worker holds it, this thread cannot have it.
    EXPECT_FALSE(context->MakeCurrent(surface.get()));
    EXPECT_TRUE(log.Contains("Cannot make the OpenGL ES context current"));
    EXPECT_EQ(nullptr, GLContext::GetCurrent());
    mainTried.set_value();
    worker.join();

    ASSERT_TRUE(context->MakeCurrent(surface.get()));
    EXPECT_EQ((Pixel{0, 0, 255, 255}), ReadPixel(2, 2));
    GLContext::ClearCurrent();
}

TEST(GLContextTests, ScopedContextRestoresThePreviousOne)
{
    CurrentContext outer(kGLContextES2, 4, 4, kGLOffscreenFramebuffer);
    ASSERT_TRUE(outer.IsValid()) << outer.error;
    // The outer context draws into a framebuffer object of its own, not its surface's.
    GLuint own = 0;
    GetGL().glGenFramebuffers(1, &own);
    GetGL().glBindFramebuffer(GL_FRAMEBUFFER, own);

    std::unique_ptr<GLContext> inner = GLContext::Create(GLContextSettings());
    ASSERT_NE(nullptr, inner);
    {
        ScopedGLContext scope(inner.get());
        EXPECT_TRUE(scope.IsCurrent());
        EXPECT_EQ(inner.get(), GLContext::GetCurrent());
        EXPECT_NE(nullptr, GetGL().glBlitFramebuffer); // an OpenGL ES 3.0 table
        ScopedGLContext nested(inner.get());           // already current: nothing changes
        EXPECT_TRUE(nested.IsCurrent());
    }
    EXPECT_EQ(outer.context.get(), GLContext::GetCurrent());
    EXPECT_EQ(outer.surface.get(), outer.context->GetSurface());
    EXPECT_EQ(nullptr, GetGL().glBlitFramebuffer); // the OpenGL ES 2.0 table is back
    GLint bound = 0;
    GetGL().glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLint>(own), bound);
    GetGL().glDeleteFramebuffers(1, &own);
}

TEST(GLContextTests, RefusesContextsItCannotMake)
{
    CapturedLog log;
    std::string error;
    for (int api : {0, 1, 4})
    {
        GLContextSettings settings;
        settings.api = api;
        EXPECT_EQ(nullptr, GLContext::Create(settings, &error)) << api;
        EXPECT_NE(std::string::npos, error.find("is not an API of this layer")) << error;
    }

    // A window system EGL does not know: no display, no context; the off-screen display serves again after.
    std::unique_ptr<GLContext> before = GLContext::Create(GLContextSettings());
    ASSERT_NE(nullptr, before);
    int nativeDisplay = 0;
    SetGLWindowSystem(0x7F00, &nativeDisplay);
    EXPECT_EQ(nullptr, GLContext::Create(GLContextSettings(), &error));
    EXPECT_TRUE(log.Contains("the window system's EGL display cannot be opened"));
    SetGLWindowSystem(0, nullptr);
    std::unique_ptr<GLContext> after = GLContext::Create(GLContextSettings());
    ASSERT_NE(nullptr, after);
    std::unique_ptr<GLSurface> surface = GLSurface::CreateOffscreen(*before, 2, 2);
    ASSERT_NE(nullptr, surface);
    EXPECT_TRUE(before->MakeCurrent(surface.get()));
    GLContext::ClearCurrent();
}

TEST(GLContextTests, RefusesBadSurfacesAndReads)
{
    CapturedLog log;
    std::unique_ptr<GLContext> context = GLContext::Create(GLContextSettings());
    ASSERT_NE(nullptr, context);
    for (const auto& size : {std::pair{0, 4}, std::pair{4, -1}, std::pair{GLSurface::kMaxSize + 1, 4},
                             std::pair{4, 2147483647}})
        EXPECT_EQ(nullptr, GLSurface::CreateOffscreen(*context, size.first, size.second))
            << size.first << " x " << size.second;
    EXPECT_TRUE(log.Contains("Cannot create an off-screen surface"));

    // The off-screen display has no windows.
    int window = 0;
    EXPECT_EQ(nullptr, GLSurface::CreateWindow(*context, &window));
    EXPECT_EQ(nullptr, GLSurface::CreateWindow(*context, nullptr));

    std::unique_ptr<GLSurface> surface = GLSurface::CreateOffscreen(*context, 4, 4);
    ASSERT_NE(nullptr, surface);
    ASSERT_TRUE(context->MakeCurrent(surface.get()));
    uint8_t pixels[4 * 4 * 4];
    struct Read
    {
        int x, y, width, height;
        size_t size;
    };
    const Read reads[] = {
        {0, 0, 4, 4, sizeof(pixels) - 1}, // buffer one byte short
        {-1, 0, 1, 1, sizeof(pixels)},    {0, 0, 0, 1, sizeof(pixels)}, {3, 3, 2, 1, sizeof(pixels)},
        {0, 2, 1, 3, sizeof(pixels)},     {2147483647, 0, 2147483647, 1, sizeof(pixels)},
    };
    for (const Read& read : reads)
        EXPECT_FALSE(ReadCurrentSurfacePixels(read.x, read.y, read.width, read.height, pixels, read.size,
                                              kGLRowsBottomUp))
            << read.x << "," << read.y << " " << read.width << "x" << read.height;
    EXPECT_FALSE(ReadCurrentSurfacePixels(0, 0, 1, 1, nullptr, 4, kGLRowsBottomUp));
    EXPECT_TRUE(ReadCurrentSurfacePixels(0, 0, 4, 4, pixels, sizeof(pixels), kGLRowsBottomUp));

    // A surface destroyed while current leaves the context current without one.
    surface.reset();
    EXPECT_EQ(context.get(), GLContext::GetCurrent());
    EXPECT_EQ(nullptr, context->GetSurface());
    EXPECT_FALSE(ReadCurrentSurfacePixels(0, 0, 1, 1, pixels, sizeof(pixels), kGLRowsBottomUp));
    EXPECT_TRUE(log.Contains("no surface is current"));
    GLContext::ClearCurrent();
}

TEST(GLContextTests, FramebufferSurfaceBelongsToItsContext)
{
    CapturedLog log;
    std::unique_ptr<GLContext> owner = GLContext::Create(GLContextSettings());
    std::unique_ptr<GLContext> other = GLContext::Create(GLContextSettings());
    ASSERT_NE(nullptr, owner);
    ASSERT_NE(nullptr, other);
    std::unique_ptr<GLSurface> surface = GLSurface::CreateOffscreen(*owner, 4, 4, kGLOffscreenFramebuffer);
    ASSERT_NE(nullptr, surface);
    EXPECT_EQ(nullptr, GLContext::GetCurrent()); // making it did not leave its context current
    EXPECT_FALSE(other->MakeCurrent(surface.get()));
    EXPECT_TRUE(log.Contains("only be made current with the context that made it"));

    // A surface that outlives its context is an empty shell that no context takes.
    owner.reset();
    EXPECT_FALSE(other->MakeCurrent(surface.get()));
    surface.reset();
    EXPECT_EQ(nullptr, GLContext::GetCurrent());
}
