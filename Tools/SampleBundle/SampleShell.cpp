#include "Tools/SampleBundle/SampleShell.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Textures/Texture2D.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Panels/ItemPopupPanel.h"
#include "Game/Panels/PanelPaths.h"
#include "Tools/SampleBundle/SampleCanvas.h"
#include "Tools/SampleBundle/SampleHudIcons.h"
#include "Tools/SampleBundle/SampleLobby.h"
#include "Tools/SampleBundle/SamplePanels.h"
#include "Tools/SampleBundle/SamplePeriphery.h"
#include "Tools/SampleBundle/SampleResourcePath.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleStartScreen.h"
#include "Tools/SampleBundle/SampleShopSprites.h"
#include "Tools/SampleBundle/SampleSounds.h"
#include "Tools/SampleBundle/SampleTable.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleshell
{
namespace
{
constexpr int32_t kShellGameObjectClass = 1;
constexpr int32_t kShellTransformClass = 4;
constexpr int32_t kShellCameraClass = 20;
constexpr int32_t kShellMaterialClass = 21;
constexpr int32_t kShellTextureClass = 28;
constexpr int32_t kShellTextAssetClass = 49;
constexpr int32_t kShellBehaviourClass = 114;
constexpr int32_t kShellScriptClass = 115;
constexpr int32_t kShellAudioSourceClass = 82;

// The atlases' texture: one 12-pixel column per atlas, its solid square above its outlined one, the default
// sprite (a white square with a dark cross) below them, under it the table atlas's two special-gun icons, and to
// their right the item atlas's icons of the five shot items, idle above pressed. The right half holds the table
// HUD's icons, the lock toggle's among them (SampleHudIcons).
constexpr int32_t kShellTextureWidth = 256;
constexpr int32_t kShellTextureHeight = 256;
constexpr int32_t kShellSquare = 10;
constexpr int32_t kShellColumn = 12;
constexpr int32_t kShellOutlineTop = 12;
constexpr int32_t kShellDefaultTop = 24;
constexpr int32_t kShellDefaultSize = 8;
constexpr int32_t kShellIconTop = 34;
constexpr int32_t kShellIconSize = 24;
constexpr int32_t kShellLobbyAtlas = 1;
constexpr int32_t kShellTableAtlas = 2;
constexpr int32_t kShellItemAtlas = 3;
constexpr int32_t kShellItemIconLeft = 48;
constexpr int32_t kShellItemIconTop = 32;
constexpr int32_t kShellItemIconSize = 16;
constexpr int32_t kShellBagItems = 8;  // the item table's rows 1 to 8
// The lobby atlas's room plates (one a room, its number on it) and, under them, the rooms' required-level signs.
constexpr int32_t kShellRoomTop = 128;  // below the shop band (88..127)
constexpr int32_t kShellRoomWidth = 32;
constexpr int32_t kShellRoomHeight = 24;
constexpr int32_t kShellSignTop = 152;
constexpr int32_t kShellSignHeight = 16;
constexpr int32_t kShellRoomCount = 4;
constexpr uint8_t kShellAtlasColors[kAtlasCount][3] = {
    {230, 80, 60}, {60, 200, 90}, {60, 110, 230}, {230, 200, 50}, {190, 80, 220}};

struct ShellCanvas
{
    std::vector<uint8_t> topDown = std::vector<uint8_t>(size_t(kShellTextureWidth) * kShellTextureHeight * 4, 0);

    void Put(int32_t x, int32_t y, const uint8_t rgb[3])
    {
        uint8_t* pixel = &topDown[(size_t(y) * kShellTextureWidth + size_t(x)) * 4];
        pixel[0] = rgb[0];
        pixel[1] = rgb[1];
        pixel[2] = rgb[2];
        pixel[3] = 255;
    }
    // The rows as the texture keeps them, bottom row first.
    std::vector<uint8_t> BottomUp() const
    {
        std::vector<uint8_t> rows(topDown.size());
        const size_t stride = size_t(kShellTextureWidth) * 4;
        for (int32_t y = 0; y < kShellTextureHeight; ++y)
            memcpy(&rows[size_t(kShellTextureHeight - 1 - y) * stride], &topDown[size_t(y) * stride], stride);
        return rows;
    }
};

// The special guns' seat icons: gun 21 a cyan beam cannon (a long barrel with a lightning bolt across it), gun 22
// a red bomb cannon (a round charge with a lit fuse), each on a dark plate.
void DrawSpecialGunIcons(ShellCanvas& canvas)
{
    const uint8_t plate[3] = {30, 30, 50};
    const uint8_t cyan[3] = {70, 220, 255};
    const uint8_t bolt[3] = {255, 255, 140};
    const uint8_t red[3] = {230, 50, 40};
    const uint8_t fuse[3] = {255, 170, 30};
    const int32_t n = kShellIconSize;
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x)
        {
            const int32_t top = kShellIconTop + y;
            canvas.Put(x, top, plate);
            canvas.Put(n + x, top, plate);
            // Gun 21: the barrel up the middle, a zigzag bolt across it.
            if (x >= 9 && x <= 14 && y >= 3)
                canvas.Put(x, top, cyan);
            const int32_t zig = 6 + ((y / 4) % 2 == 0 ? y % 4 : 3 - y % 4) * 3;
            if (y >= 6 && y <= 17 && (x == zig || x == zig + 1))
                canvas.Put(x, top, bolt);
            // Gun 22: a round charge low in the plate, its fuse rising to a spark.
            const int32_t dx = x - 12, dy = y - 14;
            if (dx * dx + dy * dy <= 64)
                canvas.Put(n + x, top, red);
            if (x == 12 + (6 - y) / 2 && y >= 2 && y <= 6)
                canvas.Put(n + x, top, fuse);
        }
}

// The shot items' icons on round plates, one shape each: 41 a bomb, 42 an ice diamond, 43 a net, 44 a lightning
// bolt, 45 a star; pressed, the plate is lighter.
bool ItemIconCovers(int32_t item, int32_t x, int32_t y)
{
    const int32_t dx = x - 8, dy = y - 8;
    switch (item)
    {
    case 0: return dx * dx + (dy - 1) * (dy - 1) <= 20 || (x == 10 && y >= 1 && y <= 4);
    case 1: return std::abs(dx) + std::abs(dy) <= 5;
    case 2: return std::abs(dx) <= 5 && std::abs(dy) <= 5 && ((x + y) % 4 == 0 || (x - y + 16) % 4 == 0);
    case 3: return (y >= 2 && y <= 8 && x == 11 - (y - 2) / 2) || (y >= 8 && y <= 14 && x == 9 - (y - 8) / 2) || (y == 8 && x >= 7 && x <= 10);
    default: return std::abs(dx) + std::abs(dy) <= 3 || (std::abs(dx) <= 1 && std::abs(dy) <= 6) || (std::abs(dy) <= 1 && std::abs(dx) <= 6);
    }
}

void DrawItemIcons(ShellCanvas& canvas)
{
    const uint8_t shapes[5][3] = {{220, 50, 40}, {120, 200, 255}, {80, 200, 90}, {255, 220, 40}, {200, 110, 240}};
    const uint8_t plates[2][3] = {{40, 40, 60}, {120, 120, 150}};
    for (int32_t item = 0; item < 5; ++item)
        for (int32_t pressed = 0; pressed < 2; ++pressed)
            for (int32_t y = 0; y < kShellItemIconSize; ++y)
                for (int32_t x = 0; x < kShellItemIconSize; ++x)
                {
                    const int32_t dx = x - 8, dy = y - 8;
                    if (dx * dx + dy * dy > 56)
                        continue;
                    canvas.Put(kShellItemIconLeft + item * kShellItemIconSize + x, kShellItemIconTop + pressed * kShellItemIconSize + y,
                               ItemIconCovers(item, x, y) ? shapes[item] : plates[pressed]);
                }
}

// A digit of a 3 x 5 pixel font, each pixel drawn as a square of the scale.
void DrawShellDigit(ShellCanvas& canvas, int32_t digit, int32_t left, int32_t top, int32_t scale, const uint8_t rgb[3])
{
    static const char* const kDigits[10][5] = {
        {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
        {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
        {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", "..#", "..#"}, {"###", "#.#", "###", "#.#", "###"},
        {"###", "#.#", "###", "..#", "###"}};
    for (int32_t row = 0; row < 5; ++row)
        for (int32_t column = 0; column < 3; ++column)
            if (kDigits[digit % 10][row][column] == '#')
                for (int32_t dy = 0; dy < scale; ++dy)
                    for (int32_t dx = 0; dx < scale; ++dx)
                        canvas.Put(left + column * scale + dx, top + row * scale + dy, rgb);
}

// Room n's plate in its own colour with a light rim and its number in white; its sign a dark plate rimmed in the
// room's colour with the number in the colour.
void DrawRoomPlates(ShellCanvas& canvas)
{
    const uint8_t colours[kShellRoomCount][3] = {{40, 170, 210}, {70, 190, 90}, {235, 140, 40}, {170, 80, 215}};
    const uint8_t white[3] = {255, 255, 255};
    const uint8_t dark[3] = {35, 25, 30};
    for (int32_t room = 0; room < kShellRoomCount; ++room)
    {
        const int32_t left = room * kShellRoomWidth;
        const uint8_t* colour = colours[room];
        const uint8_t rim[3] = {uint8_t((colour[0] + 255) / 2), uint8_t((colour[1] + 255) / 2), uint8_t((colour[2] + 255) / 2)};
        for (int32_t y = 0; y < kShellRoomHeight; ++y)
            for (int32_t x = 0; x < kShellRoomWidth; ++x)
                canvas.Put(left + x, kShellRoomTop + y,
                           x < 2 || y < 2 || x >= kShellRoomWidth - 2 || y >= kShellRoomHeight - 2 ? rim : colour);
        DrawShellDigit(canvas, room + 1, left + 13, kShellRoomTop + 7, 2, white);
        for (int32_t y = 0; y < kShellSignHeight; ++y)
            for (int32_t x = 0; x < kShellRoomWidth; ++x)
                canvas.Put(left + x, kShellSignTop + y,
                           x < 1 || y < 1 || x >= kShellRoomWidth - 1 || y >= kShellSignHeight - 1 ? colour : dark);
        DrawShellDigit(canvas, room + 1, left + 14, kShellSignTop + 5, 1, colour);
    }
}

std::vector<uint8_t> ShellCanvasPixels()
{
    ShellCanvas canvas;
    for (int32_t atlas = 0; atlas < kAtlasCount; ++atlas)
        for (int32_t y = 0; y < kShellSquare; ++y)
            for (int32_t x = 0; x < kShellSquare; ++x)
            {
                canvas.Put(atlas * kShellColumn + x, y, kShellAtlasColors[atlas]);
                if (x == 0 || y == 0 || x == kShellSquare - 1 || y == kShellSquare - 1)
                    canvas.Put(atlas * kShellColumn + x, kShellOutlineTop + y, kShellAtlasColors[atlas]);
            }
    const uint8_t white[3] = {255, 255, 255};
    const uint8_t dark[3] = {40, 40, 40};
    for (int32_t y = 0; y < kShellDefaultSize; ++y)
        for (int32_t x = 0; x < kShellDefaultSize; ++x)
            canvas.Put(x, kShellDefaultTop + y, x == y || x + y == kShellDefaultSize - 1 ? dark : white);
    DrawSpecialGunIcons(canvas);
    DrawItemIcons(canvas);
    sampleshopsprites::DrawShopSprites([&canvas](int32_t x, int32_t y, const uint8_t rgb[3]) { canvas.Put(x, y, rgb); });
    DrawRoomPlates(canvas);
    samplecanvas::Canvas icons(kShellTextureWidth, kShellTextureHeight);
    samplehudicons::DrawHudIcons(icons);
    const std::vector<uint8_t>& drawn = icons.TopDown();
    for (int32_t y = 0; y < kShellTextureHeight; ++y)
        for (int32_t x = samplehudicons::kHudIconsLeft; x < kShellTextureWidth; ++x)
            memcpy(&canvas.topDown[(size_t(y) * kShellTextureWidth + size_t(x)) * 4],
                   &drawn[(size_t(y) * kShellTextureWidth + size_t(x)) * 4], 4);
    return canvas.BottomUp();
}

std::vector<uint8_t> ShellTextureBody()
{
    std::vector<uint8_t> bytes;
    Object* object = Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return bytes;
    Texture2D& texture = *static_cast<Texture2D*>(object);
    texture.Reset();
    texture.SetName("ShellAtlases");
    const std::vector<uint8_t> pixels = ShellCanvasPixels();
    if (texture.InitTexture(kShellTextureWidth, kShellTextureHeight, kTexFormatRGBA32) &&
        size_t(texture.GetCompleteImageSize()) >= pixels.size())
    {
        memcpy(texture.GetRawImageData(), pixels.data(), pixels.size());
        WriteObjectToMemory(texture, bytes, 0);
    }
    DeleteObjectImmediately(object);
    return bytes;
}

std::vector<uint8_t> ShellMaterialBody(int32_t shaderLocalID)
{
    ObjectBodyWriter body;
    body.String("ShellAtlases").PPtr(0, shaderLocalID).Int32(0).Int32(-1);
    body.Int32(1).String("_MainTex").PPtr(0, kAtlasTextureLocalID).Float(1).Float(1).Float(0).Float(0);
    body.Int32(0).Int32(0);
    return body.Bytes();
}

void ShellSpriteFields(ObjectBodyWriter& body, const std::string& name, int32_t x, int32_t y, int32_t width, int32_t height)
{
    body.String(name).Int32(x).Int32(y).Int32(width).Int32(height);
    for (int i = 0; i < 8; ++i)
        body.Int32(0);  // no border, no padding
}

void ShellSpriteFields(ObjectBodyWriter& body, const std::string& name, int32_t x, int32_t y, int32_t size)
{
    ShellSpriteFields(body, name, x, y, size, size);
}

// One atlas: the shared material, its solid and outlined squares (and the default sprite for the first),
// pixel size 1, no replacement, pixel coordinates.
std::vector<uint8_t> ShellAtlasBody(int32_t holder, int32_t scriptLocalID, int32_t atlas)
{
    ObjectBodyWriter body;
    body.PPtr(0, holder).Bool(true).Align().PPtr(0, scriptLocalID).String("");
    body.PPtr(0, kAtlasTextureLocalID + 1);
    const int32_t shopSprites = atlas == kShellLobbyAtlas ? static_cast<int32_t>(sampleshopsprites::ShopSprites().size()) : 0;
    body.Int32(2 + (atlas == 0 ? 1 : 0) + (atlas == kShellTableAtlas ? 2 + static_cast<int32_t>(samplehudicons::HudIcons().size()) : 0) + (atlas == kShellItemAtlas ? 10 + 2 * kShellBagItems + 3 : 0) + shopSprites +
               (atlas == kShellLobbyAtlas ? 2 * kShellRoomCount : 0));
    const std::string prefix = kSpritePrefixes[atlas];
    ShellSpriteFields(body, prefix + "Solid", atlas * kShellColumn, 0, kShellSquare);
    ShellSpriteFields(body, prefix + "Outline", atlas * kShellColumn, kShellOutlineTop, kShellSquare);
    if (atlas == 0)
        ShellSpriteFields(body, kDefaultSprite, 0, kShellDefaultTop, kShellDefaultSize);
    if (atlas == kShellTableAtlas)
    {
        ShellSpriteFields(body, TableNames::kSpecialGunSprite21, 0, kShellIconTop, kShellIconSize);
        ShellSpriteFields(body, TableNames::kSpecialGunSprite22, kShellIconSize, kShellIconTop, kShellIconSize);
        for (const samplehudicons::HudIcon& icon : samplehudicons::HudIcons())
            ShellSpriteFields(body, icon.name, icon.x, icon.y, icon.width, icon.height);
    }
    if (atlas == kShellLobbyAtlas)
    {
        sampleshopsprites::AddShopSpriteFields(body);
        for (int32_t room = 0; room < kShellRoomCount; ++room)
        {
            const std::string number = std::to_string(room + 1);
            ShellSpriteFields(body, "room_button_" + number, room * kShellRoomWidth, kShellRoomTop, kShellRoomWidth,
                              kShellRoomHeight);
            ShellSpriteFields(body, "level_sign_" + number, room * kShellRoomWidth, kShellSignTop, kShellRoomWidth,
                              kShellSignHeight);
        }
    }
    if (atlas == kShellItemAtlas)
        for (int32_t i = 0; i < 5; ++i)
        {
            const std::string icon = "item_icon_" + std::to_string(TableNames::kItemIds[i]);
            const int32_t x = kShellItemIconLeft + i * kShellItemIconSize;
            ShellSpriteFields(body, icon, x, kShellItemIconTop, kShellItemIconSize);
            ShellSpriteFields(body, icon + TableNames::kItemSpritePressedSuffix, x, kShellItemIconTop + kShellItemIconSize,
                              kShellItemIconSize);
        }
    if (atlas == kShellItemAtlas)
    {
        // The bag's items show the shot items' pictures in turn (idle as the icon, pressed as the small one); the bag
        // window's three titles the first three pressed ones.
        for (int32_t i = 0; i < kShellBagItems; ++i)
        {
            const int32_t x = kShellItemIconLeft + i % 5 * kShellItemIconSize;
            ShellSpriteFields(body, "item_icon_" + std::to_string(i + 1), x, kShellItemIconTop, kShellItemIconSize);
            ShellSpriteFields(body, "item_icon2_" + std::to_string(i + 1), x, kShellItemIconTop + kShellItemIconSize,
                              kShellItemIconSize);
        }
        for (int32_t view = 0; view < 3; ++view)
            ShellSpriteFields(body, ItemPopupPanel::kTitleSprites[view], kShellItemIconLeft + view * kShellItemIconSize,
                              kShellItemIconTop + kShellItemIconSize, kShellItemIconSize);
    }
    body.Float(1.0f).PPtr(0, 0).Int32(0).Int32(0);
    return body.Bytes();
}

// An object with its components as (class ID, local ID) pairs, on the default layer.
std::vector<uint8_t> ShellObjectBody(const char* name, const std::vector<std::pair<int32_t, int32_t>>& components,
                                     bool active)
{
    ObjectBodyWriter body;
    body.Int32(static_cast<int32_t>(components.size()));
    for (const auto& [classID, pathID] : components)
        body.Int32(classID).PPtr(0, pathID);
    body.UInt32Value(0).String(name).Int16(0).Bool(active);
    return body.Bytes();
}

std::vector<uint8_t> ShellScriptBody(const char* className)
{
    ObjectBodyWriter body;
    body.String(className).Int32(0).UInt32Value(0).String(className).String("").String("Assembly-CSharp.dll");
    body.Bool(false);
    return body.Bytes();
}

// The boot screen's camera: a solid clear over the whole screen, orthographic, every layer.
std::vector<uint8_t> ShellCameraBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.UInt32Value(2);
    body.Float(kBootClearColor[0]).Float(kBootClearColor[1]).Float(kBootClearColor[2]).Float(1.0f);
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);
    body.Float(-10.0f).Float(10.0f).Float(60.0f).Bool(true).Align();
    body.Float(1.0f).Float(0.0f).UInt32Value(~0u);
    body.Int32(-1).PPtr(0, 0).UInt32Value(0);
    body.Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

// The UI root keeps one unit a pixel between 320 and 1536 pixels of screen height.
std::vector<uint8_t> ShellRootBody(int32_t gameObject, int32_t scriptLocalID)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, scriptLocalID);
    body.Int32(0).Int32(720).Int32(320).Int32(1536);
    return body.Bytes();
}

std::vector<uint8_t> ShellBootControllerBody(int32_t gameObject, int32_t scriptLocalID, int32_t gunLevels,
                                             int32_t formations)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, scriptLocalID);
    body.PPtr(0, gunLevels).PPtr(0, formations);
    return body.Bytes();
}

