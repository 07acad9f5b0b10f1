// GameUtil's forwarders to ConfigData's loaders and to the kind-list, sequence and gun-level rows.
#include <initializer_list>

#include "Game/Data/ConfigData.h"
#include "Game/Data/GameUtil.h"
#include "Platform/Bcl/Text/StringOps.h"

using managed::Array;
using managed::Ref;
using System::String;

namespace
{
ConfigData* GameUtilForwardersData()
{
    return ConfigData::get_Instance();
}

Ref<Array<String>> GameUtilForwardersSplit(String* text, std::initializer_list<char16_t> at)
{
    Ref<Array<char16_t>> separators = Array<char16_t>::New(static_cast<int32_t>(at.size()));
    int32_t i = 0;
    for (char16_t c : at)
        (*separators)[i++] = c;
    return bcl::Split(text, separators.Get(), System::StringSplitOptions::RemoveEmptyEntries);
}

// A text id's text split at ';' (empty pieces kept, as the row data has them).
Ref<Array<String>> GameUtilForwardersTextPieces(int32_t textId)
{
    Ref<String> text = GameUtilForwardersData()->GetText(textId);
    Ref<Array<char16_t>> separator = Array<char16_t>::New(1);
    (*separator)[0] = u';';
    return bcl::Split(text.Get(), separator.Get());
}
} // namespace

Ref<OrvelEngine::GameObject> GameUtil::LoadResource(String* name)
{
    return GameUtilForwardersData()->LoadPrefab(name);
}

Ref<String> GameUtil::LoadTextResource(String* name)
{
    return GameUtilForwardersData()->LoadText(name);
}

Ref<Array<String>> GameUtil::LoadTextLines(String* name)
{
    Ref<String> text = LoadTextResource(name);
    return GameUtilForwardersSplit(text.Get(), {u'\r', u'\n'});
}

Ref<Array<String>> GameUtil::LoadTextPieces(String* name, char16_t separator)
{
    Ref<String> text = LoadTextResource(name);
    return GameUtilForwardersSplit(text.Get(), {separator});
}

Ref<KindListRow> GameUtil::GetKindRow(int32_t a, int32_t b)
{
    return GameUtilForwardersData()->FindKindRow(a, b);
}

int32_t GameUtil::GetKindRowValueA(int32_t a, int32_t b)
{
    return GameUtilForwardersData()->GetKindRowValueA(a, b);
}

int32_t GameUtil::GetKindRowValue(int32_t a, int32_t b)
{
    return GameUtilForwardersData()->GetKindRowValue(a, b);
}

Ref<String> GameUtil::GetKindRowLabel(int32_t a, int32_t b)
{
    return GameUtilForwardersData()->GetKindRowLabel(a, b);
}

Ref<String> GameUtil::GetKindRowLabel2(int32_t a, int32_t b)
{
    return GameUtilForwardersData()->GetKindRowLabel2(a, b);
}

int32_t GameUtil::GetKindRowValueD(int32_t a, int32_t b)
{
    return GameUtilForwardersData()->GetKindRowValueD(a, b);
}

int32_t GameUtil::GetKindRowValueE(int32_t a, int32_t b)
{
    return GameUtilForwardersData()->GetKindRowValueE(a, b);
}

Ref<String> GameUtil::GetKindRowNameText(int32_t a, int32_t b)
{
    return GetText(GameUtilForwardersData()->GetKindRowName(a, b));
}

Ref<Array<String>> GameUtil::GetKindRowValueDTexts(int32_t a, int32_t b)
{
    return GameUtilForwardersTextPieces(GameUtilForwardersData()->GetKindRowValueD(a, b));
}

Ref<Array<String>> GameUtil::GetKindRowValueETexts(int32_t a, int32_t b)
{
    return GameUtilForwardersTextPieces(GameUtilForwardersData()->GetKindRowValueE(a, b));
}

Ref<String> GameUtil::GetSequenceName(int32_t number)
{
    return GameUtilForwardersData()->GetSequenceRow(number)->name;
}

int32_t GameUtil::GetSequenceValue(int32_t number)
{
    return GameUtilForwardersData()->GetSequenceRow(number)->value;
}

Ref<String> GameUtil::GetSequenceLabel(int32_t number)
{
    return GameUtilForwardersData()->GetSequenceRow(number)->label;
}

int32_t GameUtil::GetSequenceValueB(int32_t number)
{
    return GameUtilForwardersData()->GetSequenceRow(number)->valueB;
}

Ref<Array<String>> GameUtil::GetSequenceTitleTexts(int32_t number)
{
    return GameUtilForwardersTextPieces(GameUtilForwardersData()->GetSequenceRow(number)->titleText);
}

int32_t GameUtil::CountSequenceRows()
{
    return GameUtilForwardersData()->CountSequenceRows();
}

int32_t GameUtil::GetGunLevelValueE(int32_t key)
{
    return GameUtilForwardersData()->GetGunLevelConfig(key)->valueE;
}

int32_t GameUtil::GetGunLevelSeatValue(int32_t key)
{
    return GameUtilForwardersData()->GetGunLevelConfig(key)->seatValue;
}

int32_t GameUtil::GetGunLevelValueB(int32_t key)
{
    return GameUtilForwardersData()->GetGunLevelConfig(key)->valueB;
}

int32_t GameUtil::GetGunLevelValueC(int32_t key)
{
    return GameUtilForwardersData()->GetGunLevelConfig(key)->valueC;
}
