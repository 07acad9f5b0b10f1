#include "Tools/SampleBundle/SampleAtlas.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "Runtime/Image/Image.h"
#include "Runtime/Image/PNGEncoding.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tools/SampleBundle/SampleAtlasArt.h"
#include "Tools/SampleBundle/SampleAtlasIcons.h"
#include "Tools/SampleBundle/SampleBitmapFont.h"
#include "Tools/SampleBundle/SampleCanvas.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleatlas
{
namespace
{
constexpr int32_t kAtlasGameObjectClass = 1;
constexpr int32_t kAtlasTransformClass = 4;
constexpr int32_t kAtlasMaterialClass = 21;
constexpr int32_t kAtlasTextureClass = 28;
constexpr int32_t kAtlasBehaviourClass = 114;
constexpr int32_t kAtlasScriptClass = 115;

using samplecanvas::Rgba;
// The atlas picture drawn top row first, as its sprite records count y.
using AtlasCanvas = samplecanvas::Canvas;

bool InsideCircle(float px, float py, float cx, float cy, float radius)
{
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
}

// True when the pixel's centre lies in a rectangle of that size with rounded corners.
bool InsideRoundedRect(int32_t x, int32_t y, int32_t width, int32_t height, float radius)
{
    const float px = float(x) + 0.5f, py = float(y) + 0.5f;
    const float cx = std::fmin(std::fmax(px, radius), float(width) - radius);
    const float cy = std::fmin(std::fmax(py, radius), float(height) - radius);
    return InsideCircle(px, py, cx, cy, radius);
}

void DrawButton(AtlasCanvas& canvas, const SpriteRecord& s)
{
    for (int32_t y = 0; y < s.height; ++y)
        for (int32_t x = 0; x < s.width; ++x)
        {
            if (!InsideRoundedRect(x, y, s.width, s.height, 5.0f))
                continue;
            const bool edge = !InsideRoundedRect(x - 1, y - 1, s.width - 2, s.height - 2, 4.0f);
            canvas.Put(s.x + x, s.y + y, edge ? Rgba{40, 80, 140, 255} : Rgba{90, 160, 230, 255});
        }
}

void DrawFrame(AtlasCanvas& canvas, const SpriteRecord& s)
{
    for (int32_t y = 0; y < s.height; ++y)
        for (int32_t x = 0; x < s.width; ++x)
            if (x < 2 || y < 2 || x >= s.width - 2 || y >= s.height - 2)
                canvas.Put(s.x + x, s.y + y, Rgba{230, 230, 230, 255});
}

void DrawDisc(AtlasCanvas& canvas, const SpriteRecord& s, Rgba colour)
{
    const float r = float(s.width) * 0.5f;
    for (int32_t y = 0; y < s.height; ++y)
        for (int32_t x = 0; x < s.width; ++x)
            if (InsideCircle(float(x) + 0.5f, float(y) + 0.5f, r, r, r))
                canvas.Put(s.x + x, s.y + y, colour);
}

void DrawSmile(AtlasCanvas& canvas, const SpriteRecord& s)
{
    DrawDisc(canvas, s, Rgba{250, 210, 40, 255});
    const Rgba dark{60, 40, 10, 255};
    for (int32_t y = 4; y < 7; ++y)
    {
        canvas.Put(s.x + 5, s.y + y, dark);
        canvas.Put(s.x + 10, s.y + y, dark);
    }
    for (int32_t x = 4; x < 12; ++x)
    {
        const float dx = float(x) + 0.5f - 8.0f;
        canvas.Put(s.x + x, s.y + 13 - int32_t(std::lround(dx * dx / 8.0f)), dark);  // corners up
    }
}

// A run frame: a flat square of its colour, so a picture tells the frames apart.
void DrawRunFrame(AtlasCanvas& canvas, const SpriteRecord& s)
{
    const char* names[] = {"run_1", "run_10", "run_2"};
    for (int32_t i = 0; i < 3; ++i)
        if (strcmp(s.name, names[i]) == 0)
            for (int32_t y = 0; y < s.height; ++y)
                for (int32_t x = 0; x < s.width; ++x)
                    canvas.Put(s.x + x, s.y + y, Rgba{kRunFrameColors[i][0], kRunFrameColors[i][1], kRunFrameColors[i][2], 255});
}

void DrawFontPage(AtlasCanvas& canvas, const bitmapfont::Page& page)
{
    for (int32_t y = 0; y < page.height; ++y)
        for (int32_t x = 0; x < page.width; ++x)
        {
            const uint8_t alpha = page.alpha[size_t(y) * size_t(page.width) + size_t(x)];
            if (alpha != 0)
                canvas.Put(x, kFontPageTop + y, Rgba{255, 255, 255, alpha});
        }
}

std::vector<uint8_t> AtlasTextureBody(const std::vector<uint8_t>& bottomUp)
{
    std::vector<uint8_t> bytes;
    Object* object = Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return bytes;
    Texture2D& texture = *static_cast<Texture2D*>(object);
    texture.Reset();
    texture.SetName(kAtlasName);
    if (texture.InitTexture(kAtlasSize, kAtlasSize, kTexFormatRGBA32) &&
        size_t(texture.GetCompleteImageSize()) >= bottomUp.size())
    {
        memcpy(texture.GetRawImageData(), bottomUp.data(), bottomUp.size());
        WriteObjectToMemory(texture, bytes, 0);
    }
    DeleteObjectImmediately(object);
    return bytes;
}

std::vector<uint8_t> AtlasMaterialBody(int32_t shaderLocalID)
{
    ObjectBodyWriter body;
    body.String(kAtlasName).PPtr(0, shaderLocalID).Int32(0).Int32(-1);
    body.Int32(1).String("_MainTex").PPtr(0, kTextureLocalID).Float(1).Float(1).Float(0).Float(0);
    body.Int32(0).Int32(0);
    return body.Bytes();
}

// A script asset of the toolkit's classes (global namespace, the game's assembly).
std::vector<uint8_t> ToolkitScriptBody(const char* className)
{
    ObjectBodyWriter body;
    body.String(className).Int32(0).UInt32Value(0).String(className).String("").String("Assembly-CSharp.dll");
    body.Bool(false);
    return body.Bytes();
}

// An inactive holder, as a prefab is kept: its transform and one script component.
std::vector<uint8_t> HolderBody(const char* name, int32_t transform, int32_t behaviour)
{
    ObjectBodyWriter body;
    body.Int32(2).Int32(kAtlasTransformClass).PPtr(0, transform).Int32(kAtlasBehaviourClass).PPtr(0, behaviour);
    body.UInt32Value(0).String(name).Int16(0).Bool(false);
    return body.Bytes();
}

void SpriteFields(ObjectBodyWriter& body, const char* name, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t border, int32_t padding)
{
    body.String(name).Int32(x).Int32(y).Int32(width).Int32(height);
    body.Int32(border).Int32(border).Int32(border).Int32(border);
    body.Int32(padding).Int32(padding).Int32(padding).Int32(padding);
}

// The atlas: its material, the drawn sprites and the font page's sprite, pixel size 1, no replacement, pixel
// coordinates and no records in the older layout.
std::vector<uint8_t> AtlasBehaviourBody(int32_t holder, const bitmapfont::Page& page)
{
    ObjectBodyWriter body;
    body.PPtr(0, holder).Bool(true).Align().PPtr(0, kAtlasScriptLocalID).String("");
    body.PPtr(0, kMaterialLocalID);
    body.Int32(static_cast<int32_t>(std::size(kDrawnSprites)) + 1);
    for (const SpriteRecord& s : kDrawnSprites)
        SpriteFields(body, s.name, s.x, s.y, s.width, s.height, s.border, s.padding);
    SpriteFields(body, samplebitmapfont::kPageSpriteName, 0, kFontPageTop, page.width, page.height, 0, 0);
    body.Float(1.0f).PPtr(0, 0).Int32(0).Int32(0);
    return body.Bytes();
}

std::vector<uint8_t> FontBehaviourBody(int32_t holder, const bitmapfont::Page& page)
{
    ObjectBodyWriter body;
    body.PPtr(0, holder).Bool(true).Align().PPtr(0, kFontScriptLocalID).String("");
    samplebitmapfont::WriteFontFields(body, page, kAtlasLocalID);
    return body.Bytes();
}

bool WriteAtlasPng(const std::vector<uint8_t>& bottomUp, const std::string& path)
{
    std::vector<uint8_t> pixels = bottomUp;
    PixelImage image(kAtlasSize, kAtlasSize, kAtlasSize * 4, kTexFormatRGBA32, pixels.data());
    if (EncodeImageToPNGFile(image, path))
        return true;
    fprintf(stderr, "orvel-sample-bundle: cannot write the atlas picture '%s'\n", path.c_str());
    return false;
}
} // namespace

bool AddAtlasAndFont(SerializedFileWriter& file, int32_t plainShaderLocalID, const std::string& pngPath)
{
    bitmapfont::Page page;
    if (!samplebitmapfont::RenderSamplePage(page))
        return false;
    if (page.height > kFontPageMaxHeight || page.width > kAtlasSize)
    {
        fprintf(stderr, "orvel-sample-bundle: the font page (%dx%d) does not fit the atlas\n", page.width, page.height);
        return false;
    }
    AtlasCanvas canvas(kAtlasSize, kAtlasSize);
    DrawFontPage(canvas, page);
    DrawButton(canvas, kDrawnSprites[0]);
    DrawFrame(canvas, kDrawnSprites[1]);
    DrawDisc(canvas, kDrawnSprites[2], Rgba{220, 60, 60, 255});
    DrawSmile(canvas, kDrawnSprites[3]);
    for (const SpriteRecord& record : kDrawnSprites)
    {
        DrawWeaponSprite(canvas, record);
        DrawItemIcon(canvas, record);
        DrawRunFrame(canvas, record);
    }
    const std::vector<uint8_t> bottomUp = canvas.BottomUp();
    const std::vector<uint8_t> texture = AtlasTextureBody(bottomUp);
    if (texture.empty() || !WriteAtlasPng(bottomUp, pngPath))
        return false;
    file.AddObject(kTextureLocalID, kAtlasTextureClass, texture);
    file.AddObject(kMaterialLocalID, kAtlasMaterialClass, AtlasMaterialBody(plainShaderLocalID));
    file.AddObject(kAtlasScriptLocalID, kAtlasScriptClass, ToolkitScriptBody("PexaAtlas"));
    file.AddObject(kFontScriptLocalID, kAtlasScriptClass, ToolkitScriptBody("UIFont"));
    const int32_t atlas = kAtlasObjectLocalID, font = kFontObjectLocalID;
    file.AddObject(atlas, kAtlasGameObjectClass, HolderBody(kAtlasName, atlas + 1, atlas + 2));
    file.AddObject(atlas + 1, kAtlasTransformClass, TransformBody(atlas, {}, 0));
    file.AddObject(atlas + 2, kAtlasBehaviourClass, AtlasBehaviourBody(atlas, page));
    file.AddObject(font, kAtlasGameObjectClass, HolderBody(samplebitmapfont::kFontName, font + 1, font + 2));
    file.AddObject(font + 1, kAtlasTransformClass, TransformBody(font, {}, 0));
    file.AddObject(font + 2, kAtlasBehaviourClass, FontBehaviourBody(font, page));
    return true;
}
} // namespace sampleatlas
