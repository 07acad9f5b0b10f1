#include "Tools/SampleBundle/SampleSpriteControls.h"

#include <array>
#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

#include "Platform/Audio/AudioLayer.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Tools/AudioSynth/AudioSynth.h"
#include "Tools/BitmapFont/BitmapFontPage.h"
#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SampleBundle/SampleSounds.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplespritecontrols
{
namespace
{
using samplescript::FieldValue;
using samplescript::FieldValues;

constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kCameraClass = 20;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kMeshFilterClass = 33;
constexpr int32_t kTextAssetClass = 49;
constexpr int32_t kBoxColliderClass = 65;
constexpr int32_t kAudioClipClass = 83;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
constexpr int32_t kMainDataFile = 1;

const char* const kScripts[] = {"skrimUICamera",       "skrimUIItem",          "skrimUIProgressBar",
                                "skrimClippedSprite",  "skrimUIScrollbar",     "skrimUIScrollableArea",
                                "skrimUILayoutContainerSizer", "skrimUIDropDownMenu", "skrimUIDropDownItem",
                                "skrimUIUpDownHoverButton",    "skrimUITextInput",    "skrimUITweenItem",
                                "skrimUISoundItem",    "skrimSpriteAnimation", "skrimUISpriteAnimator"};

// In the order the writer takes them (ascending). A drawn object is its game object, transform, mesh filter,
// renderer and sprite (or text mesh); an item adds its box and its item.
enum : int32_t
{
    kCameraScript = 7300,
    kItemScript,
    kBarScript,
    kClippedScript,
    kScrollbarScript,
    kAreaScript,
    kSizerScript,
    kMenuScript,
    kMenuEntryScript,
    kHoverScript,
    kInputScript,
    kTweenScript,
    kSoundScript,
    kLibraryScript,
    kAnimatorScript,
    kReportScript,
    kClips,                      // down, up, click, release
    kAtlasText = kClips + 4,
    kMaterial,
    kCollectionObject,           // game object, transform, collection, font
    kCollectionTransform,
    kCollection,
    kFont,
    kCameraObject,               // game object, transform, camera, UI camera, report
    kBar = kCameraObject + 5,    // drawn (clipped sprite), progress bar
    kScrollbar = kBar + 6,       // game object, transform, box, item, scrollbar
    kThumb = kScrollbar + 5,     // drawn, box, item
    kMenu = kThumb + 7,          // drawn, box, item, menu
    kSelected = kMenu + 8,       // text
    kEntry = kSelected + 5,      // text, box, item, entry, hover button
    kInput = kEntry + 9,         // drawn, box, item, text input
    kInputLabel = kInput + 8,    // text
    kPlaceholderLabel = kInputLabel + 5,  // text
    kCaret = kPlaceholderLabel + 5,   // drawn
    kPassword = kCaret + 5,      // drawn, box, item, text input
    kPasswordLabel = kPassword + 8,  // text
    kPasswordCaret = kPasswordLabel + 5,  // drawn
    kTween = kPasswordCaret + 5, // drawn, box, item, sounds, tween
    kAnimated = kTween + 9,      // drawn, animation library, UI animator
    kArea = kAnimated + 7,       // game object, transform, box, item, area
    kContent = kArea + 5,        // game object, transform, sizer
    kRow = kContent + 3,         // game object, transform
    kRowSprite = kRow + 2,       // drawn
    kAreaBar = kRowSprite + 5,   // game object, transform, box, item, scrollbar
    kAreaThumb = kAreaBar + 5,   // drawn, box, item
    kLastLocalID = kAreaThumb + 6,
};
static_assert(kLastLocalID == 7454, "the level's own local IDs end at 7454");

// The atlas: a white square and the four frame squares along the bottom row, the font's page at the top.
constexpr int32_t kAtlasSide = 256, kBlock = 8;
constexpr int32_t kWhiteSprite = 0, kFirstFrameSprite = 1;
// One pixel of the font's page is one screen pixel: 30 pixels a unit.
constexpr float kGlyphUnit = 1.0f / 30.0f;
constexpr int32_t kFontPixels = 16;

using samplescript::Reference;
using samplescript::Vector;
using samplescript::Pair;
using samplescript::Colour;

std::array<float, 3> Tint(const uint8_t (&c)[3])
{
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
}

std::vector<uint8_t> Behaviour(int32_t gameObject, int32_t script, const char* className, const FieldValues& values, bool& ok)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, script);
    ok = samplescript::WriteScriptFields(body, className, values) && ok;
    return body.Bytes();
}

