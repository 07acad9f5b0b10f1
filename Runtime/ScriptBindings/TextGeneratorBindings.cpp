// The native bodies behind the script-side TextGenerator: the record it owns, population through the engine's
// text generator, and the results copied out as lists and arrays of the script's vertex, character and line
// records.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Managed/ClassRecord.h"
#include "Runtime/Image/ColorConversion.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextGenerator.h"

namespace
{
// The script's UIVertex, UICharInfo and UILineInfo have the engine's layouts: copied as blocks.
static_assert(sizeof(UIVertex) == 60 && sizeof(UICharInfo) == 12 && sizeof(UILineInfo) == 8);

TextGenerator& TextGeneratorRecord(ScriptingObjectPtr self)
{
    return *GetScriptingRecordOrThrow<TextGenerator>(self);
}

ScriptingClassPtr TextGeneratorCommonClass(ScriptingClassPtr CommonScriptingClasses::*slot)
{
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr ? manager->GetCommonClasses().*slot : nullptr;
}

void TextGenerator_Init(ScriptingObjectPtr self)
{
    void** slot = ScriptingRecordSlot(self);
    if (slot == nullptr)
        RaiseNullReferenceException("GetRef");
    *slot = new TextGenerator();
}

void TextGenerator_Dispose_cpp(ScriptingObjectPtr self)
{
    void** slot = ScriptingRecordSlot(self);
    if (slot == nullptr || *slot == nullptr)
        return;
    delete static_cast<TextGenerator*>(*slot);
    *slot = nullptr;
}

bool TextGenerator_Populate_Internal_cpp(ScriptingObjectPtr self, ScriptingStringPtr str, ScriptingObjectPtr font,
                                         const ColorRGBAf* color, int32_t fontSize, float scaleFactor,
                                         float lineSpacing, int32_t style, bool richText, bool resizeTextForBestFit,
                                         int32_t resizeTextMinSize, int32_t resizeTextMaxSize,
                                         int32_t verticalOverflow, int32_t horizontalOverflow, bool updateBounds,
                                         int32_t anchor, float extentsX, float extentsY, float pivotX, float pivotY,
                                         bool generateOutOfBounds)
{
    TextGenerator& generator = TextGeneratorRecord(self);
    TextGenerationSettings settings;
    settings.font = ScriptingObjectToNative<Font>(font);
    settings.color = ColorRGBAfToColorRGBA32(*color);
    settings.fontSize = fontSize;
    settings.fontStyle = style;
    settings.richText = richText;
    settings.bestFit = resizeTextForBestFit;
    settings.scale = scaleFactor;
    settings.lineSpacing = lineSpacing;
    settings.bestFitMinSize = resizeTextMinSize;
    settings.bestFitMaxSize = resizeTextMaxSize;
    settings.verticalMode = verticalOverflow;
    settings.horizontalMode = horizontalOverflow;
    settings.boundsFromText = updateBounds;
    settings.anchor = anchor;
    settings.extents = Vector2f(extentsX, extentsY);
    settings.pivot = Vector2f(pivotX, pivotY);
    settings.layOutPastBox = generateOutOfBounds;
    generator.Populate(ScriptingStringToCpp(str), settings);
    return generator.populated;
}

void TextGenerator_Get_RectExtents(ScriptingObjectPtr self, Rectf* extents)
{
    const TextGenerator& generator = TextGeneratorRecord(self);
    *extents = Rectf(0.0f, 0.0f, generator.rectWidth, generator.rectHeight);
}

int32_t TextGenerator_Get_VertexCount(ScriptingObjectPtr self)
{
    const TextGenerator& generator = TextGeneratorRecord(self);
    return generator.populated ? generator.vertexCount : 0;
}

int32_t TextGenerator_Get_CharacterCount(ScriptingObjectPtr self)
{
    const TextGenerator& generator = TextGeneratorRecord(self);
    return generator.populated ? static_cast<int32_t>(generator.characters.size()) : 0;
}

int32_t TextGenerator_Get_LineCount(ScriptingObjectPtr self)
{
    const TextGenerator& generator = TextGeneratorRecord(self);
    return generator.populated ? static_cast<int32_t>(generator.lines.size()) : 0;
}

int32_t TextGenerator_Get_FontSizeUsedForBestFit(ScriptingObjectPtr self)
{
    return TextGeneratorRecord(self).fontSizeUsedForBestFit;
}

// Callers test the list for null before the record: a null list raises first.
// The list's fields are written directly, so it must be a List of exactly the element the records are:
// anything else would be overwritten as if it were one.
template <class Record>
void FillTextGeneratorList(ScriptingObjectPtr list, const std::vector<Record>& records,
                           ScriptingClassPtr CommonScriptingClasses::*elementSlot)
{
    ScriptingClassPtr element = TextGeneratorCommonClass(elementSlot);
    ScriptingClassPtr listClass = ScriptingObjectGetClass(list);
    ScriptingFieldPtr itemsField = ScriptingClassGetListItemsField(listClass);
    ScriptingFieldPtr sizeField = ScriptingClassGetFieldFromName(listClass, "_size");
    ScriptingFieldPtr versionField = ScriptingClassGetFieldFromName(listClass, "_version");
    if (element == nullptr || !ScriptingClassIsGenericList(listClass) || listClass->genericArguments.size() != 1 ||
        listClass->genericArguments[0] != element || itemsField == nullptr || sizeField == nullptr ||
        versionField == nullptr)
        RaiseArgumentException("The results list has to be a List of %s.",
                               element != nullptr ? ScriptingClassGetName(element) : "the generator's records");

    const int32_t count = static_cast<int32_t>(records.size());
    char* base = reinterpret_cast<char*>(list);
    auto* itemsSlot = reinterpret_cast<ScriptingObjectRef*>(base + ScriptingFieldGetOffset(itemsField));
    ScriptingArrayRef items(reinterpret_cast<ScriptingArrayPtr>(itemsSlot->Get()));
    if (ScriptingArrayLength(items.Get()) < static_cast<uint32_t>(count))
    {
        items = NewScriptingArray(element, count);
        if (items == nullptr)
            return;
        *itemsSlot = ScriptingObjectRef(reinterpret_cast<ScriptingObjectPtr>(items.Get()));
    }
    if (count > 0)
        std::memcpy(ScriptingArrayElementPtr(items.Get(), 0, sizeof(Record)), records.data(), records.size() * sizeof(Record));
    *reinterpret_cast<int32_t*>(base + ScriptingFieldGetOffset(sizeField)) = count;
    auto* version = reinterpret_cast<int32_t*>(base + ScriptingFieldGetOffset(versionField));
    *version = static_cast<int32_t>(static_cast<uint32_t>(*version) + 1u);
}

void TextGenerator_GetVerticesInternal(ScriptingObjectPtr self, ScriptingObjectPtr list)
{
    if (list == nullptr)
        RaiseArgumentException("The results list cannot be null");
    FillTextGeneratorList(list, TextGeneratorRecord(self).vertices, &CommonScriptingClasses::uiVertex);
}

void TextGenerator_GetCharactersInternal(ScriptingObjectPtr self, ScriptingObjectPtr list)
{
    if (list == nullptr)
        RaiseArgumentException("The results list cannot be null");
    FillTextGeneratorList(list, TextGeneratorRecord(self).characters, &CommonScriptingClasses::uiCharInfo);
}

void TextGenerator_GetLinesInternal(ScriptingObjectPtr self, ScriptingObjectPtr list)
{
    if (list == nullptr)
        RaiseArgumentException("The results list cannot be null");
    FillTextGeneratorList(list, TextGeneratorRecord(self).lines, &CommonScriptingClasses::uiLineInfo);
}

// The count the getter reports, bounded by what the native array holds.
template <class Record>
ScriptingArrayRef TextGeneratorArray(const std::vector<Record>& records, int32_t count,
                                     ScriptingClassPtr CommonScriptingClasses::*elementSlot)
{
    const int32_t bounded = std::clamp<int32_t>(count, 0, static_cast<int32_t>(records.size()));
    return ValuesToScriptingArray(TextGeneratorCommonClass(elementSlot), records.data(), bounded);
}

ScriptingArrayRef TextGenerator_GetVerticesArray(ScriptingObjectPtr self)
{
    const TextGenerator& generator = TextGeneratorRecord(self);
    return TextGeneratorArray(generator.vertices, generator.populated ? generator.vertexCount : 0,
                              &CommonScriptingClasses::uiVertex);
}

ScriptingArrayRef TextGenerator_GetCharactersArray(ScriptingObjectPtr self)
{
    const TextGenerator& generator = TextGeneratorRecord(self);
    return TextGeneratorArray(generator.characters, TextGenerator_Get_CharacterCount(self),
                              &CommonScriptingClasses::uiCharInfo);
}

ScriptingArrayRef TextGenerator_GetLinesArray(ScriptingObjectPtr self)
{
    const TextGenerator& generator = TextGeneratorRecord(self);
    return TextGeneratorArray(generator.lines, TextGenerator_Get_LineCount(self), &CommonScriptingClasses::uiLineInfo);
}

void RegisterTextGeneratorBindings()
{
    RegisterInternalCall("OrvelEngine.TextGenerator::Init", &TextGenerator_Init);
    RegisterInternalCall("OrvelEngine.TextGenerator::Dispose_cpp", &TextGenerator_Dispose_cpp);
    RegisterInternalCall("OrvelEngine.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp",
                         &TextGenerator_Populate_Internal_cpp);
    RegisterInternalCall("OrvelEngine.TextGenerator::INTERNAL_get_rectExtents", &TextGenerator_Get_RectExtents);
    RegisterInternalCall("OrvelEngine.TextGenerator::get_vertexCount", &TextGenerator_Get_VertexCount);
    RegisterInternalCall("OrvelEngine.TextGenerator::get_characterCount", &TextGenerator_Get_CharacterCount);
    RegisterInternalCall("OrvelEngine.TextGenerator::get_lineCount", &TextGenerator_Get_LineCount);
    RegisterInternalCall("OrvelEngine.TextGenerator::get_fontSizeUsedForBestFit",
                         &TextGenerator_Get_FontSizeUsedForBestFit);
    RegisterInternalCall("OrvelEngine.TextGenerator::GetVerticesInternal", &TextGenerator_GetVerticesInternal);
    RegisterInternalCall("OrvelEngine.TextGenerator::GetCharactersInternal", &TextGenerator_GetCharactersInternal);
    RegisterInternalCall("OrvelEngine.TextGenerator::GetLinesInternal", &TextGenerator_GetLinesInternal);
    RegisterInternalCall("OrvelEngine.TextGenerator::GetVerticesArray", &TextGenerator_GetVerticesArray);
    RegisterInternalCall("OrvelEngine.TextGenerator::GetCharactersArray", &TextGenerator_GetCharactersArray);
    RegisterInternalCall("OrvelEngine.TextGenerator::GetLinesArray", &TextGenerator_GetLinesArray);
}

const bool s_TextGeneratorBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterTextGeneratorBindings);
    return true;
}();
} // namespace
