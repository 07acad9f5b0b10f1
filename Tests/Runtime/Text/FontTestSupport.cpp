#include "Tests/Runtime/Text/FontTestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Text/SystemFonts.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
class FontEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RunInitializeCallbacks();
        RegisterAllClasses();
        InitializeAllClasses();
        CallInitializeClassCallbacks();
        CallPostInitializeClassCallbacks();
    }
    void TearDown() override
    {
        CallCleanupClassCallbacks();
        RunCleanupCallbacks();
    }
};
[[maybe_unused]] testing::Environment* const s_FontEnvironment = testing::AddGlobalTestEnvironment(new FontEnvironment);
} // namespace

void AlphaMirrorDevice::UploadTexture2D(TextureID id, int, const uint8_t*, int, int width, int height, int, int,
                                        uint32_t, int, int, int)
{
    Image& image = images[id];
    image.width = width;
    image.height = height;
    image.texels.assign(size_t(width) * size_t(height), 0xCD);
}

void AlphaMirrorDevice::UploadTextureRect(TextureID id, const uint8_t* data, int dataSize, int mipLevel, int x, int y,
                                          int width, int height, int format, int)
{
    ++rectUploads;
    Image& image = images[id];
    ASSERT_EQ(format, 1);
    ASSERT_EQ(mipLevel, 0);
    ASSERT_EQ(dataSize, width * height);
    ASSERT_TRUE(x >= 0 && y >= 0 && x + width <= image.width && y + height <= image.height)
        << "rectangle " << x << "," << y << " " << width << "x" << height << " outside " << image.width << "x"
        << image.height;
    if (x == 0 && y == 0 && width == image.width && height == image.height)
        ++fullClears;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            image.texels[size_t(y + row) * size_t(image.width) + size_t(x + column)] =
                data[size_t(row) * size_t(width) + size_t(column)];
}

void FontFixture::SetUp()
{
    m_SavedCaps = GetDeviceCapabilities();
    m_SavedProfile = host::GetDeviceProfile();
    GetDeviceCapabilities().maxTextureSize = 4096;
    SetGfxDevice(&m_Device);
    char folder[] = "/tmp/orvel-fonts-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    m_FontFolder = folder;
    host::DeviceProfile profile = m_SavedProfile;
    profile.fontFolders = {m_FontFolder};
    profile.fontCatalogue.clear();
    profile.fallbackFontNames.clear();
    host::SetDeviceProfile(profile);
    // Fresh system tables: the map, the catalogue and the fallback names are filled again from this profile.
    DestroySystemFontMap();
    DestroySystemFontTables();
    CreateSystemFontTables();
}

void FontFixture::TearDown()
{
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        DeleteObjectImmediately(*it);
    m_Objects.clear();
    DestroySystemFontMap();
    DestroySystemFontTables();
    CreateSystemFontTables();
    host::SetDeviceProfile(m_SavedProfile);
    SetGfxDevice(nullptr);
    GetDeviceCapabilities() = m_SavedCaps;
    std::error_code ignored;
    std::filesystem::remove_all(m_FontFolder, ignored);
}

std::string FontFixture::InstallFont(const std::string& file, const std::string& as)
{
    const std::string target = m_FontFolder + "/" + (as.empty() ? file : as);
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    std::filesystem::copy_file(std::string(ORVEL_DEJAVU_FONT_DIR) + "/" + file, target,
                               std::filesystem::copy_options::overwrite_existing);
    return target;
}

std::vector<char> FontFixture::ReadDejaVu(const std::string& file)
{
    std::ifstream in(std::string(ORVEL_DEJAVU_FONT_DIR) + "/" + file, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Texture2D* FontFixture::MakeTexture()
{
    return Track(static_cast<Texture2D*>(
        Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault)));
}

Font* FontFixture::MakeSystemFont(const std::vector<std::string>& names, int fontSize)
{
    Texture2D* texture = MakeTexture();
    Font* font = Track(static_cast<Font*>(Object::CreateObjectByClassID(Font::kClassID, 0, kMemFont, kCreateObjectDefault)));
    font->Reset();
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontSize(fontSize);
    font->SetTexture(PPtr<Texture>(texture));
    font->GetFontNames() = names;
    return font;
}

Font* FontFixture::MakeDynamicFont(const std::string& file, int fontSize, const std::vector<std::string>& names)
{
    Font* font = MakeSystemFont(names, fontSize);
    font->SetFontData(ReadDejaVu(file));
    font->FinishLoad(0);
    return font;
}

Font* FontFixture::MakeBitmapFont()
{
    Font* font = Track(static_cast<Font*>(Object::CreateObjectByClassID(Font::kClassID, 0, kMemFont, kCreateObjectDefault)));
    font->Reset();
    return font;
}

const AlphaMirrorDevice::Image& FontFixture::Mirror(Font& font)
{
    return m_Device.images[font.GetFontTexture2D()->GetTextureID()];
}

bool FontFixture::Request(Font& font, const std::u16string& text, int size, uint32_t style,
                          const std::vector<FormatTag>& tags)
{
    return font.CacheCharactersForText(reinterpret_cast<const uint16_t*>(text.data()), int(text.size()), size, style,
                                       tags);
}