// A box collider of the size about (cx, cy) of its object.
std::vector<uint8_t> BoxBody(int32_t gameObject, float width, float height, float cx = 0.0f, float cy = 0.0f)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(0, 0).Bool(false).Bool(true).Align();
    body.Float(width).Float(height).Float(1.0f).Float(cx).Float(cy).Float(0.0f);
    return body.Bytes();
}

struct Placed
{
    const char* name;
    float x, y, z;
    int32_t parent = 0;  // a transform
    std::vector<int32_t> children = {};
};

using Components = std::vector<std::pair<int32_t, int32_t>>;

void AddObject(SerializedFileWriter& file, int32_t id, const Placed& at, const Components& components)
{
    Components all = {{kTransformClass, id + 1}};
    all.insert(all.end(), components.begin(), components.end());
    file.AddObject(id, kGameObjectClass, samplesprites::GameObjectBodyWith(at.name, all));
    file.AddObject(id + 1, kTransformClass, samplesprites::PlacedTransformBody(id, at.x, at.y, at.z, at.children, at.parent));
}

// A tinted rectangle of a sprite of the atlas, width by height, with the components that follow it from id + 5.
void AddDrawn(SerializedFileWriter& file, int32_t id, const Placed& at, const uint8_t (&color)[3], float width, float height,
              const Components& extra = {}, int32_t sprite = kWhiteSprite)
{
    Components components = {{kMeshFilterClass, id + 2}, {kMeshRendererClass, id + 3}, {kBehaviourClass, id + 4}};
    components.insert(components.end(), extra.begin(), extra.end());
    AddObject(file, id, at, components);
    file.AddObject(id + 2, kMeshFilterClass, samplesprites::EmptyFilterBody(id));
    file.AddObject(id + 3, kMeshRendererClass, samplesprites::UnlitRendererBody(id, kMaterial));
    file.AddObject(id + 4, kBehaviourClass, samplesprites::TintedSpriteBody(id, kCollection, sprite, Tint(color), width, height));
}

// A line of toolkit text in the level's font, its left end at the object's origin, vertically centred.
void AddText(SerializedFileWriter& file, int32_t id, const Placed& at, const char* text, const uint8_t (&color)[3], bool& ok,
             const Components& extra = {})
{
    Components components = {{kMeshFilterClass, id + 2}, {kMeshRendererClass, id + 3}, {kBehaviourClass, id + 4}};
    components.insert(components.end(), extra.begin(), extra.end());
    AddObject(file, id, at, components);
    file.AddObject(id + 2, kMeshFilterClass, samplesprites::EmptyFilterBody(id));
    file.AddObject(id + 3, kMeshRendererClass, samplesprites::UnlitRendererBody(id, kMaterial));
    const FieldValue settings = samplescript::Record("skrimTextMeshSettings", {{"formatVersion", samplescript::Int(1)},
                                                                               {"fontData", Reference(kFont)},
                                                                               {"content", samplescript::Text(text)},
                                                                               {"topColor", Colour(color)},
                                                                               {"bottomColor", Colour(color)},
                                                                               {"anchorPoint", samplescript::Int(3)},
                                                                               {"textScale", Vector(1, 1, 1)},
                                                                               {"capacity", samplescript::Int(32)}});
    file.AddObject(id + 4, kBehaviourClass,
                   Behaviour(id, samplesprites::kTextMeshScriptLocalID, "skrimTextMesh", {{"settings", settings}}, ok));
}

