#include "ScriptAPI/Text/TextGenerator.h"

#include "Platform/Managed/Arithmetic.h"
#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Mathf.h"

namespace OrvelEngine
{
using managed::Ref;

// Freeing the native record touches nothing else of the engine: any thread may finalize.
ORVEL_DEFINE_CLASS(TextGenerator, System::Object, "OrvelEngine.dll", "OrvelEngine", "TextGenerator")
{
    c.Sealed();
    c.Implements(System::IDisposable::Class());
    c.Finalizer<&TextGenerator::Finalize>(false);
}

void TextGenerator::Ctor(int32_t initialCapacity)
{
    vertexList = managed::New<List<UIVertex>>((initialCapacity + 1) * 4);
    characterList = managed::New<List<UICharInfo>>(initialCapacity + 1);
    lineList = managed::New<List<UILineInfo>>(20);
    Init();
}

void TextGenerator::Init()
{
    ORVEL_ICALL(void (*)(TextGenerator*), "OrvelEngine.TextGenerator::Init()")(this);
}

void TextGenerator::Dispose_cpp()
{
    ORVEL_ICALL(void (*)(TextGenerator*), "OrvelEngine.TextGenerator::Dispose_cpp()")(this);
}

void TextGenerator::Dispose()
{
    Dispose_cpp();
}

void TextGenerator::Finalize()
{
    Dispose();
}

void TextGenerator::Invalidate()
{
    hasGenerated = false;
}

bool TextGenerator::Populate(System::String* str, TextGenerationSettings settings)
{
    if (hasGenerated && System::String::Equals(str, lastString.Get()) && settings.Equals(lastSettings))
        return lastValid;
    return PopulateAlways(str, settings);
}

TextGenerationSettings TextGenerator::ValidatedSettings(TextGenerationSettings settings)
{
    if (OrvelEngine::Object::op_Inequality(settings.font.Get(), nullptr) && settings.font->get_dynamic())
        return settings;
    if (settings.fontSize != 0 || settings.fontStyle != FontStyle::Normal)
    {
        Debug::LogWarning(ORVEL_STR(
            "Font size and style overrides are only supported for dynamic fonts; size 0 and style Normal are used."));
        settings.fontSize = 0;
        settings.fontStyle = FontStyle::Normal;
    }
    if (settings.resizeTextForBestFit)
    {
        Debug::LogWarning(ORVEL_STR("Best fit is only supported for dynamic fonts; it is switched off."));
        settings.resizeTextForBestFit = false;
    }
    return settings;
}

bool TextGenerator::PopulateAlways(System::String* str, TextGenerationSettings settings)
{
    lastString = str;
    hasGenerated = true;
    vertsCached = false;
    charactersCached = false;
    linesCached = false;
    lastSettings = settings;
    const TextGenerationSettings s = ValidatedSettings(settings);
    lastValid = Populate_Internal(str, s.font.Get(), s.color, s.fontSize, s.scaleFactor, s.lineSpacing, s.fontStyle,
                                  s.richText, s.resizeTextForBestFit, s.resizeTextMinSize, s.resizeTextMaxSize,
                                  s.verticalOverflow, s.horizontalOverflow, s.updateBounds, s.textAnchor,
                                  s.generationExtents, s.pivot, s.generateOutOfBounds);
    return lastValid;
}

bool TextGenerator::Populate_Internal(System::String* str, Font* font, Color color, int32_t fontSize,
                                      float scaleFactor, float lineSpacing, FontStyle style, bool richText,
                                      bool resizeTextForBestFit, int32_t resizeTextMinSize, int32_t resizeTextMaxSize,
                                      int32_t verticalOverFlow, int32_t horizontalOverflow, bool updateBounds,
                                      TextAnchor anchor, Vector2 extents, Vector2 pivot, bool generateOutOfBounds)
{
    return ORVEL_ICALL(bool (*)(TextGenerator*, System::String*, Font*, Color*, int32_t, float, float, int32_t, bool,
                                bool, int32_t, int32_t, int32_t, int32_t, bool, int32_t, float, float, float, float,
                                bool),
                       "OrvelEngine.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp(OrvelEngine.TextGenerator,"
                       "System.String,OrvelEngine.Font,OrvelEngine.Color&,System.Int32,System.Single,System.Single,"
                       "OrvelEngine.FontStyle,System.Boolean,System.Boolean,System.Int32,System.Int32,System.Int32,"
                       "System.Int32,System.Boolean,OrvelEngine.TextAnchor,System.Single,System.Single,System.Single,"
                       "System.Single,System.Boolean)")(
        this, str, font, &color, fontSize, scaleFactor, lineSpacing, static_cast<int32_t>(style), richText,
        resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize, verticalOverFlow, horizontalOverflow, updateBounds,
        static_cast<int32_t>(anchor), extents.x,
        extents.y, pivot.x, pivot.y, generateOutOfBounds);
}

float TextGenerator::GetPreferredWidth(System::String* str, TextGenerationSettings settings)
{
    settings.horizontalOverflow = 1;
    settings.verticalOverflow = 1;
    settings.updateBounds = true;
    Populate(str, settings);
    return get_rectExtents().width;
}

float TextGenerator::GetPreferredHeight(System::String* str, TextGenerationSettings settings)
{
    settings.verticalOverflow = 1;
    settings.updateBounds = true;
    Populate(str, settings);
    return get_rectExtents().height;
}

Ref<TextGenerator::List<UIVertex>> TextGenerator::get_verts()
{
    if (!vertsCached)
    {
        GetVertices(vertexList.Get());
        vertsCached = true;
    }
    return vertexList;
}

Ref<TextGenerator::List<UICharInfo>> TextGenerator::get_characters()
{
    if (!charactersCached)
    {
        GetCharacters(characterList.Get());
        charactersCached = true;
    }
    return characterList;
}

Ref<TextGenerator::List<UILineInfo>> TextGenerator::get_lines()
{
    if (!linesCached)
    {
        GetLines(lineList.Get());
        linesCached = true;
    }
    return lineList;
}

void TextGenerator::GetVertices(List<UIVertex>* vertices)
{
    GetVerticesInternal(vertices);
}

void TextGenerator::GetCharacters(List<UICharInfo>* characters)
{
    GetCharactersInternal(characters);
}

void TextGenerator::GetLines(List<UILineInfo>* lines)
{
    GetLinesInternal(lines);
}

void TextGenerator::GetVerticesInternal(System::Object* vertices)
{
    ORVEL_ICALL(void (*)(TextGenerator*, System::Object*),
                "OrvelEngine.TextGenerator::GetVerticesInternal(System.Object)")(this, vertices);
}

void TextGenerator::GetCharactersInternal(System::Object* characters)
{
    ORVEL_ICALL(void (*)(TextGenerator*, System::Object*),
                "OrvelEngine.TextGenerator::GetCharactersInternal(System.Object)")(this, characters);
}

void TextGenerator::GetLinesInternal(System::Object* lines)
{
    ORVEL_ICALL(void (*)(TextGenerator*, System::Object*), "OrvelEngine.TextGenerator::GetLinesInternal(System.Object)")(
        this, lines);
}

Ref<managed::Array<UIVertex>> TextGenerator::GetVerticesArray()
{
    Ref<System::Array> vertices = ORVEL_ICALL(Ref<System::Array> (*)(TextGenerator*),
                                              "OrvelEngine.TextGenerator::GetVerticesArray()")(this);
    return managed::Cast<managed::Array<UIVertex>>(vertices);
}

Ref<managed::Array<UICharInfo>> TextGenerator::GetCharactersArray()
{
    Ref<System::Array> characters = ORVEL_ICALL(Ref<System::Array> (*)(TextGenerator*),
                                                "OrvelEngine.TextGenerator::GetCharactersArray()")(this);
    return managed::Cast<managed::Array<UICharInfo>>(characters);
}

Ref<managed::Array<UILineInfo>> TextGenerator::GetLinesArray()
{
    Ref<System::Array> lines =
        ORVEL_ICALL(Ref<System::Array> (*)(TextGenerator*), "OrvelEngine.TextGenerator::GetLinesArray()")(this);
    return managed::Cast<managed::Array<UILineInfo>>(lines);
}

Rect TextGenerator::get_rectExtents()
{
    Rect extents{};
    ORVEL_ICALL(void (*)(TextGenerator*, Rect*), "OrvelEngine.TextGenerator::INTERNAL_get_rectExtents(OrvelEngine.Rect&)")(
        this, &extents);
    return extents;
}

int32_t TextGenerator::get_vertexCount()
{
    return ORVEL_ICALL(int32_t (*)(TextGenerator*), "OrvelEngine.TextGenerator::get_vertexCount()")(this);
}

int32_t TextGenerator::get_characterCount()
{
    return ORVEL_ICALL(int32_t (*)(TextGenerator*), "OrvelEngine.TextGenerator::get_characterCount()")(this);
}

int32_t TextGenerator::get_lineCount()
{
    return ORVEL_ICALL(int32_t (*)(TextGenerator*), "OrvelEngine.TextGenerator::get_lineCount()")(this);
}

int32_t TextGenerator::get_fontSizeUsedForBestFit()
{
    return ORVEL_ICALL(int32_t (*)(TextGenerator*), "OrvelEngine.TextGenerator::get_fontSizeUsedForBestFit()")(this);
}

int32_t TextGenerator::get_characterCountVisible()
{
    if (System::String::IsNullOrEmpty(lastString.Get()))
        return 0;
    return Mathf::Min(lastString->get_Length(), Mathf::Max(0, managed::Div(get_vertexCount() - 4, 4)));
}
} // namespace OrvelEngine