// The step behaviour; its script asset in this file (0) or in the first external file (1).
std::vector<uint8_t> ShellSceneStepBody(int32_t gameObject, int32_t scriptFile, int32_t scriptLocalID,
                                        const char* levelName, int32_t afterUpdates)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align().PPtr(scriptFile, scriptLocalID).String("");
    body.String(levelName).Int32(afterUpdates);
    return body.Bytes();
}

std::vector<uint8_t> ShellHeaderOnlyBody(int32_t gameObject, int32_t scriptLocalID)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, scriptLocalID);
    return body.Bytes();
}

// A boot table's text asset from its kept source; empty (with a message) when it cannot be read.
std::vector<uint8_t> ShellTableBody(const char* name)
{
    const std::string path = std::string(ORVEL_SAMPLE_BOOT_TABLES_DIR) + "/" + name + ".tsv";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in)
    {
        fprintf(stderr, "orvel-sample-bundle: cannot read '%s'\n", path.c_str());
        return {};
    }
    ObjectBodyWriter body;
    body.String(name).String(text.str()).String(std::string("Assets/Boot/") + name + ".txt");
    return body.Bytes();
}
} // namespace

void AddAtlasResources(ObjectBodyWriter& body)
{
    for (int32_t atlas = 0; atlas < kAtlasCount; ++atlas)
    {
        const std::string path = SampleResourcePath(std::string("ui/atlases/") + kAtlasNames[atlas]);
        body.String(path).PPtr(0, kFirstAtlasObjectLocalID + atlas * 3);
    }
}

