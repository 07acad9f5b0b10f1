#include "Tools/SampleBundle/SampleCanvasImages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Sprites/SpriteRenderData.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tools/SampleBundle/SampleCanvasElements.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplecanvasimages
{
namespace
{
using samplecanvaselements::Behaviour;
using samplecanvaselements::Centred;
using samplecanvaselements::Floats2;
using samplecanvaselements::Floats4;
using samplecanvaselements::Part;
using samplecanvaselements::Reference;
using samplecanvaselements::Renderer;
using samplescript::FieldValues;

constexpr int32_t kTextureClass = 28;
constexpr int32_t kSpriteClass = 213;
constexpr float kPixelsPerUnit = 100.0f;

enum Script : int32_t
{
    kImageScript,
    kMaskScript,
    kShadowScript,
    kOutlineScript,
    kRaycasterScript,
    kReportScript,
    kScriptCount,
};
const std::vector<samplecanvaselements::ScriptClass> kScripts = {
    {"UiImage", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiMask", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiShadow", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiOutline", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"UiGraphicRaycaster", "OrvelEngine.UI", "OrvelEngine.UI.dll"},
    {"SampleImagesReport", "", "Assembly-CSharp.dll"},
};

// The atlas: the frame (navy border round a pale centre) on the left, the tile (green in a dark outline) on the
// right; bottom row first.
std::vector<uint8_t> AtlasPixels()
{
    std::vector<uint8_t> pixels(size_t(kAtlasWidth) * kAtlasHeight * 4, 255);
    for (int y = 0; y < kAtlasHeight; ++y)
        for (int x = 0; x < kAtlasWidth; ++x)
        {
            const int local = x % kSpriteSide;
            const int edge = std::min(std::min(local, kSpriteSide - 1 - local), std::min(y, kSpriteSide - 1 - y));
            const uint8_t* colour = x < kSpriteSide ? (edge < kFrameBorder ? kFrameBorderColour : kFrameCentreColour)
                                                    : (edge < kTileOutline ? kTileOutlineColour : kTileColour);
            std::memcpy(&pixels[(size_t(y) * kAtlasWidth + size_t(x)) * 4], colour, 3);
        }
    return pixels;
}

} // namespace

std::vector<uint8_t> RgbaTextureBytes(const char* name, int width, int height, const std::vector<uint8_t>& pixels)
{
    Object* object = Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return {};
    Texture2D& texture = *static_cast<Texture2D*>(object);
    texture.Reset();
    texture.SetName(name);
    std::vector<uint8_t> bytes;
    if (texture.InitTexture(width, height, kTexFormatRGBA32) && size_t(texture.GetCompleteImageSize()) == pixels.size())
    {
        std::memcpy(texture.GetRawImageData(), pixels.data(), pixels.size());
        WriteObjectToMemory(texture, bytes, 0);
    }
    DeleteObjectImmediately(object);
    return bytes;
}

std::vector<uint8_t> AtlasSpriteBody(const char* name, int32_t texture, float atlasX, float border)
{
    const float side = float(kSpriteSide), h = side / 2.0f / kPixelsPerUnit;
    ObjectBodyWriter body;
    body.String(name).Float(0).Float(0).Float(side).Float(side);
    body.Float(0).Float(0).Float(border).Float(border).Float(border).Float(border);
    body.Float(kPixelsPerUnit).UInt32Value(0).PPtr(0, texture);
    body.Int32(4);
    for (const auto& [x, y] : {std::pair{-h, -h}, std::pair{h, -h}, std::pair{-h, h}, std::pair{h, h}})
        body.Float(x).Float(y).Float(0);
    body.Int32(6);
    for (int16_t index : {0, 2, 1, 2, 3, 1})
        body.Int16(index);
    body.Align();
    body.Float(atlasX).Float(0).Float(side).Float(side);
    body.Float(0).Float(0).UInt32Value(kSpriteDeriveUVsBit);
    body.Float(kPixelsPerUnit).Float(side / 2.0f).Float(kPixelsPerUnit).Float(side / 2.0f);
    return body.Bytes();
}

namespace
{

struct ImageSettings
{
    int32_t sprite = 0;
    int32_t kind = 0;
    bool keepAspect = false;
    int32_t fillShape = 4;
    float fillFraction = 1.0f;
    const float* colour = nullptr;
};

Part Image(const ImageSettings& settings)
{
    static const float kWhite[4] = {1, 1, 1, 1};
    const float* c = settings.colour != nullptr ? settings.colour : kWhite;
    return Behaviour(kFirstID + kImageScript, "OrvelEngine.UI.UiImage",
                     {{"color", Floats4(c[0], c[1], c[2], c[3])},
                      {"sprite", Reference(settings.sprite)},
                      {"kind", samplescript::Int(settings.kind)},
                      {"keepAspect", samplescript::Flag(settings.keepAspect)},
                      {"drawCentre", samplescript::Flag(true)},
                      {"fillShape", samplescript::Int(settings.fillShape)},
                      {"fillFraction", samplescript::Float(settings.fillFraction)},
                      {"clockwise", samplescript::Flag(true)},
                      {"fillStart", samplescript::Int(0)}});
}

Part Shadow(int32_t script, const char* fullName)
{
    return Behaviour(kFirstID + script, fullName,
                     {{"shadowColor", Floats4(0.0f, 0.0f, 0.0f, 0.5f)},
                      {"shadowOffset", Floats2(1.0f, -1.0f)},
                      {"multiplyGraphicAlpha", samplescript::Flag(true)}});
}

samplecanvasui::RectLayout At(const float place[4])
{
    return Centred(place[0], place[1], place[2], place[3]);
}
} // namespace

bool AddImagesCanvas(SerializedFileWriter& file)
{
    samplecanvaselements::ElementList images(kFirstID, kLastID, kScripts, "images canvas");
    const int32_t texture = images.ReserveObjects(3);
    const int32_t frame = texture + 1, tile = texture + 2;
    const FieldValues report{{"m_ReportFrame", samplescript::Int(kReportFrame)},
                             {"m_FirstPoint", Floats2(kReportPoints[0][0], kReportPoints[0][1])},
                             {"m_SecondPoint", Floats2(kReportPoints[1][0], kReportPoints[1][1])},
                             {"m_ThirdPoint", Floats2(kReportPoints[2][0], kReportPoints[2][1])}};
    const int32_t root = images.Add(
        "Images", samplecanvasui::RectLayout(), -1,
        {samplecanvaselements::RootCanvas(0, 2),
         Behaviour(kFirstID + kRaycasterScript, "OrvelEngine.UI.UiGraphicRaycaster",
                   {{"ignoreReversedGraphics", samplescript::Flag(true)},
                    {"blockingObjects", samplescript::Int(0)},
                    {"blockingMask", samplescript::Int(-1)}}),
         Behaviour(kFirstID + kReportScript, "SampleImagesReport", report)});
    images.Add("Simple Image", At(kSimplePlace), root, {Renderer(), Image({tile, 0, true})});
    images.Add("Sliced Image", At(kSlicedPlace), root, {Renderer(), Image({frame, 1})});
    images.Add("Tiled Image", At(kTiledPlace), root, {Renderer(), Image({tile, 2})});
    images.Add("Quarter Fill", At(kQuarterFillPlace), root, {Renderer(), Image({tile, 3, false, 4, 0.25f})});
    images.Add("Sixty Fill", At(kSixtyFillPlace), root, {Renderer(), Image({tile, 3, false, 4, 0.6f})});
    const int32_t mask = images.Add(
        "Image Mask", At(kMaskPlace), root,
        {Renderer(), Image({0, 0, false, 4, 1.0f, kMaskColour}),
         Behaviour(kFirstID + kMaskScript, "OrvelEngine.UI.UiMask", {{"drawMaskGraphic", samplescript::Flag(true)}})});
    images.Add("Masked Image", Centred(0.0f, 0.0f, kMaskedSize, kMaskedSize), mask,
               {Renderer(), Image({0, 0, false, 4, 1.0f, kMaskedColour})});
    images.Add("Shadowed Image", At(kShadowedPlace), root,
               {Renderer(), Image({0, 0, false, 4, 1.0f, kShadowedColour}), Shadow(kShadowScript, "OrvelEngine.UI.UiShadow")});
    images.Add("Outlined Image", At(kOutlinedPlace), root,
               {Renderer(), Image({0, 0, false, 4, 1.0f, kOutlinedColour}),
                Shadow(kOutlineScript, "OrvelEngine.UI.UiOutline")});
    return images.Write(file, [=](SerializedFileWriter& out) {
        const std::vector<uint8_t> textureBytes = RgbaTextureBytes("ImagesAtlas", kAtlasWidth, kAtlasHeight, AtlasPixels());
        if (textureBytes.empty())
        {
            fprintf(stderr, "orvel-sample-bundle: cannot make the images atlas\n");
            return false;
        }
        out.AddObject(texture, kTextureClass, textureBytes);
        out.AddObject(frame, kSpriteClass, AtlasSpriteBody("ImagesFrame", texture, 0.0f, float(kFrameBorder)));
        out.AddObject(tile, kSpriteClass, AtlasSpriteBody("ImagesTile", texture, float(kSpriteSide), 0.0f));
        return true;
    });
}
} // namespace samplecanvasimages
