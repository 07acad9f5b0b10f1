// Image inputs: the kit's request answered from the input's source texture in the requested layout, widened to
// 16 bits where asked, black without a source and opaque red with two messages when the pixels cannot be read;
// and a tint graph that shows the texture it was given.
#include <gtest/gtest.h>

#include <cstring>

#include "Tests/Runtime/Substance/SubstanceTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
class ProceduralTextureInputTest : public SubstanceFixture
{
protected:
    // A 2 x 2 RGBA texture: bottom row red, green; top row blue, white.
    Texture2D* MakeSource(bool withPixels = true)
    {
        Texture2D* texture = Make<Texture2D>();
        if (!withPixels)
            return texture;
        EXPECT_TRUE(texture->InitTexture(2, 2, kTexFormatRGBA32));
        const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        std::memcpy(texture->GetRawImageData(), pixels, sizeof pixels);
        return texture;
    }
    // A settled material of the tint graph whose image input shows the texture.
    ProceduralMaterial* MakeTinted(Texture2D* source)
    {
        SubstanceInput image = SubstanceTestInput("image", 5, 22, {12});
        image.type = 8;
        image.internalIndex = 2;
        image.value.texture.SetInstanceID(source != nullptr ? source->GetInstanceID() : 0);
        ProceduralMaterial* material = MakeMaterial(MakeInputPackage(), "Tint", {12}, 1, 0, {image});
        GenerateAll();
        return material;
    }
    static std::vector<uint8_t> Request(int32_t width, int32_t height, uint8_t format)
    {
        std::vector<uint8_t> request(32, 0);
        std::memcpy(request.data() + 16, &width, 4);
        std::memcpy(request.data() + 20, &height, 4);
        request[24] = format;
        request[25] = 1;
        return request;
    }
    // The image input's kit index, as linking found it.
    static uint32_t ImageIndex(ProceduralMaterial& material) { return material.FindInput("image")->internalIndex; }
    static const substancekit::InputImageRecord& Record(const ProceduralMaterial& material)
    {
        return *reinterpret_cast<const substancekit::InputImageRecord*>(material.GetTextureInputs()[0].kitRecord);
    }
};

TEST_F(ProceduralTextureInputTest, RequestsAreAnsweredInTheirLayoutAndWidenedTo16Bits)
{
    ProceduralMaterial* material = MakeTinted(MakeSource());
    struct Case
    {
        uint8_t format;
        int components;
        bool widened;
    };
    for (const Case& c : {Case{0, 4, false}, Case{8, 3, false}, Case{16, 4, true}, Case{24, 3, true}})
    {
        material->ApplyTextureInput(ImageIndex(*material), Request(2, 2, c.format).data());
        const substancekit::InputImageRecord& record = Record(*material);
        ASSERT_NE(record.pixels, nullptr) << int(c.format);
        EXPECT_EQ(record.width, 2);
        EXPECT_EQ(record.pixelFormat, c.format);
        const TextureInputSlot& slot = material->GetTextureInputs()[0];
        EXPECT_EQ(slot.widened != nullptr, c.widened);
        // Rows come top first: the first pixel is the source's top-left, blue.
        const uint8_t blue[4] = {0, 0, 255, 255};
        for (int i = 0; i < c.components; ++i)
        {
            const unsigned value = c.widened ? static_cast<const uint16_t*>(record.pixels)[i]
                                             : static_cast<const uint8_t*>(record.pixels)[i];
            EXPECT_EQ(value, c.widened ? blue[i] * 257u : blue[i]) << int(c.format) << " channel " << i;
        }
    }
    // 16-bit RGB of 2 x 2 is 24 bytes: the last pixel (green) ends exactly there.
    material->ApplyTextureInput(ImageIndex(*material), Request(2, 2, 24).data());
    EXPECT_EQ(static_cast<const uint16_t*>(Record(*material).pixels)[10], 65535);

    const Image* image = material->GetTextureInputs()[0].image.get();
    material->ApplyTextureInput(ImageIndex(*material), Request(2, 2, 24).data());
    EXPECT_EQ(material->GetTextureInputs()[0].image.get(), image) << "the same request reuses the image";
}

TEST_F(ProceduralTextureInputTest, UnusableRequestsAndSourcesAreReportedAndFilled)
{
    ProceduralMaterial* material = MakeTinted(MakeSource());
    struct Case
    {
        const char* what;
        uint32_t index;
        std::vector<uint8_t> request;
        const char* message;
    };
    const Case cases[] = {
        {"pixel format 2", ImageIndex(*material), Request(2, 2, 2), "Failed to push Substance texture input : unsupported format"},
        {"no image input at that index", 7, Request(2, 2, 0), "Failed to push Substance texture input"},
        {"an edge beyond the texture limit", ImageIndex(*material), Request(100000, 2, 0), "Failed to push Substance texture input"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        material->ApplyTextureInput(c.index, c.request.data());
        EXPECT_TRUE(log.Contains(c.message)) << c.what;
    }

    ProceduralMaterial* none = MakeTinted(nullptr);
    none->ApplyTextureInput(ImageIndex(*none), Request(2, 2, 0).data());
    const uint8_t* cleared = static_cast<const uint8_t*>(Record(*none).pixels);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(cleared[i], 0);

    ProceduralMaterial* unreadable = MakeTinted(MakeSource(false));
    LogCapture log;
    unreadable->ApplyTextureInput(ImageIndex(*unreadable), Request(2, 2, 0).data());
    EXPECT_TRUE(log.Contains("Incorrect ProceduralMaterial input"));
    EXPECT_TRUE(log.Contains("ProceduralMaterial: Unexpected error (Texture input is not in RAM), try a reimport"));
    const uint8_t* red = static_cast<const uint8_t*>(Record(*unreadable).pixels);
    EXPECT_EQ((std::vector<uint8_t>(red, red + 4)), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST_F(ProceduralTextureInputTest, TheTintGraphShowsItsTextureAndTheBatchFreesTheImages)
{
    ProceduralMaterial* material = MakeTinted(MakeSource());
    ASSERT_FALSE(material->HasFlag(kProceduralBroken));
    const std::vector<uint8_t>& shown = m_Device.uploads.back().bytes;
    ASSERT_EQ(shown.size(), 4u * 4u * 4u);
    // The 4 x 4 output samples the 2 x 2 image the right way up: the source's bottom-left red comes first, its
    // top-right white last.
    EXPECT_EQ((std::vector<uint8_t>(shown.begin(), shown.begin() + 4)), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ((std::vector<uint8_t>(shown.end() - 4, shown.end())), (std::vector<uint8_t>{255, 255, 255, 255}));
    EXPECT_EQ(material->GetTextureInputs()[0].image, nullptr) << "freed after the last material of the batch";
}
} // namespace
