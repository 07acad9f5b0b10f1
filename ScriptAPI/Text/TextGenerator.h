#pragma once
// OrvelEngine.TextGenerator: lays text out through the engine and keeps the last string, settings and
// result, so that a repeated request is answered without laying out again. Its first field is the native
// record it made on construction; Dispose (or the finalizer) frees it, and every call after that raises
// NullReferenceException "GetRef".
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Text/TextGenerationSettings.h"
#include "ScriptAPI/Text/UICharInfo.h"
#include "ScriptAPI/UIVertex.h"

namespace OrvelEngine
{
class TextGenerator : public System::Object
{
    ORVEL_CLASS(TextGenerator)
public:
    template <typename T>
    using List = System::Collections::Generic::List<T>;

    ORVEL_DECLARE_FIELD_WITH(m_Ptr, (.Private()), void*);
    ORVEL_DECLARE_FIELD_WITH(lastString, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(lastSettings, (.Private()), TextGenerationSettings);
    ORVEL_DECLARE_FIELD_WITH(hasGenerated, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(lastValid, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(vertexList, (.Private().ReadOnly()), managed::Ref<List<UIVertex>>);
    ORVEL_DECLARE_FIELD_WITH(characterList, (.Private().ReadOnly()), managed::Ref<List<UICharInfo>>);
    ORVEL_DECLARE_FIELD_WITH(lineList, (.Private().ReadOnly()), managed::Ref<List<UILineInfo>>);
    ORVEL_DECLARE_FIELD_WITH(vertsCached, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(charactersCached, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(linesCached, (.Private()), bool);

    void Ctor() { Ctor(50); }
    void Ctor(int32_t initialCapacity);
    ORVEL_EXPOSE_CONSTRUCTOR(int32_t);
    ORVEL_DECLARE_METHOD(Init, void());
    ORVEL_DECLARE_METHOD(Dispose_cpp, void());
    ORVEL_DECLARE_METHOD(Dispose, void());
    void Finalize();

    ORVEL_DECLARE_METHOD(Invalidate, void());
    // Lays out again only when the string or the settings differ from the last population's.
    ORVEL_DECLARE_METHOD(Populate, bool(System::String* str, TextGenerationSettings settings));
    ORVEL_DECLARE_METHOD(PopulateAlways, bool(System::String* str, TextGenerationSettings settings));
    // The size of the text without a width (and, for the height, without a height) limit; the caller's
    // settings stay as they are.
    ORVEL_DECLARE_METHOD(GetPreferredWidth, float(System::String* str, TextGenerationSettings settings));
    ORVEL_DECLARE_METHOD(GetPreferredHeight, float(System::String* str, TextGenerationSettings settings));

    // The last population's results, read from the engine on first access after it.
    ORVEL_DECLARE_METHOD(get_verts, managed::Ref<List<UIVertex>>());
    ORVEL_DECLARE_METHOD(get_characters, managed::Ref<List<UICharInfo>>());
    ORVEL_DECLARE_METHOD(get_lines, managed::Ref<List<UILineInfo>>());
    // Fill the caller's list directly; null raises ArgumentException.
    ORVEL_DECLARE_METHOD(GetVertices, void(List<UIVertex>* vertices));
    ORVEL_DECLARE_METHOD(GetCharacters, void(List<UICharInfo>* characters));
    ORVEL_DECLARE_METHOD(GetLines, void(List<UILineInfo>* lines));
    ORVEL_DECLARE_METHOD(GetVerticesInternal, void(System::Object* vertices));
    ORVEL_DECLARE_METHOD(GetCharactersInternal, void(System::Object* characters));
    ORVEL_DECLARE_METHOD(GetLinesInternal, void(System::Object* lines));
    ORVEL_DECLARE_METHOD(GetVerticesArray, managed::Ref<managed::Array<UIVertex>>());
    ORVEL_DECLARE_METHOD(GetCharactersArray, managed::Ref<managed::Array<UICharInfo>>());
    ORVEL_DECLARE_METHOD(GetLinesArray, managed::Ref<managed::Array<UILineInfo>>());

    ORVEL_DECLARE_METHOD(get_rectExtents, Rect());
    ORVEL_DECLARE_METHOD(get_vertexCount, int32_t());
    ORVEL_DECLARE_METHOD(get_characterCount, int32_t());
    ORVEL_DECLARE_METHOD(get_lineCount, int32_t());
    ORVEL_DECLARE_METHOD(get_fontSizeUsedForBestFit, int32_t());
    // The characters the vertices draw: 0 for an empty last string, else at most its length.
    ORVEL_DECLARE_METHOD(get_characterCountVisible, int32_t());

private:
    bool Populate_Internal(System::String* str, Font* font, Color color, int32_t fontSize, float scaleFactor,
                           float lineSpacing, FontStyle style, bool richText, bool resizeTextForBestFit,
                           int32_t resizeTextMinSize, int32_t resizeTextMaxSize, int32_t verticalOverFlow,
                           int32_t horizontalOverflow, bool updateBounds, TextAnchor anchor, Vector2 extents,
                           Vector2 pivot, bool generateOutOfBounds);
    // The settings a font that is not dynamic can use: its own size and style, no best fit.
    static TextGenerationSettings ValidatedSettings(TextGenerationSettings settings);
};
} // namespace OrvelEngine
