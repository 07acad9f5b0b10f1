#include "Tools/SampleBundle/SampleGameSkin.h"

#include <iterator>
#include <string>
#include <vector>

#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SampleBundle/SampleTextureBody.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplegameskin
{
namespace
{
constexpr uint16_t kTextureClass = 28;
constexpr uint16_t kBehaviourClass = 114;
constexpr uint16_t kScriptClass = 115;
constexpr int kPictureSize = 12;

struct SkinPicture
{
    const char* name;
    uint8_t fill[3];
    uint8_t edge[3];
};

// In the order of the built-in resource table's names (local IDs 11001 onwards).
const SkinPicture kPictures[] = {
    {"box.png", {kBoxFill[0], kBoxFill[1], kBoxFill[2]}, {96, 108, 150}},
    {"button active.png", {kButtonActiveFill[0], kButtonActiveFill[1], kButtonActiveFill[2]}, {40, 42, 50}},
    {"button hover.png", {140, 144, 156}, {60, 62, 72}},
    {"button on hover.png", {100, 130, 160}, {60, 62, 72}},
    {"button on.png", {90, 120, 150}, {60, 62, 72}},
    {"button.png", {kButtonFill[0], kButtonFill[1], kButtonFill[2]}, {60, 62, 72}},
    {"horizontal scrollbar thumb.png", {150, 152, 160}, {90, 92, 100}},
    {"horizontal scrollbar.png", {36, 38, 46}, {60, 62, 72}},
    {"horizontalslider.png", {kSliderFill[0], kSliderFill[1], kSliderFill[2]}, {70, 72, 84}},
    {"slider thumb active.png", {kThumbActiveFill[0], kThumbActiveFill[1], kThumbActiveFill[2]}, {120, 90, 30}},
    {"slider thumb.png", {kThumbFill[0], kThumbFill[1], kThumbFill[2]}, {110, 112, 120}},
    {"slidert humb hover.png", {228, 230, 238}, {110, 112, 120}},
    {"toggle active.png", {74, 78, 92}, {40, 42, 50}},
    {"toggle hover.png", {140, 144, 156}, {60, 62, 72}},
    {"toggle on hover.png", {120, 180, 120}, {60, 62, 72}},
    {"toggle on.png", {100, 160, 100}, {60, 62, 72}},
    {"toggle on active.png", {70, 120, 70}, {40, 42, 50}},
    {"toggle.png", {120, 124, 136}, {60, 62, 72}},
    {"vertical scrollbar thumb.png", {kScrollThumbFill[0], kScrollThumbFill[1], kScrollThumbFill[2]}, {90, 92, 100}},
    {"vertical scrollbar.png", {36, 38, 46}, {60, 62, 72}},
    {"verticalslider.png", {kSliderFill[0], kSliderFill[1], kSliderFill[2]}, {70, 72, 84}},
    {"window on.png", {60, 70, 104}, {120, 132, 180}},
    {"window.png", {kWindowFill[0], kWindowFill[1], kWindowFill[2]}, {104, 116, 160}},
    {"textfield.png", {20, 22, 28}, {kTextFieldEdge[0], kTextFieldEdge[1], kTextFieldEdge[2]}},
    {"textfield on.png", {24, 28, 40}, {120, 132, 180}},
    {"textfield hover.png", {28, 30, 38}, {kTextFieldFocusedEdge[0], kTextFieldFocusedEdge[1], kTextFieldFocusedEdge[2]}},
};

// A square picture with a one-pixel edge, opaque.
std::vector<uint8_t> PictureBody(const SkinPicture& picture)
{
    std::vector<uint8_t> pixels(size_t(kPictureSize * kPictureSize * 4));
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x)
        {
            const bool edge = x == 0 || y == 0 || x == kPictureSize - 1 || y == kPictureSize - 1;
            const uint8_t* rgb = edge ? picture.edge : picture.fill;
            uint8_t* p = &pixels[size_t(y * kPictureSize + x) * 4];
            p[0] = rgb[0];
            p[1] = rgb[1];
            p[2] = rgb[2];
            p[3] = 255;
        }
    const std::string name = std::string(picture.name).substr(0, std::string(picture.name).size() - 4);
    return RgbaTextureBody(name.c_str(), kPictureSize, kPictureSize, pixels, true);
}

int32_t PictureID(const char* name)
{
    for (size_t i = 0; i < std::size(kPictures); ++i)
        if (std::string(kPictures[i].name) == name)
            return kFirstTextureLocalID + int32_t(i);
    return 0;
}

struct StateLook
{
    const char* picture;  // null: no background
    float text[4];
};

constexpr float kLightText[4] = {0.92f, 0.92f, 0.95f, 1.0f};

// One style as the native style record stores it.
struct SkinStyle
{
    const char* name;
    StateLook states[8];  // normal, hover, active, focused, on-normal, on-hover, on-active, on-focused
    int32_t border[4], margin[4], padding[4], overflow[4];  // left, right, top, bottom
    int32_t alignment;
    bool wordWrap;
    int32_t imagePosition;
    float contentOffset[2];
    float fixedWidth, fixedHeight;
    bool stretchWidth, stretchHeight;
};

StateLook Look(const char* picture)
{
    return StateLook{picture, {kLightText[0], kLightText[1], kLightText[2], kLightText[3]}};
}

SkinStyle Plain(const char* name)
{
    SkinStyle style{};
    style.name = name;
    for (StateLook& state : style.states)
        state = Look(nullptr);
    style.stretchWidth = true;
    return style;
}

SkinStyle Framed(const char* name, const char* normal, const char* hover, const char* active, const char* onNormal,
                 const char* onHover, int32_t border, int32_t padding)
{
    SkinStyle style = Plain(name);
    style.states[0] = Look(normal);
    style.states[1] = Look(hover);
    style.states[2] = Look(active);
    style.states[3] = Look(hover);
    style.states[4] = Look(onNormal);
    style.states[5] = Look(onHover);
    style.states[6] = Look(active);
    style.states[7] = Look(onHover);
    for (int i = 0; i < 4; ++i)
    {
        style.border[i] = border;
        style.padding[i] = padding;
        style.margin[i] = 4;
    }
    return style;
}

void WriteOffset(ObjectBodyWriter& body, const int32_t values[4])
{
    body.Int32(values[0]).Int32(values[1]).Int32(values[2]).Int32(values[3]);
}

samplescript::FieldValue StyleValue(const SkinStyle& style)
{
    return [style](ObjectBodyWriter& body) {
        body.String(style.name).Align();
        for (const StateLook& state : style.states)
        {
            body.PPtr(0, state.picture != nullptr ? PictureID(state.picture) : 0);
            body.Float(state.text[0]).Float(state.text[1]).Float(state.text[2]).Float(state.text[3]);
        }
        WriteOffset(body, style.border);
        WriteOffset(body, style.margin);
        WriteOffset(body, style.padding);
        WriteOffset(body, style.overflow);
        body.PPtr(0, 0);                                // the GUI's default font
        body.Int32(0).Int32(0).Int32(style.alignment);  // font size, font style, alignment
        body.Bool(style.wordWrap).Bool(true).Align();   // word wrap, rich text
        body.Int32(0).Int32(style.imagePosition);       // text clipping, image position
        body.Float(style.contentOffset[0]).Float(style.contentOffset[1]);
        body.Float(style.fixedWidth).Float(style.fixedHeight);
        body.Bool(style.stretchWidth).Bool(style.stretchHeight).Align();
    };
}

constexpr int32_t kUpperCentre = 1, kMiddleCentre = 4, kMiddleLeft = 3, kUpperLeft = 0;

std::vector<SkinStyle> SkinStyles()
{
    SkinStyle box = Framed("box", "box.png", "box.png", "box.png", "box.png", "box.png", 2, 4);
    box.alignment = kUpperCentre;
    SkinStyle button = Framed("button", "button.png", "button hover.png", "button active.png", "button on.png",
                              "button on hover.png", 2, 4);
    button.alignment = kMiddleCentre;
    button.stretchWidth = false;
    SkinStyle toggle = Framed("toggle", "toggle.png", "toggle hover.png", "toggle active.png", "toggle on.png",
                              "toggle on hover.png", 2, 3);
    toggle.alignment = kMiddleLeft;
    SkinStyle label = Plain("label");
    label.alignment = kMiddleLeft;
    for (int i = 0; i < 4; ++i)
        label.padding[i] = 2;
    SkinStyle textField = Framed("textfield", "textfield.png", "textfield hover.png", "textfield on.png",
                                 "textfield on.png", "textfield on.png", 3, 3);
    textField.alignment = kUpperLeft;
    SkinStyle textArea = textField;
    textArea.name = "textarea";
    textArea.wordWrap = true;
    SkinStyle window = Framed("window", "window.png", "window.png", "window.png", "window on.png", "window on.png", 4, 6);
    window.padding[2] = 18;
    window.alignment = kUpperCentre;
    window.contentOffset[1] = -18.0f;  // the title in the strip above the content
    SkinStyle horizontalSlider = Framed("horizontalslider", "horizontalslider.png", "horizontalslider.png",
                                        "horizontalslider.png", "horizontalslider.png", "horizontalslider.png", 2, 0);
    horizontalSlider.fixedHeight = float(kThumbSize);
    SkinStyle horizontalThumb = Framed("horizontalsliderthumb", "slider thumb.png", "slidert humb hover.png",
                                       "slider thumb active.png", "slider thumb.png", "slidert humb hover.png", 2, 0);
    horizontalThumb.fixedWidth = horizontalThumb.fixedHeight = float(kThumbSize);
    SkinStyle verticalSlider = Framed("verticalslider", "verticalslider.png", "verticalslider.png",
                                      "verticalslider.png", "verticalslider.png", "verticalslider.png", 2, 0);
    verticalSlider.fixedWidth = float(kThumbSize);
    SkinStyle verticalThumb = horizontalThumb;
    verticalThumb.name = "verticalsliderthumb";
    SkinStyle horizontalScrollbar = Framed("horizontalscrollbar", "horizontal scrollbar.png", "horizontal scrollbar.png",
                                           "horizontal scrollbar.png", "horizontal scrollbar.png",
                                           "horizontal scrollbar.png", 2, 0);
    horizontalScrollbar.fixedHeight = 15.0f;
    SkinStyle horizontalScrollThumb = Framed("horizontalscrollbarthumb", "horizontal scrollbar thumb.png",
                                             "horizontal scrollbar thumb.png", "horizontal scrollbar thumb.png",
                                             "horizontal scrollbar thumb.png", "horizontal scrollbar thumb.png", 3, 0);
    horizontalScrollThumb.padding[0] = horizontalScrollThumb.padding[1] = 6;
    horizontalScrollThumb.fixedHeight = 13.0f;
    SkinStyle verticalScrollbar = Framed("verticalscrollbar", "vertical scrollbar.png", "vertical scrollbar.png",
                                         "vertical scrollbar.png", "vertical scrollbar.png", "vertical scrollbar.png", 2, 0);
    verticalScrollbar.fixedWidth = 15.0f;
    verticalScrollbar.stretchWidth = false;
    verticalScrollbar.stretchHeight = true;
    SkinStyle verticalScrollThumb = Framed("verticalscrollbarthumb", "vertical scrollbar thumb.png",
                                           "vertical scrollbar thumb.png", "vertical scrollbar thumb.png",
                                           "vertical scrollbar thumb.png", "vertical scrollbar thumb.png", 3, 0);
    verticalScrollThumb.padding[2] = verticalScrollThumb.padding[3] = 6;
    verticalScrollThumb.fixedWidth = 13.0f;
    verticalScrollThumb.stretchWidth = false;
    // The scrollers' arrow buttons take no room in this skin.
    SkinStyle scrollView = Plain("scrollview");
    scrollView.stretchHeight = true;
    return {box,
            button,
            toggle,
            label,
            textField,
            textArea,
            window,
            horizontalSlider,
            horizontalThumb,
            verticalSlider,
            verticalThumb,
            horizontalScrollbar,
            horizontalScrollThumb,
            Plain("horizontalscrollbarleftbutton"),
            Plain("horizontalscrollbarrightbutton"),
            verticalScrollbar,
            verticalScrollThumb,
            Plain("verticalscrollbarupbutton"),
            Plain("verticalscrollbardownbutton"),
            scrollView};
}

// The skin's slot fields, slot 1 first (GUISkin's own order).
const char* const kSlotFields[] = {
    "m_Box", "m_Button", "m_Toggle", "m_Label", "m_TextField", "m_TextArea", "m_Window", "m_HorizontalSlider",
    "m_HorizontalSliderThumb", "m_VerticalSlider", "m_VerticalSliderThumb", "m_HorizontalScrollbar",
    "m_HorizontalScrollbarThumb", "m_HorizontalScrollbarLeftButton", "m_HorizontalScrollbarRightButton",
    "m_VerticalScrollbar", "m_VerticalScrollbarThumb", "m_VerticalScrollbarUpButton",
    "m_VerticalScrollbarDownButton", "m_ScrollView",
};

void WriteColour(ObjectBodyWriter& body, float r, float g, float b, float a)
{
    body.Float(r).Float(g).Float(b).Float(a);
}

std::vector<uint8_t> SkinBody(bool& written)
{
    ObjectBodyWriter body;
    body.PPtr(0, 0).Bool(true).Align().PPtr(0, kSkinScriptLocalID).String("GameSkin");
    samplescript::FieldValues values;
    values["m_Font"] = [](ObjectBodyWriter& b) { b.PPtr(0, 0); };
    const std::vector<SkinStyle> styles = SkinStyles();
    for (size_t i = 0; i < std::size(kSlotFields); ++i)
        values[kSlotFields[i]] = StyleValue(styles[i]);
    values["m_CustomStyles"] = [](ObjectBodyWriter& b) { b.Int32(0); };
    values["m_Settings"] = [](ObjectBodyWriter& b) {
        b.Bool(true).Align().Bool(true).Align();  // each field aligned after, as nested fields are
        WriteColour(b, 1.0f, 1.0f, 1.0f, 1.0f);
        b.Float(-1.0f);
        WriteColour(b, 0.5f, 0.5f, 1.0f, 1.0f);
    };
    written = samplescript::WriteScriptFields(body, "OrvelEngine.GUISkin", values);
    return body.Bytes();
}

std::vector<uint8_t> SkinScriptBody()
{
    ObjectBodyWriter body;
    body.String("GUISkin").Int32(0).UInt32Value(0).String("GUISkin").String("OrvelEngine").String("OrvelEngine.dll");
    body.Bool(false);
    return body.Bytes();
}
} // namespace

bool AddGameSkin(SerializedFileWriter& file)
{
    bool written = false;
    const std::vector<uint8_t> skin = SkinBody(written);
    if (!written)
        return false;
    file.AddObject(kSkinLocalID, kBehaviourClass, skin);
    int32_t localID = kFirstTextureLocalID;
    for (const SkinPicture& picture : kPictures)
    {
        const std::vector<uint8_t> texture = PictureBody(picture);
        if (texture.empty())
            return false;
        file.AddObject(localID++, kTextureClass, texture);
    }
    file.AddObject(kSkinScriptLocalID, kScriptClass, SkinScriptBody());
    return true;
}
} // namespace samplegameskin