// A drawn rectangle with a box of its size and an item (its fields given), then further components.
void AddItem(SerializedFileWriter& file, int32_t id, const Placed& at, const uint8_t (&color)[3], float width, float height,
             const FieldValues& itemFields, bool& ok, const Components& extra = {})
{
    Components components = {{kBoxColliderClass, id + 5}, {kBehaviourClass, id + 6}};
    components.insert(components.end(), extra.begin(), extra.end());
    AddDrawn(file, id, at, color, width, height, components);
    file.AddObject(id + 5, kBoxColliderClass, BoxBody(id, width, height));
    file.AddObject(id + 6, kBehaviourClass, Behaviour(id, kItemScript, "skrimUIItem", itemFields, ok));
}

// The atlas picture and the font's glyph records (codes 0 to 127, the missing ones empty).
bool DrawAtlas(std::vector<uint8_t>& png, std::vector<FieldValues>& glyphs, float& lineAdvance)
{
    std::u32string characters;
    for (char32_t c = 32; c < 127; ++c)
        characters.push_back(c);
    bitmapfont::Page page;
    std::string error;
    if (!bitmapfont::RenderPage(ORVEL_DEFAULT_FONT_FILE, kFontPixels, characters, kAtlasSide, page, error) ||
        page.height > kAtlasSide - 2 * kBlock)
    {
        fprintf(stderr, "orvel-sample-bundle: cannot render the sprite controls' font: %s\n", error.c_str());
        return false;
    }
    Image image(kAtlasSide, kAtlasSide, kTexFormatRGBA32);
    image.ClearImage(ColorRGBA32(0, 0, 0, 0));
    const uint8_t white[3] = {255, 255, 255};
    const uint8_t* blocks[1 + 4] = {white, kFrameColors[0], kFrameColors[1], kFrameColors[2], kFrameColors[3]};
    for (int32_t b = 0; b < 5; ++b)
        image.GetSubImage(2 * kBlock * b, 0, kBlock, kBlock).ClearImage(ColorRGBA32(blocks[b][0], blocks[b][1], blocks[b][2], 255));
    // The page's row 0 is its top; the image's row 0 is its bottom.
    for (int32_t y = 0; y < page.height; ++y)
    {
        uint8_t* row = image.GetRowPtr(kAtlasSide - 1 - y);
        for (int32_t x = 0; x < page.width; ++x)
        {
            const uint8_t a = page.alpha[size_t(y) * size_t(page.width) + size_t(x)];
            row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = 255;
            row[4 * x + 3] = a;
        }
    }
    png = samplesprites::EncodedPNG(image);
    glyphs.assign(128, FieldValues{});
    const float side = float(kAtlasSide);
    for (const bitmapfont::Glyph& g : page.glyphs)
    {
        if (g.code < 0 || g.code >= 128)
            continue;
        // Glyph quads stand on the line's foot: y up from one line below its top.
        const float left = float(g.offsetX) * kGlyphUnit, top = float(page.pixelSize - g.offsetY) * kGlyphUnit;
        glyphs[size_t(g.code)] = {{"quadStart", Vector(left, top, 0)},
                                  {"quadEnd", Vector(left + float(g.width) * kGlyphUnit, top - float(g.height) * kGlyphUnit, 0)},
                                  {"uvStart", Vector(float(g.x) / side, 1.0f - float(g.y) / side, 0)},
                                  {"uvEnd", Vector(float(g.x + g.width) / side, 1.0f - float(g.y + g.height) / side, 0)},
                                  {"penAdvance", samplescript::Float(float(g.advance) * kGlyphUnit)}};
    }
    lineAdvance = float(page.pixelSize) * kGlyphUnit;
    return !png.empty();
}

float BlockU(int32_t block, int32_t texel) { return float(2 * kBlock * block + texel) / float(kAtlasSide); }

