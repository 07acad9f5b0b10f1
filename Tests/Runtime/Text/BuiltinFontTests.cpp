// The built-in font "Arial.ttf" as the sample data's built-in resource file holds it: loaded by class and name,
// dynamic at size 16 with FreeType's figures for DejaVu Sans, and the face of last resort for other fonts.
#include <cstdlib>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/Text/BuiltinFontFixture.h"

namespace
{
TEST_F(BuiltinFontTest, TheBuiltinFontEmbedsDejaVuSansWithFreeTypesFigures)
{
    Font* font = Builtin();
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsDynamic());
    EXPECT_EQ(font->GetFontSize(), 16);
    EXPECT_EQ(font->GetFontNames(), (std::vector<std::string>{"DejaVu Sans", "Arial"}));
    EXPECT_EQ(font->GetFontData(), ReadDejaVu("DejaVuSans.ttf"));

    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, (std::string(ORVEL_DEJAVU_FONT_DIR) + "/DejaVuSans.ttf").c_str(), 0, &face), 0);
    FT_Set_Char_Size(face, 0, 16 * 64, 72, 72);
    EXPECT_EQ(font->GetAscent(), float(face->size->metrics.ascender) / 64.0f);
    EXPECT_EQ(font->GetLineSpacingValue(), float(face->size->metrics.height) / 64.0f);
    FT_Vector kern;
    FT_Get_Kerning(face, FT_Get_Char_Index(face, 'A'), FT_Get_Char_Index(face, 'V'), FT_KERNING_UNFITTED, &kern);
    EXPECT_NE(kern.x, 0);
    EXPECT_EQ(font->GetKerningAmount('A', 'V'), float(kern.x) / 64.0f);
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    Orvel::Material* material = font->GetMaterial().Get();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material, GetBuiltinResources().GetResource(Orvel::Material::kClassID, "Arial.ttf"));
    ASSERT_NE(material->GetShader(), nullptr);
    EXPECT_STREQ(material->GetShader()->GetName(), "Hidden/Font Text");
    Texture2D* texture = font->GetFontTexture2D();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(texture->GetDataWidth(), 256);

    ASSERT_TRUE(Request(*font, u"Hello"));
    EXPECT_EQ(font->GetCharacterRects().size(), 4u);
    EXPECT_GT(font->GetCharacterWidth('H'), 0.0f);
}

TEST_F(BuiltinFontTest, AFontWithoutFacesRendersWithTheBuiltinFont)
{
    ASSERT_NE(Builtin(), nullptr);
    // The built-in font is searched under the asking font's names and the fallback names, which the platform's
    // DejaVu families join; the folder has no system fonts.
    host::DeviceProfile profile = host::GetDeviceProfile();
    profile.fallbackFontNames = {"DejaVu Sans"};
    host::SetDeviceProfile(profile);
    Font* font = MakeSystemFont({"No Such Family"}, 16);
    font->FinishLoad(0);
    ASSERT_TRUE(Request(*font, u"A"));
    EXPECT_GT(font->GetCharacterWidth('A'), 0.0f);
    // The built-in font's faces answered under this font's names: its own cache keeps what it opened.
    EXPECT_TRUE(font->GetFaceCache().empty());
}
} // namespace
