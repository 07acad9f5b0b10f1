// A dynamic font's texture on the OpenGL ES 2.0 device on Mesa: the glyphs of a text with a bold and a size
// run are requested, the alpha texture is drawn into an RGBA target and read back, and every glyph box must
// hold FreeType's own rendering of that character, size and style.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <string>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES20TestDevice.h"
#include "Tests/Runtime/Text/FontTestSupport.h"
#include "Tests/Support/GLTestProgram.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
class DynamicFontMesaTest : public FontFixture
{
protected:
    void SetUp() override
    {
        FontFixture::SetUp();
        m_GLDevice.reset(CreateIdentityDeviceGLES20(32));
        if (m_GLDevice == nullptr)
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
        SetGfxDevice(m_GLDevice.get());
        GetDeviceCapabilities().maxTextureSize = 4096;
    }
    void TearDown() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DeleteObjectImmediately(*it);
        m_Objects.clear();
        SetGfxDevice(nullptr);
        m_GLDevice.reset();
        FontFixture::TearDown();
    }

    // The font texture drawn with nearest sampling into an RGBA target of its size; its alpha per texel,
    // texel row 0 first.
    std::vector<uint8_t> DrawAlpha(Font& font)
    {
        const GLFunctions& gl = GetGL();
        const int width = int(font.GetTextureWidth()), height = int(font.GetTextureHeight());
        std::string log;
        const GLuint program = LinkTestProgram(
            "attribute vec2 position; varying vec2 uv;\n"
            "void main() { uv = position * 0.5 + 0.5; gl_Position = vec4(position, 0.0, 1.0); }\n",
            "precision mediump float; varying vec2 uv; uniform sampler2D glyphs;\n"
            "void main() { gl_FragColor = vec4(1.0, 1.0, 1.0, 1.0) * texture2D(glyphs, uv).a; }\n",
            log, {"position"});
        EXPECT_NE(program, 0u) << log;
        GLuint target = 0, framebuffer = 0;
        gl.glGenTextures(1, &target);
        gl.glBindTexture(GL_TEXTURE_2D, target);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl.glGenFramebuffers(1, &framebuffer);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        EXPECT_EQ(gl.glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        gl.glViewport(0, 0, width, height);
        gl.glDisable(GL_BLEND);
        gl.glDisable(GL_DEPTH_TEST);
        gl.glDisable(GL_CULL_FACE);
        gl.glDisable(GL_SCISSOR_TEST);
        gl.glUseProgram(program);
        gl.glActiveTexture(GL_TEXTURE0);
        gl.glBindTexture(GL_TEXTURE_2D,
                         GLuint(m_GLDevice->GetNativeTextureName(font.GetFontTexture2D()->GetTextureID())));
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.glUniform1i(gl.glGetUniformLocation(program, "glyphs"), 0);
        gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
        const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        gl.glEnableVertexAttribArray(0);
        gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
        gl.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
        gl.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.glDeleteFramebuffers(1, &framebuffer);
        gl.glDeleteTextures(1, &target);
        gl.glDeleteProgram(program);
        std::vector<uint8_t> alpha(size_t(width) * size_t(height));
        for (size_t i = 0; i < alpha.size(); ++i)
            alpha[i] = rgba[i * 4 + 3];
        return alpha;
    }

    std::unique_ptr<GfxDeviceGLES20> m_GLDevice;
};

struct MesaGlyphReference
{
    int width = 0, rows = 0, left = 0, top = 0;
    float advance = 0;
    std::vector<uint8_t> texels;
};

// FreeType alone on the same file, size, synthetic style and rendering mode.
MesaGlyphReference MesaRenderReference(uint32_t c, int size, uint32_t style, int mode)
{
    MesaGlyphReference glyph;
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face face;
    FT_New_Face(library, (std::string(ORVEL_DEJAVU_FONT_DIR) + "/DejaVuSans.ttf").c_str(), 0, &face);
    FT_Matrix matrix{(style & 1) != 0 ? 0x14000 : 0x10000, (style & 2) != 0 ? 0x4000 : 0, 0, 0x10000};
    FT_Set_Transform(face, &matrix, nullptr);
    FT_Set_Char_Size(face, 0, size * 64, 72, 72);
    FT_Load_Char(face, c, mode == 2 ? FT_LOAD_TARGET_MONO : FT_LOAD_NO_HINTING);
    FT_Render_Glyph(face->glyph, mode == 2 ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL);
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.width = int(bitmap.width);
    glyph.rows = int(bitmap.rows);
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    glyph.advance = std::floor(float(face->glyph->metrics.horiAdvance) / 64.0f + 0.5f);
    for (int y = 0; y < glyph.rows; ++y)
        for (int x = 0; x < glyph.width; ++x)
        {
            const uint8_t* row = bitmap.buffer + y * bitmap.pitch;
            glyph.texels.push_back(mode == 2 ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x]);
        }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return glyph;
}