bool AddCollectionAndFont(SerializedFileWriter& file, bool& ok)
{
    std::vector<uint8_t> png;
    std::vector<FieldValues> glyphs;
    float lineAdvance = 0.0f;
    if (!DrawAtlas(png, glyphs, lineAdvance))
        return false;
    // Each block's inner texels, so point filtering never reaches a neighbour.
    std::vector<samplesprites::CollectionSprite> sprites;
    const char* names[] = {"white", "frame 0", "frame 1", "frame 2", "frame 3"};
    for (int32_t b = 0; b < 5; ++b)
        sprites.push_back({names[b], BlockU(b, 2), 2.0f / kAtlasSide, BlockU(b, 6), 6.0f / kAtlasSide, 1.0f, 1.0f, 1.0f / kBlock});
    file.AddObject(kAtlasText, kTextAssetClass, samplesprites::AtlasTextBody("SpriteControlsAtlas", png));
    file.AddObject(kMaterial, kMaterialClass, samplesprites::CollectionMaterialBody("SpriteControls", kMainDataFile));
    file.AddObject(kCollectionObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("SpriteControls", {{kTransformClass, kCollectionTransform},
                                                                       {kBehaviourClass, kCollection},
                                                                       {kBehaviourClass, kFont}}));
    file.AddObject(kCollectionTransform, kTransformClass, samplesprites::PlacedTransformBody(kCollectionObject, 0, 0, 0));
    file.AddObject(kCollection, kBehaviourClass,
                   samplesprites::CollectionBody(kCollectionObject, "SpriteControls", sprites, kAtlasText, kMaterial));
    file.AddObject(kFont, kBehaviourClass,
                   Behaviour(kCollectionObject, samplesprites::kFontScriptLocalID, "skrimFontData",
                             {{"formatVersion", samplescript::Int(1)},
                              {"lineAdvance", samplescript::Float(lineAdvance)},
                              {"glyphTable", samplescript::RecordArray("skrimFontGlyph", glyphs)},
                              {"instanceMaterial", samplescript::Flag(true)},
                              {"sourceCollection", Reference(kCollection)},
                              {"baseMaterial", Reference(kMaterial)},
                              {"texelScale", Pair(kGlyphUnit, kGlyphUnit)}},
                             ok));
    return true;
}

void AddClips(SerializedFileWriter& file)
{
    // Four short rising tones: down, up, click and release.
    const float pitches[4] = {440.0f, 550.0f, 660.0f, 880.0f};
    const char* names[4] = {"press", "lift", "click", "let go"};
    constexpr int32_t rate = 22050;
    for (int32_t i = 0; i < 4; ++i)
    {
        const std::vector<uint8_t> bytes =
            synth::EncodeWav(synth::Tone(pitches[i], 0.2f, rate, 1, rate / 8), 1, rate, synth::kWavPcm16);
        file.AddObject(kClips + i, kAudioClipClass, samplesounds::AudioClipBody(names[i], audio::kTypeWav, bytes));
    }
}

void AddCamera(SerializedFileWriter& file, bool& ok)
{
    AddObject(file, kCameraObject, {"Sprite Controls Camera", 0, 0, -10},
              {{kCameraClass, kCameraObject + 2}, {kBehaviourClass, kCameraObject + 3}, {kBehaviourClass, kCameraObject + 4}});
    const float clear[3] = {kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f};
    file.AddObject(kCameraObject + 2, kCameraClass,
                   samplesprites::LevelCameraBody(kCameraObject, clear, true, kOrthographicSize));
    file.AddObject(kCameraObject + 3, kBehaviourClass,
                   Behaviour(kCameraObject, kCameraScript, "skrimUICamera", {{"raycastLayerMask", samplescript::Int(-1)}}, ok));
    file.AddObject(kCameraObject + 4, kBehaviourClass,
                   Behaviour(kCameraObject, kReportScript, "SampleSpriteControlsReport",
                             {{"thumb", Reference(kThumb + 6)},
                              {"bar", Reference(kBar + 5)},
                              {"area", Reference(kArea + 4)},
                              {"rows", Reference(kContent + 2)},
                              {"rowTemplate", Reference(kRow)},
                              {"menu", Reference(kMenu + 7)},
                              {"input", Reference(kInput + 7)},
                              {"password", Reference(kPassword + 7)},
                              {"animator", Reference(kAnimated + 6)}},
                             ok));
}

