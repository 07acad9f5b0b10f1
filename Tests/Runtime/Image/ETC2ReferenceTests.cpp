// The ETC2 decoder against the OpenGL ES driver's own: the same blocks go through
// glCompressedTexImage2D, every texel is fetched into an RGBA8 framebuffer and read back.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#include <random>
#include <vector>

#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Memory/AddressSanitizer.h"
#if ORVEL_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif
#include "Tests/Support/EglTestContext.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
const char* const kVertexShader = R"(#version 300 es
void main()
{
    gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 300 es
precision highp float;
uniform highp sampler2D tex;
out vec4 color;
void main()
{
    color = texelFetch(tex, ivec2(gl_FragCoord.xy), 0);
}
)";

GLuint CompileStage(GLenum stage, const char* source, std::string& outLog)
{
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
    outLog = log;
    glDeleteShader(shader);
    return 0;
}

// The texel-fetch program on the current context, or 0 with the compiler's or linker's message.
GLuint LinkFetchProgram(std::string& outLog)
{
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, kVertexShader, outLog);
    const GLuint fragment = vertex != 0 ? CompileStage(GL_FRAGMENT_SHADER, kFragmentShader, outLog) : 0;
    GLuint program = 0;
    if (fragment != 0)
    {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE)
        {
            outLog = "link failed";
            glDeleteProgram(program);
            program = 0;
        }
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

// Decodes the blocks on the driver; false (with the reason) when it cannot.
bool DecodeOnDriver(GLenum internalFormat, int width, int height,
                    const std::vector<uint8_t>& blocks, std::vector<uint8_t>& outPixels, std::string& outError)
{
#if ORVEL_ADDRESS_SANITIZER
    // The software driver keeps a few bytes of its texture state past the context's end.
    __lsan::ScopedDisabler driverAllocations;
#endif
    const GLuint program = LinkFetchProgram(outError);
    if (program == 0)
        return false;
    GLuint textures[2], framebuffer;
    glGenTextures(2, textures);
    glBindTexture(GL_TEXTURE_2D, textures[0]);
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, static_cast<GLsizei>(blocks.size()),
                           blocks.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, textures[1]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[1], 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok)
    {
        glViewport(0, 0, width, height);
        glDisable(GL_BLEND);
        glUseProgram(program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures[0]);
        glUniform1i(glGetUniformLocation(program, "tex"), 0);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        outPixels.assign(static_cast<size_t>(width) * height * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, outPixels.data());
    }
    const GLenum error = glGetError();
    if (!ok || error != GL_NO_ERROR)
    {
        outError = ok ? "OpenGL ES error " + std::to_string(error) : "incomplete framebuffer";
        ok = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(2, textures);
    glDeleteProgram(program);
    return ok;
}

// Random blocks reach every mode; half of them get the differential bit so that the T, H and planar
// modes come up often.
std::vector<uint8_t> RandomBlocks(size_t count, size_t blockBytes, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> data(count * blockBytes);
    for (uint8_t& b : data)
        b = static_cast<uint8_t>(random());
    for (size_t i = 0; i < count; ++i)
        if (i % 2 == 0)
            data[i * blockBytes + blockBytes - 8 + 3] |= 0x02; // bit 33 of the colour half
    return data;
}
} // namespace

TEST(ETC2Reference, DecodesLikeTheDriverPixelForPixel)
{
    EglTestContext context(3);
    if (!context.IsValid())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES 3.0 context: " << context.GetError();

    const struct
    {
        TextureFormat format;
        GLenum internalFormat;
        size_t blockBytes;
    } formats[] = {{kTexFormatETC2_RGB8, GL_COMPRESSED_RGB8_ETC2, 8},
                   {kTexFormatETC2_RGB8A1, GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2, 8},
                   {kTexFormatETC2_RGBA8, GL_COMPRESSED_RGBA8_ETC2_EAC, 16}};
    const int sizes[][2] = {{128, 64}, {6, 10}};
    for (const auto& f : formats)
        for (const auto& size : sizes)
        {
            const int width = size[0], height = size[1];
            const size_t blocks = static_cast<size_t>((width + 3) / 4) * ((height + 3) / 4);
            const std::vector<uint8_t> data = RandomBlocks(blocks, f.blockBytes, f.format * 7 + width);
            std::vector<uint8_t> expected;
            std::string error;
            ASSERT_TRUE(DecodeOnDriver(f.internalFormat, width, height, data, expected, error))
                << "format " << f.format << ": " << error;
            std::vector<uint8_t> decoded(static_cast<size_t>(width) * height * 4, 0xEE);
            ASSERT_TRUE(DecompressTextureBlocks(f.format, width, height, data.data(), data.size(), width, height,
                                                decoded.data()));
            int mismatches = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                {
                    const size_t at = (static_cast<size_t>(y) * width + x) * 4;
                    if (std::equal(decoded.begin() + at, decoded.begin() + at + 4, expected.begin() + at))
                        continue;
                    if (++mismatches <= 5)
                        ADD_FAILURE() << "format " << f.format << " " << width << "x" << height << " pixel " << x << ","
                                      << y << ": decoded " << int(decoded[at]) << " " << int(decoded[at + 1]) << " "
                                      << int(decoded[at + 2]) << " " << int(decoded[at + 3]) << ", driver "
                                      << int(expected[at]) << " " << int(expected[at + 1]) << " "
                                      << int(expected[at + 2]) << " " << int(expected[at + 3]);
                }
            EXPECT_EQ(mismatches, 0) << "format " << f.format << " " << width << "x" << height;
        }
}