TEST_F(DynamicFontMesaTest, EveryGlyphBoxHoldsFreeTypesRendering)
{
    // "Ab<b>cd-</b><size=28>ef</size>" with its tags built by hand.
    const std::u16string text = u"Ab<b>cd-</b><size=28>ef</size>";
    FormatTag bold;
    bold.start = 2;
    bold.length = 3;
    bold.flags = kFormatTagBold;
    FormatTag boldEnd;
    boldEnd.start = 8;
    boldEnd.length = 4;
    boldEnd.flags = kFormatTagClosing | kFormatTagBold;
    FormatTag sized;
    sized.start = 12;
    sized.length = 9;
    sized.size = 28;
    sized.flags = kFormatTagSize;
    FormatTag sizedEnd;
    sizedEnd.start = 23;
    sizedEnd.length = 7;
    sizedEnd.flags = kFormatTagClosing | kFormatTagSize;
    struct Expected
    {
        char16_t c;
        int size;
        uint32_t style;
    };
    const Expected glyphs[] = {{'A', 16, 0}, {'b', 16, 0}, {'c', 16, 1}, {'d', 16, 1}, {'-', 16, 1},
                               {'e', 28, 0}, {'f', 28, 0}};
    for (int mode : {2, 0})
    {
        SCOPED_TRACE(testing::Message() << "rendering mode " << mode);
        Font* font = MakeSystemFont({"Arial"}, 16);
        font->SetFontRenderingMode(mode);
        font->SetAscent(15.0f);
        font->SetFontData(ReadDejaVu("DejaVuSans.ttf"));
        font->FinishLoad(0);
        ASSERT_TRUE(Request(*font, text, 0, 0, {bold, boldEnd, sized, sizedEnd}));
        ASSERT_EQ(font->GetCharacterRects().size(), std::size(glyphs));
        const std::vector<uint8_t> alpha = DrawAlpha(*font);
        const int textureWidth = int(font->GetTextureWidth()), textureHeight = int(font->GetTextureHeight());
        for (const Expected& e : glyphs)
        {
            SCOPED_TRACE(testing::Message() << "character " << char(e.c) << " size " << e.size << " style " << e.style);
            const MesaGlyphReference reference = MesaRenderReference(e.c, e.size, e.style, mode);
            const int size = e.size == 16 ? 0 : e.size;
            ASSERT_TRUE(font->HasCharacter(e.c, e.size, e.style));
            const CharacterInfo* info = nullptr;
            for (const CharacterInfo& record : font->GetCharacterRects())
                if (record.index == e.c && record.size == size && uint32_t(record.style) == e.style)
                    info = &record;
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->width, reference.advance);
            EXPECT_EQ(info->vert, Rectf(float(reference.left), float(reference.top) - 15.0f, float(reference.width),
                                        -float(reference.rows)));
            const int boxX = int(std::lround(info->uv.x * float(textureWidth)));
            const int boxY = int(std::lround((info->uv.y + info->uv.height) * float(textureHeight)));
            EXPECT_EQ(info->flipped, reference.width > reference.rows);
            int worst = 0;
            for (int y = 0; y < reference.rows; ++y)
                for (int x = 0; x < reference.width; ++x)
                {
                    // A rotated glyph keeps source (x, y) at stored (H − 1 − y, W − 1 − x).
                    const int sx = info->flipped ? reference.rows - 1 - y : x;
                    const int sy = info->flipped ? reference.width - 1 - x : y;
                    const int got = alpha[size_t(boxY + sy) * size_t(textureWidth) + size_t(boxX + sx)];
                    const int want = reference.texels[size_t(y * reference.width + x)];
                    worst = std::max(worst, std::abs(got - want));
                    if (mode == 2)
                    {
                        ASSERT_TRUE(got == 0 || got == 255) << got;
                    }
                }
            EXPECT_LE(worst, mode == 2 ? 0 : 2);
        }
    }
}
} // namespace