int32_t AtlasResourceCount()
{
    return kAtlasCount;
}

bool AddUIAtlases(SerializedFileWriter& file, int32_t plainShaderLocalID, int32_t atlasScriptLocalID)
{
    const std::vector<uint8_t> texture = ShellTextureBody();
    if (texture.empty())
        return false;
    file.AddObject(kStartupCallScriptLocalID, kShellScriptClass, ShellScriptBody("SampleStartupCall"));
    file.AddObject(kAtlasTextureLocalID, kShellTextureClass, texture);
    file.AddObject(kAtlasTextureLocalID + 1, kShellMaterialClass, ShellMaterialBody(plainShaderLocalID));
    for (int32_t atlas = 0; atlas < kAtlasCount; ++atlas)
    {
        // Inactive holders, as prefabs are kept.
        const int32_t holder = kFirstAtlasObjectLocalID + atlas * 3;
        file.AddObject(holder, kShellGameObjectClass,
                       ShellObjectBody(kAtlasNames[atlas],
                                       {{kShellTransformClass, holder + 1}, {kShellBehaviourClass, holder + 2}}, false));
        file.AddObject(holder + 1, kShellTransformClass, TransformBody(holder, {}, 0));
        file.AddObject(holder + 2, kShellBehaviourClass, ShellAtlasBody(holder, atlasScriptLocalID, atlas));
    }
    file.AddObject(kBootControllerScriptLocalID, kShellScriptClass, ShellScriptBody("BootController"));
    file.AddObject(kSceneStepScriptLocalID, kShellScriptClass, ShellScriptBody("SampleSceneStep"));
    file.AddObject(kPumpScriptLocalID, kShellScriptClass, ShellScriptBody("NetMessagePump"));
    return true;
}

