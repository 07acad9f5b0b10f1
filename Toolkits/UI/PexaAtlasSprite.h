#pragma once
// One named sprite rectangle of an atlas texture, with its nine-slice border and the transparent
// padding trimmed away when the atlas was packed. The panels add the record's operations.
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
};
