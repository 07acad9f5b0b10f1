#include "Toolkits/UI/PexaAtlasSprite.h"

using namespace managed::literals;

ORVEL_DEFINE_CLASS(PexaAtlasSprite, System::Object, "Assembly-CSharp.dll", "", "PexaAtlasSprite")
{
    c.Serializable();
}

void PexaAtlasSprite::Ctor()
{
    name = "Sprite"_s;
}

void PexaAtlasSprite::SetRect(int32_t left, int32_t top, int32_t w, int32_t h)
{
    x = left;
    y = top;
    width = w;
    height = h;
}

void PexaAtlasSprite::SetPadding(int32_t left, int32_t bottom, int32_t right, int32_t top)
{
    paddingLeft = left;
    paddingBottom = bottom;
    paddingRight = right;
    paddingTop = top;
}

void PexaAtlasSprite::SetBorder(int32_t left, int32_t bottom, int32_t right, int32_t top)
{
    borderLeft = left;
    borderBottom = bottom;
    borderRight = right;
    borderTop = top;
}

void PexaAtlasSprite::CopyFrom(PexaAtlasSprite* other)
{
    managed::NullCheck(other);
    name = other->name;
    SetRect(other->x, other->y, other->width, other->height);
    CopyBorders(other);
    SetPadding(other->paddingLeft, other->paddingBottom, other->paddingRight, other->paddingTop);
}

void PexaAtlasSprite::CopyBorders(PexaAtlasSprite* other)
{
    managed::NullCheck(other);
    SetBorder(other->borderLeft, other->borderBottom, other->borderRight, other->borderTop);
}