FieldValues ScrollbarFields(int32_t track, int32_t thumb, float barLength, float thumbLength, int32_t axis, int32_t highlight)
{
    FieldValues fields = {{"uiItem", Reference(track + 3)},
                          {"barLength", samplescript::Float(barLength)},
                          {"thumbBtn", Reference(thumb + 6)},
                          {"thumbTransform", Reference(thumb + 1)},
                          {"thumbLength", samplescript::Float(thumbLength)},
                          {"buttonUpDownScrollDistance", samplescript::Float(1.0f)},
                          {"allowScrollWheel", samplescript::Flag(true)},
                          {"scrollAxes", samplescript::Int(axis)}};
    if (highlight != 0)
        fields["highlightProgressBar"] = Reference(highlight);
    return fields;
}

void AddBarAndScrollbar(SerializedFileWriter& file, bool& ok)
{
    const float barX = kBarLeft + kBarWidth / 2;
    AddObject(file, kBar, {"Progress Bar", barX, kBarY, 0},
              {{kMeshFilterClass, kBar + 2}, {kMeshRendererClass, kBar + 3}, {kBehaviourClass, kBar + 4}, {kBehaviourClass, kBar + 5}});
    file.AddObject(kBar + 2, kMeshFilterClass, samplesprites::EmptyFilterBody(kBar));
    file.AddObject(kBar + 3, kMeshRendererClass, samplesprites::UnlitRendererBody(kBar, kMaterial));
    file.AddObject(kBar + 4, kBehaviourClass,
                   Behaviour(kBar, kClippedScript, "skrimClippedSprite",
                             {{"collection", Reference(kCollection)},
                              {"color", Colour(kBarColor)},
                              {"scale", Vector(kBarWidth, kBarHeight, 1)},
                              {"spriteId", samplescript::Int(kWhiteSprite)},
                              {"clipTopRight", Pair(0, 1)}},
                             ok));
    file.AddObject(kBar + 5, kBehaviourClass, Behaviour(kBar, kBarScript, "skrimUIProgressBar",
                                                        {{"clippedSpriteBar", Reference(kBar + 4)}}, ok));
    // The scrollbar's track is the bar's length; its origin is where the thumb's centre sits at 0.
    AddObject(file, kScrollbar, {"Scrollbar", kThumbStartX, kScrollbarY, 0, 0, {kThumb + 1}},
              {{kBoxColliderClass, kScrollbar + 2}, {kBehaviourClass, kScrollbar + 3}, {kBehaviourClass, kScrollbar + 4}});
    file.AddObject(kScrollbar + 2, kBoxColliderClass,
                   BoxBody(kScrollbar, kTrackLength, kThumbHeight, (kTrackLength - kThumbLength) / 2, 0));
    file.AddObject(kScrollbar + 3, kBehaviourClass, Behaviour(kScrollbar, kItemScript, "skrimUIItem", {}, ok));
    file.AddObject(kScrollbar + 4, kBehaviourClass,
                   Behaviour(kScrollbar, kScrollbarScript, "skrimUIScrollbar",
                             ScrollbarFields(kScrollbar, kThumb, kTrackLength, kThumbLength, 0, kBar + 5), ok));
    AddItem(file, kThumb, {"Thumb", 0, 0, -0.1f, kScrollbar + 1}, kThumbColor, kThumbLength, kThumbHeight, {}, ok);
}

