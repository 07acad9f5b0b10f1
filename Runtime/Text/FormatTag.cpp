#include "Runtime/Text/FormatTag.h"

#include "Runtime/Text/CharacterInfo.h"

FormatStack InitFormatStack(ColorRGBA32 color, int32_t size, uint32_t style)
{
    FormatState state;
    state.style = style;
    state.color = color;
    state.size = size;
    return FormatStack(1, state);
}

void ApplyFormatTag(FormatStack& stack, const FormatTag& tag)
{
    if (stack.empty())
        stack.push_back(FormatState());
    if ((tag.flags & kFormatTagClosing) != 0)
    {
        // Unbalanced markup never empties the stack: the base formatting stays in force.
        if (stack.size() > 1)
            stack.pop_back();
        return;
    }
    FormatState state = stack.back();
    if ((tag.flags & kFormatTagBold) != 0)
        state.style |= kFontStyleBold;
    if ((tag.flags & kFormatTagItalic) != 0)
        state.style |= kFontStyleItalic;
    if ((tag.flags & kFormatTagColor) != 0)
        state.color = tag.color;
    if ((tag.flags & kFormatTagSize) != 0)
        state.size = tag.size;
    if ((tag.flags & kFormatTagMaterial) != 0)
        state.material = tag.material;
    stack.push_back(state);
}