bool AddBootLevel(SerializedFileWriter& file, int32_t rootScriptLocalID)
{
    const int32_t id = kFirstBootObjectLocalID;
    const int32_t root = id, panels = id + 4, boot = id + 6, gunLevels = id + 10, formations = id + 11, pump = id + 12;
    const int32_t keptAudio = id + 15, keptEffects = id + 17, startupCall = id + 19;
    const int32_t musicSource = kKeptAudioSourceLocalID, soundManager = kKeptAudioSourceLocalID + 1;
    const std::vector<uint8_t> gunLevelsBody = ShellTableBody("gun_levels");
    const std::vector<uint8_t> formationsBody = ShellTableBody("formations");
    if (gunLevelsBody.empty() || formationsBody.empty())
        return false;
    // The UI root with its camera; its children are the panel container and the boot object.
    file.AddObject(root, kShellGameObjectClass,
                   ShellObjectBody("UI Root", {{kShellTransformClass, root + 1}, {kShellBehaviourClass, root + 2},
                                               {kShellCameraClass, root + 3}}, true));
    file.AddObject(root + 1, kShellTransformClass, TransformBody(root, {panels + 1, boot + 1}, 0));
    file.AddObject(root + 2, kShellBehaviourClass, ShellRootBody(root, rootScriptLocalID));
    file.AddObject(root + 3, kShellCameraClass, ShellCameraBody(root));
    file.AddObject(panels, kShellGameObjectClass,
                   ShellObjectBody(PanelPaths::kContainer, {{kShellTransformClass, panels + 1},
                                                           {kShellBehaviourClass, kContainerInputLocalID}}, true));
    file.AddObject(panels + 1, kShellTransformClass, TransformBody(panels, {}, root + 1));
    // The boot controller, and beside it the step that changes to the sign-in level.
    file.AddObject(boot, kShellGameObjectClass,
                   ShellObjectBody("Boot", {{kShellTransformClass, boot + 1}, {kShellBehaviourClass, boot + 2},
                                            {kShellBehaviourClass, boot + 3}, {kShellBehaviourClass, startupCall}},
                                   true));
    file.AddObject(boot + 1, kShellTransformClass, TransformBody(boot, {}, root + 1));
    file.AddObject(boot + 2, kShellBehaviourClass,
                   ShellBootControllerBody(boot, kBootControllerScriptLocalID, gunLevels, formations));
    file.AddObject(boot + 3, kShellBehaviourClass,
                   ShellSceneStepBody(boot, 0, kSceneStepScriptLocalID, kShellLevels[1], kSignInAfterUpdates));
    file.AddObject(gunLevels, kShellTextAssetClass, gunLevelsBody);
    file.AddObject(formations, kShellTextAssetClass, formationsBody);
    // The message pump, under a kept object so the server's messages reach every later level.
    file.AddObject(pump, kShellGameObjectClass,
                   ShellObjectBody("NetMessagePump", {{kShellTransformClass, pump + 1}, {kShellBehaviourClass, pump + 2},
                                                      {kShellBehaviourClass, sampletable::kStoreListenerLocalID}},
                                   true));
    file.AddObject(pump + 1, kShellTransformClass, TransformBody(pump, {}, keptEffects + 1));
    file.AddObject(pump + 2, kShellBehaviourClass, ShellHeaderOnlyBody(pump, kPumpScriptLocalID));
    // The two objects the boot keeps across loads.
    // The kept audio carries the sound manager and its music source: the settings the boot reads set its volumes.
    file.AddObject(keptAudio, kShellGameObjectClass,
                   ShellObjectBody("KeptAudio", {{kShellTransformClass, keptAudio + 1}, {kShellAudioSourceClass, musicSource},
                                                 {kShellBehaviourClass, soundManager}},
                                   true));
    file.AddObject(keptAudio + 1, kShellTransformClass, TransformBody(keptAudio, {}, 0));
    file.AddObject(keptEffects, kShellGameObjectClass, GameObjectBody(keptEffects + 1, "KeptEffects"));
    file.AddObject(keptEffects + 1, kShellTransformClass, TransformBody(keptEffects, {pump + 1}, 0));
    // With a game server: the connection, before the step to the sign-in level goes on.
    file.AddObject(startupCall, kShellBehaviourClass, ShellHeaderOnlyBody(boot, kStartupCallScriptLocalID));
    file.AddObject(musicSource, kShellAudioSourceClass, samplesounds::AudioSourceBody(keptAudio, 0, false, false, 0.0f));
    file.AddObject(soundManager, kShellBehaviourClass, sampletable::TableScriptBody(keptAudio, sampletable::kSoundManagerScript));
    file.AddObject(kContainerInputLocalID, kShellBehaviourClass, samplepanels::ContainerInputBody(panels));
    return sampletable::TableBodiesComplete();
}