void AddMenu(SerializedFileWriter& file, bool& ok)
{
    AddItem(file, kMenu, {"Drop Down", kMenuX, kMenuY, 0, 0, {kSelected + 1, kEntry + 1}}, kMenuColor, kMenuWidth, kMenuHeight,
            {{"messageTarget", Reference(kCameraObject)}}, ok, {{kBehaviourClass, kMenu + 7}});
    file.AddObject(kMenu + 7, kBehaviourClass,
                   Behaviour(kMenu, kMenuScript, "skrimUIDropDownMenu",
                             {{"dropDownButton", Reference(kMenu + 6)},
                              {"selectedTextMesh", Reference(kSelected + 4)},
                              {"height", samplescript::Float(kMenuHeight)},
                              {"dropDownItemTemplate", Reference(kEntry + 7)},
                              {"startingItemList", samplescript::TextArray({kMenuEntries, kMenuEntries + 4})},
                              {"selectionMessageName", samplescript::Text("MenuSelection")}},
                             ok));
    AddText(file, kSelected, {"Selected", -kTextInset, 0, -0.1f, kMenu + 1}, "", kMenuTextColor, ok);
    // The entry template: its own text is its label; its box spans the menu's width.
    AddText(file, kEntry, {"Entry", -kTextInset, -kMenuHeight, -0.1f, kMenu + 1}, "", kThumbColor, ok,
            {{kBoxColliderClass, kEntry + 5}, {kBehaviourClass, kEntry + 6}, {kBehaviourClass, kEntry + 7}, {kBehaviourClass, kEntry + 8}});
    file.AddObject(kEntry + 5, kBoxColliderClass, BoxBody(kEntry, kMenuWidth, kMenuRowHeight, kTextInset, 0));
    file.AddObject(kEntry + 6, kBehaviourClass, Behaviour(kEntry, kItemScript, "skrimUIItem", {}, ok));
    file.AddObject(kEntry + 7, kBehaviourClass,
                   Behaviour(kEntry, kMenuEntryScript, "skrimUIDropDownItem",
                             {{"uiItem", Reference(kEntry + 6)},
                              {"label", Reference(kEntry + 4)},
                              {"height", samplescript::Float(kMenuRowHeight)}},
                             ok));
    file.AddObject(kEntry + 8, kBehaviourClass,
                   Behaviour(kEntry, kHoverScript, "skrimUIUpDownHoverButton", {{"uiItem", Reference(kEntry + 6)}}, ok));
}

void AddInput(SerializedFileWriter& file, int32_t id, int32_t label, int32_t placeholder, int32_t caret, float y, bool password,
              bool& ok)
{
    std::vector<int32_t> children = {label + 1, caret + 1};
    if (placeholder != 0)
        children.insert(children.begin() + 1, placeholder + 1);
    AddItem(file, id, {password ? "Password" : "Text Input", kInputX, y, 0, 0, children}, kInputColor, kInputWidth, kInputHeight,
            {}, ok, {{kBehaviourClass, id + 7}});
    FieldValues fields = {{"uiItem", Reference(id + 6)},
                          {"inputLabel", Reference(label + 4)},
                          {"cursor", Reference(caret)},
                          {"fieldLength", samplescript::Float(2.0f * kTextInset)},
                          {"maxCharacterLength", samplescript::Int(30)},
                          {"isPasswordField", samplescript::Flag(password)},
                          // An empty mask text masks with an asterisk.
                          {"passwordChar", samplescript::Text(password ? "" : "*")},
                          {"textChangeMethodName", samplescript::Text("")},
                          {"text", samplescript::Text("")}};
    if (placeholder != 0)
    {
        fields["emptyDisplayLabel"] = Reference(placeholder + 4);
        fields["emptyDisplayText"] = samplescript::Text(kPlaceholder);
    }
    file.AddObject(id + 7, kBehaviourClass, Behaviour(id, kInputScript, "skrimUITextInput", fields, ok));
    AddText(file, label, {"Label", -kTextInset, 0, -0.1f, id + 1}, "", kInputTextColor, ok);
    if (placeholder != 0)
        AddText(file, placeholder, {"Placeholder", -kTextInset, 0, -0.1f, id + 1}, kPlaceholder, kPlaceholderColor, ok);
    AddDrawn(file, caret, {"Caret", -kTextInset, 0, -0.15f, id + 1}, kInputTextColor, 0.07f, 0.5f);
}

