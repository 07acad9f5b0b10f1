#pragma once
// The native records behind the script side's GUIStyle and RectOffset: a style's name, eight states
// (background texture and text colour), four rect offsets, its font and its text and layout settings, with
// their binary transfer. Drawing and measuring live with the immediate-mode GUI (Runtime/IMGUI).
#include <cstdint>
#include <string>

#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

class GUIState;
class Font;
struct GUIContent;
struct CachedTextGenerator;

// Four insets: left, right, top, bottom.
struct RectOffset
{
    int32_t m_Left = 0;
    int32_t m_Right = 0;
    int32_t m_Top = 0;
    int32_t m_Bottom = 0;

    bool operator==(const RectOffset&) const = default;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Left, "m_Left");
        transfer.Transfer(m_Right, "m_Right");
        transfer.Transfer(m_Top, "m_Top");
        transfer.Transfer(m_Bottom, "m_Bottom");
    }
};

// A persistent reference held as an instance ID (0 for none).
struct GUIStyleReference
{
    int32_t m_InstanceID = 0;

    int32_t GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int32_t instanceID) { m_InstanceID = instanceID; }
    bool operator==(const GUIStyleReference&) const = default;
};

struct GUIStyleColor
{
    float r = 0.0F;
    float g = 0.0F;
    float b = 0.0F;
    float a = 1.0F;
    bool operator==(const GUIStyleColor&) const = default;
};

struct GUIStyleState
{
    GUIStyleReference m_Background;
    GUIStyleColor m_TextColor;
    bool operator==(const GUIStyleState&) const = default;
};

struct GUIStyle
{
    enum
    {
        kStateCount = 8
    };

    std::string m_Name;
    GUIStyleState m_States[kStateCount];  // normal, hover, active, focused, on-normal, on-hover, on-active, on-focused
    RectOffset m_Border;
    RectOffset m_Margin;
    RectOffset m_Padding;
    RectOffset m_Overflow;
    GUIStyleReference m_Font;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    int32_t m_Alignment = 0;
    bool m_WordWrap = false;
    bool m_RichText = true;
    int32_t m_TextClipping = 0;
    int32_t m_ImagePosition = 0;
    float m_ContentOffset[2] = {0.0F, 0.0F};
    float m_FixedWidth = 0.0F;
    float m_FixedHeight = 0.0F;
    bool m_StretchWidth = true;
    bool m_StretchHeight = false;
    float clipOffset[2] = {0.0F, 0.0F};  // set by scrolling text fields; not serialized

    bool operator==(const GUIStyle&) const = default;

    // Draws for a control: hover, active and focus come from the GUI state and the pointer.
    void DrawForControl(GUIState& state, const Rectf& rect, const GUIContent& content, int32_t controlID,
                        bool on) const;
    void Draw(GUIState& state, const Rectf& rect, const GUIContent& content, bool hover, bool active, bool on,
              bool focus) const;
    Vector2f CalcSize(GUIState& state, const GUIContent& content) const;
    float CalcHeight(GUIState& state, const GUIContent& content, float width) const;
    // (minimum, maximum) width.
    Vector2f CalcMinMaxWidth(GUIState& state, const GUIContent& content) const;
    Vector2f GetCursorPixelPosition(GUIState& state, const Rectf& rect, const GUIContent& content,
                                    int32_t index) const;
    float GetLineHeight() const;
    // The style's font, else the default font, else the built-in one (null when none exists).
    Font* GetCurrentFont() const;
    // Places the image and the text inside the content rectangle; returns the content size.
    Vector2f CalcContentRects(const Rectf& contentRect, Vector2f imageSize, Vector2f textSize, Rectf& outImage,
                              Rectf& outText) const;
    static void SetDefaultFont(Font* font);
    static Font* GetBuiltinDefaultFont();

    // The binary layout (the type tree is built by the script-field type-tree family).
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Align();
        transfer.Align();
        for (GUIStyleState& state : m_States)
        {
            transfer.TransferPPtr(state.m_Background);
            transfer.Transfer(state.m_TextColor.r, "r");
            transfer.Transfer(state.m_TextColor.g, "g");
            transfer.Transfer(state.m_TextColor.b, "b");
            transfer.Transfer(state.m_TextColor.a, "a");
        }
        m_Border.Transfer(transfer);
        m_Margin.Transfer(transfer);
        m_Padding.Transfer(transfer);
        m_Overflow.Transfer(transfer);
        transfer.TransferPPtr(m_Font);
        transfer.Transfer(m_FontSize, "m_FontSize");
        transfer.Transfer(m_FontStyle, "m_FontStyle");
        transfer.Transfer(m_Alignment, "m_Alignment");
        transfer.Transfer(m_WordWrap, "m_WordWrap");
        transfer.Transfer(m_RichText, "m_RichText");
        transfer.Align();
        transfer.Transfer(m_TextClipping, "m_TextClipping");
        transfer.Transfer(m_ImagePosition, "m_ImagePosition");
        transfer.Transfer(m_ContentOffset[0], "x");
        transfer.Transfer(m_ContentOffset[1], "y");
        transfer.Transfer(m_FixedWidth, "m_FixedWidth");
        transfer.Transfer(m_FixedHeight, "m_FixedHeight");
        transfer.Transfer(m_StretchWidth, "m_StretchWidth");
        transfer.Transfer(m_StretchHeight, "m_StretchHeight");
        transfer.Align();
    }
};
