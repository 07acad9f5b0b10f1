#pragma once
// The font tests' world: the engine's classes, a device that keeps a CPU copy of every alpha texture it is
// given rectangles of, a temporary font folder with the DejaVu files a test asks for (the machine's font
// folders are never scanned), and fonts made from those files.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Platform/Host/DeviceProfile.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Support/RecordingGfxDevice.h"

// Keeps each texture's alpha texels as the rectangle uploads leave them.
class AlphaMirrorDevice : public RecordingGfxDevice
{
public:
    struct Image
    {
        int width = 0, height = 0;
        std::vector<uint8_t> texels;
    };
    void UploadTexture2D(TextureID id, int, const uint8_t*, int, int width, int height, int, int, uint32_t, int, int,
                         int) override;
    void UploadTextureRect(TextureID id, const uint8_t* data, int dataSize, int mipLevel, int x, int y, int width,
                           int height, int format, int colorSpace) override;
    void DeleteTexture(TextureID) override {}

    std::map<TextureID, Image> images;
    int rectUploads = 0;
    int fullClears = 0; // rectangle uploads covering the whole texture
};

// A font test: the mirror device, the texture limit at 4096, a temporary font folder in the device profile
// with no catalogue rows and no platform fallbacks unless the test adds them, and a fresh system font map.
class FontFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies a DejaVu file into the temporary font folder (under another name when given); its path.
    std::string InstallFont(const std::string& file, const std::string& as = std::string());
    static std::vector<char> ReadDejaVu(const std::string& file);
    // A dynamic font embedding the file, with its own alpha texture, finished as if made at run time.
    Font* MakeDynamicFont(const std::string& file, int fontSize, const std::vector<std::string>& names = {"Arial"});
    // A dynamic font without embedded data: faces only by name from the system fonts.
    Font* MakeSystemFont(const std::vector<std::string>& names, int fontSize);
    Font* MakeBitmapFont();
    Texture2D* MakeTexture();
    template <class T>
    T* Track(T* object)
    {
        m_Objects.push_back(object);
        return object;
    }
    // The alpha texels of the font's texture as the device holds them.
    const AlphaMirrorDevice::Image& Mirror(Font& font);
    // Requests the UTF-8 text at the size and style.
    bool Request(Font& font, const std::u16string& text, int size = 0, uint32_t style = 0,
                 const std::vector<FormatTag>& tags = {});

    AlphaMirrorDevice m_Device;
    DeviceCapabilities m_SavedCaps;
    host::DeviceProfile m_SavedProfile;
    std::string m_FontFolder;
    std::vector<Object*> m_Objects;
};