void AddTweenAndAnimator(SerializedFileWriter& file, bool& ok)
{
    AddItem(file, kTween, {"Tween Item", kTweenX, kTweenY, 0}, kTweenColor, kTweenWidth, kTweenHeight, {}, ok,
            {{kBehaviourClass, kTween + 7}, {kBehaviourClass, kTween + 8}});
    file.AddObject(kTween + 7, kBehaviourClass,
                   Behaviour(kTween, kSoundScript, "skrimUISoundItem",
                             {{"uiItem", Reference(kTween + 6)},
                              {"downButtonSound", Reference(kClips)},
                              {"upButtonSound", Reference(kClips + 1)},
                              {"clickButtonSound", Reference(kClips + 2)},
                              {"releaseButtonSound", Reference(kClips + 3)}},
                             ok));
    file.AddObject(kTween + 8, kBehaviourClass,
                   Behaviour(kTween, kTweenScript, "skrimUITweenItem",
                             {{"uiItem", Reference(kTween + 6)},
                              {"onDownScale", Vector(0.9f, 0.9f, 0.9f)},
                              {"tweenDuration", samplescript::Float(0.1f)},
                              {"canButtonBeHeldDown", samplescript::Flag(true)}},
                             ok));
    const uint8_t white[3] = {255, 255, 255};
    AddDrawn(file, kAnimated, {"UI Animator", kAnimatorX, kAnimatorY, 0}, white, kAnimatorSide, kAnimatorSide,
             {{kBehaviourClass, kAnimated + 5}, {kBehaviourClass, kAnimated + 6}}, kFirstFrameSprite);
    std::vector<FieldValues> frames;
    for (int32_t i = 0; i < 4; ++i)
        frames.push_back({{"collection", Reference(kCollection)}, {"spriteId", samplescript::Int(kFirstFrameSprite + i)}});
    file.AddObject(kAnimated + 5, kBehaviourClass,
                   Behaviour(kAnimated, kLibraryScript, "skrimSpriteAnimation",
                             {{"clips", samplescript::RecordArray("skrimAnimationClip",
                                                                  {{{"name", samplescript::Text("cycle")},
                                                                    {"frames", samplescript::RecordArray("skrimAnimationFrame", frames)},
                                                                    {"fps", samplescript::Float(kAnimatorFps)},
                                                                    {"wrapMode", samplescript::Int(0)}}})}},
                             ok));
    file.AddObject(kAnimated + 6, kBehaviourClass,
                   Behaviour(kAnimated, kAnimatorScript, "skrimUISpriteAnimator",
                             {{"library", Reference(kAnimated + 5)}, {"playOnStart", samplescript::Flag(true)}}, ok));
}

