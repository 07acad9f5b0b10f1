#pragma once
// Lays one toolkit text out into caller-owned arrays: measuring, anchor and alignment offsets, inline
// colour codes, one quad per character slot and the triangle indices. Its working state is shared.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "Toolkits/Skrimkit/Text/skrimTextMeshSettings.h"

namespace Skrimkit
{
class skrimTextGeometryInput : public System::Object
{
    ORVEL_CLASS(skrimTextGeometryInput)
public:
    ORVEL_DECLARE_FIELD(settings, managed::Ref<skrimTextMeshSettings>);
    ORVEL_DECLARE_FIELD(font, managed::Ref<skrimFontData>);
    ORVEL_DECLARE_FIELD(formattedText, managed::Ref<System::String>);

    void Ctor();
};

class skrimTextGeometry : public System::Object
{
    ORVEL_CLASS(skrimTextGeometry)
public:
    ORVEL_DECLARE_STATIC_FIELD(input, managed::Ref<skrimTextGeometryInput>);
    ORVEL_DECLARE_STATIC_FIELD(channelColors, managed::Ref<managed::Array<OrvelEngine::Color32>>);
    ORVEL_DECLARE_STATIC_FIELD(currentTopColor, OrvelEngine::Color32);
    ORVEL_DECLARE_STATIC_FIELD(currentBottomColor, OrvelEngine::Color32);
    ORVEL_DECLARE_STATIC_FIELD(gradientUOffset, float);
    ORVEL_DECLARE_STATIC_FIELD(gradientCount, int32_t);

    static managed::Ref<skrimTextGeometryInput> PrepareInput(skrimTextMeshSettings* settings, skrimFontData* font,
                                                             System::String* formattedText);
    ORVEL_EXPOSE(PrepareInput);
    // (vertex count, index count) of the input's capacity.
    static void GetBufferSizes(skrimTextGeometryInput* in, int32_t& vertexCount, int32_t& indexCount);
    static int32_t FillGeometry(managed::Array<OrvelEngine::Vector3>* vertices, managed::Array<OrvelEngine::Vector2>* uvs,
                                managed::Array<OrvelEngine::Vector2>* uv2s, managed::Array<OrvelEngine::Color32>* colors,
                                int32_t firstVertex, skrimTextGeometryInput* in);
    ORVEL_EXPOSE(FillGeometry);
    static void FillIndices(managed::Array<int32_t>* indices, int32_t firstIndex, int32_t firstVertex,
                            skrimTextGeometryInput* in);
    ORVEL_EXPOSE(FillIndices);
    static OrvelEngine::Vector2 MeasureLines(System::String* text, skrimTextGeometryInput* in);
    ORVEL_EXPOSE(MeasureLines);
    static float AnchorYOffset(skrimTextGeometryInput* in, float height);
    ORVEL_EXPOSE(AnchorYOffset);
    static float AlignXOffset(skrimTextGeometryInput* in, float width);
    ORVEL_EXPOSE(AlignXOffset);
    // Applies the code whose letter is at `at` (just after a caret); returns the characters it takes.
    static int32_t ParseStyleCode(System::String* text, int32_t at);
    ORVEL_EXPOSE(ParseStyleCode);
    // The letter and digits that follow a caret for the code letter: 9 'C', 17 'G', 5 'c', 9 'g', else 0.
    static int32_t StyleCodeLength(char16_t letter);
    // The colour the layout shows after a malformed code.
    static OrvelEngine::Color32 ErrorColor() { return OrvelEngine::Color32(255, 0, 255, 255); }

private:
    static void EnsureStatics();
    static float LineAdvance(skrimTextGeometryInput* in);
};
} // namespace Skrimkit
