#pragma once
// Rich-text markup: finds the tags of a UTF-16 text and decodes them into FormatTag records. Tags keep their
// character positions; markup that does not nest properly yields no records at all.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Text/FormatTag.h"

// Tag names in the order they are tried; the last four are attributes of a quad.
enum FormatTagName
{
    kTagNameBold,
    kTagNameItalic,
    kTagNameColor,
    kTagNameSize,
    kTagNameMaterial,
    kTagNameQuad,
    kTagNameX,
    kTagNameY,
    kTagNameWidth,
    kTagNameHeight,
    kTagNameCount
};

// The text a parse walks over.
struct MarkupText
{
    const uint16_t* chars;
    int32_t length;
};

void ParseFormatTags(const uint16_t* text, int32_t length, std::vector<FormatTag>& tags);
// A colour name (22, any ASCII case) or '#' with 3, 4, 6 or 8 hex digits; anything else is opaque white.
ColorRGBA32 ParseColorValue(const std::string& value);

// The steps of the parse; position is moved as each one says.
int MatchTagName(const MarkupText& text, int32_t& position, bool& closing);
int MatchTagAttribute(const MarkupText& text, int32_t& position);
std::string ReadTagValue(const MarkupText& text, int32_t& position, bool stopAtSpace);
void ParseQuadAttributes(const MarkupText& text, int32_t& position, FormatTag& tag);
bool AreFormatTagsBalanced(const std::vector<FormatTag>& tags);

// Decimal numbers of tag values: leading blanks, an optional sign, digits (and for floats a fraction and an
// exponent). Integers saturate at the 32-bit range; nothing readable gives the fallback.
int32_t ParseTagInteger(const std::string& value);
float ParseTagFloat(const std::string& value, float fallback);
