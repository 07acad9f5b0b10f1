#pragma once
// One named sprite rectangle of an atlas texture, with its nine-slice border and the transparent
// padding trimmed away when the atlas was packed.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class PexaAtlasSprite : public System::Object
{
    ORVEL_CLASS(PexaAtlasSprite)
public:
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(x, int32_t);
    ORVEL_DECLARE_FIELD(y, int32_t);
    ORVEL_DECLARE_FIELD(width, int32_t);
    ORVEL_DECLARE_FIELD(height, int32_t);
    ORVEL_DECLARE_FIELD(borderLeft, int32_t);
    ORVEL_DECLARE_FIELD(borderRight, int32_t);
    ORVEL_DECLARE_FIELD(borderTop, int32_t);
    ORVEL_DECLARE_FIELD(borderBottom, int32_t);
    ORVEL_DECLARE_FIELD(paddingLeft, int32_t);
    ORVEL_DECLARE_FIELD(paddingRight, int32_t);
    ORVEL_DECLARE_FIELD(paddingTop, int32_t);
    ORVEL_DECLARE_FIELD(paddingBottom, int32_t);

    void Ctor();
    bool get_hasBorder() const { return (borderLeft | borderRight | borderTop | borderBottom) != 0; }
    ORVEL_EXPOSE(get_hasBorder);
    bool get_hasPadding() const { return (paddingLeft | paddingRight | paddingTop | paddingBottom) != 0; }
    ORVEL_EXPOSE(get_hasPadding);
    ORVEL_DECLARE_METHOD(SetRect, void(int32_t x, int32_t y, int32_t width, int32_t height));
    // Both take the sides in the order left, bottom, right, top.
    ORVEL_DECLARE_METHOD(SetPadding, void(int32_t left, int32_t bottom, int32_t right, int32_t top));
    ORVEL_DECLARE_METHOD(SetBorder, void(int32_t left, int32_t bottom, int32_t right, int32_t top));
    ORVEL_DECLARE_METHOD(CopyFrom, void(PexaAtlasSprite* other));
    ORVEL_DECLARE_METHOD(CopyBorders, void(PexaAtlasSprite* other));
};