void AddArea(SerializedFileWriter& file, bool& ok)
{
    const float halfWidth = kAreaWidth / 2;
    AddObject(file, kArea, {"Scrollable Area", kAreaX, kAreaTop, 0, 0, {kContent + 1}},
              {{kBoxColliderClass, kArea + 2}, {kBehaviourClass, kArea + 3}, {kBehaviourClass, kArea + 4}});
    file.AddObject(kArea + 2, kBoxColliderClass, BoxBody(kArea, kAreaWidth, kAreaWindow, 0, -kAreaWindow / 2));
    file.AddObject(kArea + 3, kBehaviourClass, Behaviour(kArea, kItemScript, "skrimUIItem", {}, ok));
    file.AddObject(kArea + 4, kBehaviourClass,
                   Behaviour(kArea, kAreaScript, "skrimUIScrollableArea",
                             {{"contentLength", samplescript::Float(kContentLength)},
                              {"visibleAreaLength", samplescript::Float(kAreaWindow)},
                              {"contentContainer", Reference(kContent)},
                              {"scrollBar", Reference(kAreaBar + 4)},
                              {"backgroundUIItem", Reference(kArea + 3)},
                              {"scrollAxes", samplescript::Int(1)},
                              {"allowSwipeScrolling", samplescript::Flag(true)},
                              {"allowScrollWheel", samplescript::Flag(true)},
                              {"contentLayoutContainer", Reference(kContent + 2)}},
                             ok));
    AddObject(file, kContent, {"Rows", -halfWidth, 0, 0.1f, kArea + 1, {kRow + 1}}, {{kBehaviourClass, kContent + 2}});
    file.AddObject(kContent + 2, kBehaviourClass,
                   Behaviour(kContent, kSizerScript, "skrimUILayoutContainerSizer",
                             {{"bMin", Vector(0, -kContentLength, 0)},
                              {"bMax", Vector(kAreaWidth, 0, 0)},
                              {"spacing", samplescript::Float(kRowSpacing)},
                              {"expand", samplescript::Flag(true)}},
                             ok));
    AddObject(file, kRow, {"Row", 0, 0, 0, kContent + 1, {kRowSprite + 1}}, {});
    AddDrawn(file, kRowSprite, {"Row Face", halfWidth, -kRowHeight / 2, 0, kRow + 1}, kRowColors[0], kAreaWidth - 0.1f,
             kRowHeight);
    // The area's scrollbar: its origin where the thumb's centre sits at 0.
    const float thumbStart = kAreaTop - kAreaThumbHeight / 2;
    AddObject(file, kAreaBar, {"Area Scrollbar", kAreaBarX, thumbStart, 0, 0, {kAreaThumb + 1}},
              {{kBoxColliderClass, kAreaBar + 2}, {kBehaviourClass, kAreaBar + 3}, {kBehaviourClass, kAreaBar + 4}});
    file.AddObject(kAreaBar + 2, kBoxColliderClass,
                   BoxBody(kAreaBar, kAreaThumbWidth, kAreaWindow, 0, -(kAreaWindow - kAreaThumbHeight) / 2));
    file.AddObject(kAreaBar + 3, kBehaviourClass, Behaviour(kAreaBar, kItemScript, "skrimUIItem", {}, ok));
    file.AddObject(kAreaBar + 4, kBehaviourClass,
                   Behaviour(kAreaBar, kScrollbarScript, "skrimUIScrollbar",
                             ScrollbarFields(kAreaBar, kAreaThumb, kAreaWindow, kAreaThumbHeight, 1, 0), ok));
    AddItem(file, kAreaThumb, {"Area Thumb", 0, 0, -0.1f, kAreaBar + 1}, kAreaThumbColor, kAreaThumbWidth, kAreaThumbHeight, {},
            ok);
}
} // namespace

bool WriteSpriteControlsLevel(const std::string& path)
{
    bool ok = true;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    file.AddObject(samplesprites::kCollectionScriptLocalID, kScriptClass,
                   samplesprites::ToolkitScriptBody("skrimSpriteCollectionData"));
    file.AddObject(samplesprites::kSpriteScriptLocalID, kScriptClass, samplesprites::ToolkitScriptBody("skrimSprite"));
    file.AddObject(samplesprites::kFontScriptLocalID, kScriptClass, samplesprites::ToolkitScriptBody("skrimFontData"));
    file.AddObject(samplesprites::kTextMeshScriptLocalID, kScriptClass, samplesprites::ToolkitScriptBody("skrimTextMesh"));
    for (int32_t i = 0; i < int32_t(std::size(kScripts)); ++i)
        file.AddObject(kCameraScript + i, kScriptClass, samplesprites::ToolkitScriptBody(kScripts[i]));
    file.AddObject(kReportScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleSpriteControlsReport"));
    AddClips(file);
    if (!AddCollectionAndFont(file, ok))
        return false;
    AddCamera(file, ok);
    AddBarAndScrollbar(file, ok);
    AddMenu(file, ok);
    AddInput(file, kInput, kInputLabel, kPlaceholderLabel, kCaret, kInputY, false, ok);
    AddInput(file, kPassword, kPasswordLabel, 0, kPasswordCaret, kPasswordY, true, ok);
    AddTweenAndAnimator(file, ok);
    AddArea(file, ok);
    file.AddExternal("mainData");
    return ok && file.WriteToFile(path);
}
} // namespace samplespritecontrols
