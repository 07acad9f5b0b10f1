#pragma once
// The stored settings of one toolkit text: font, content, colours, anchor, scale, spacing and wrapping.
#include <cstdint>

#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"
#include "Toolkits/Skrimkit/Fonts/skrimFontData.h"

namespace Skrimkit
{
class skrimTextMeshSettings : public System::Object
{
    ORVEL_CLASS(skrimTextMeshSettings)
public:
    // 16-bit indices hold 4 vertices for at most this many characters.
    static constexpr int32_t kMaxCapacity = 16383;

    ORVEL_DECLARE_FIELD(formatVersion, int32_t);
    ORVEL_DECLARE_FIELD(fontData, managed::Ref<skrimFontData>);
    ORVEL_DECLARE_FIELD(content, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(topColor, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(bottomColor, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(gradientEnabled, bool);
    ORVEL_DECLARE_FIELD(gradientIndex, int32_t);
    ORVEL_DECLARE_FIELD(anchorPoint, int32_t);
    ORVEL_DECLARE_FIELD(drawOrder, int32_t);
    ORVEL_DECLARE_FIELD(textScale, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(applyKerning, bool);
    ORVEL_DECLARE_FIELD(capacity, int32_t);
    ORVEL_DECLARE_FIELD(inlineStyles, bool);
    ORVEL_DECLARE_FIELD(wrapEnabled, bool);
    ORVEL_DECLARE_FIELD(wrapWidth, int32_t);
    ORVEL_DECLARE_FIELD(letterSpacing, float);
    ORVEL_DECLARE_FIELD(lineGap, float);

    void Ctor();
    // The capacity kept within what the mesh's indices address; a value outside is logged.
    static int32_t ClampCapacity(int32_t value);
};
} // namespace Skrimkit