bool WriteShellLevel(const std::string& path, const char* levelName)
{
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    file.AddObject(1, kShellGameObjectClass,
                   ShellObjectBody(levelName, {{kShellTransformClass, 2}, {kShellBehaviourClass, 3}}, true));
    file.AddObject(2, kShellTransformClass, TransformBody(1, {}, 0));
    file.AddExternal("mainData");
    // The levels stay: the game's own messages move on from the lobby and the table.
    file.AddObject(3, kShellBehaviourClass, ShellSceneStepBody(1, 1, kSceneStepScriptLocalID, "", 0));
    if (strcmp(levelName, kShellLevels[1]) == 0)
        samplestartscreen::AddSignInScreen(file, 1);
    else if (strcmp(levelName, kShellLevels[2]) == 0 && !sampletable::AddLobbyLevel(file, 1))
        return false;
    else if (strcmp(levelName, kShellLevels[3]) == 0 && !sampletable::AddTableLevel(file, 1))
        return false;
    else if (strcmp(levelName, kShellLevels[4]) == 0 && !sampletable::AddPracticeLevel(file, 1))
        return false;
    else if (strcmp(levelName, sampleperiphery::kLevelName) == 0 && !sampleperiphery::AddPeripheryLevel(file, 1))
        return false;
    else if (strcmp(levelName, kShellLevels[6]) == 0 && !sampletable::AddTutorialLevel(file, 1))
        return false;
    return file.WriteToFile(path);
}
} // namespace sampleshell
