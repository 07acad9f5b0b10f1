// GameUtil's short ways into the config tables, the result-code texts and the game constants.
#include "Game/Data/ConfigData.h"
#include "Game/Data/GameUtil.h"
#include "Platform/Bcl/Math.h"
#include "Platform/Bcl/NumberParsing.h"
#include "Platform/Managed/Array.h"

using managed::Ref;
using System::String;

namespace
{
// Result code -> text id; 0 for codes without a text.
constexpr int32_t kGameUtilStateTexts[61] = {
    1001, 2005, 2006, 2012, 2013, 0,    2014, 1054, 2007, 2003, 2003, 2004, 2014, 1014, 2074, 2059,
    2058, 2075, 2055, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032,
    1033, 1034, 1035, 1036, 1037, 1038, 1039, 5609, 1041, 1042, 1043, 1044, 1045, 1055, 1047, 1048,
    1049, 1050, 1051, 1065, 1056, 1057, 1058, 1059, 1061, 1062, 1063, 1064, 1066};

ConfigData* GameUtilTablesData()
{
    return ConfigData::get_Instance();
}

Ref<ItemRow> GameUtilTablesLinkedItem(int32_t id)
{
    return GameUtilTablesData()->GetItemRow(GameUtilTablesData()->GetItemValue(id));
}

// The piece from start to the next separator (or the end), as a float rounded to 2 decimals.
float GameUtilTablesPiece(std::u16string_view text, size_t& start, char16_t separator)
{
    const size_t end = text.find(separator, start);
    const std::u16string_view piece = text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
    start = end == std::u16string_view::npos ? text.size() + 1 : end + 1;
    Ref<String> pieceText = String::NewUtf16(piece.data(), static_cast<int32_t>(piece.size()));
    const float value = bcl::ParseSingle(pieceText.Get());
    return static_cast<float>(System::Math::Round(static_cast<double>(value), 2));
}
} // namespace

Ref<String> GameUtil::GetText(int32_t id)
{
    return GameUtilTablesData()->GetText(id);
}

int32_t GameUtil::GetLevelType(int32_t id)
{
    return GameUtilTablesData()->GetLevelRow(id)->type;
}

int32_t GameUtil::GetLevelAmount(int32_t id)
{
    return GameUtilTablesData()->GetLevelRow(id)->amount;
}

Ref<CategoryEntryRow> GameUtil::GetCategoryEntry(int32_t id)
{
    return GameUtilTablesData()->GetCategoryEntry(id);
}

Ref<System::Collections::Generic::List<int32_t>> GameUtil::GetCategoryEntryIds(int32_t type)
{
    return GameUtilTablesData()->GetCategoryEntryIds(type);
}

Ref<PrizeRow> GameUtil::GetValueRow(int32_t id)
{
    return GameUtilTablesData()->GetPrizeRow(id);
}

Ref<String> GameUtil::GetValueText(int32_t id)
{
    return GameUtilTablesData()->GetValueText(id);
}

Ref<GunRow> GameUtil::GetGunConfig(int32_t gunId)
{
    return GameUtilTablesData()->GetGunConfig(gunId);
}

Ref<String> GameUtil::GetGunName(int32_t gunId)
{
    return GameUtilTablesData()->GetGunName(gunId);
}

Ref<String> GameUtil::GetGunDescription(int32_t gunId)
{
    return GetText(GetGunConfig(gunId)->descriptionText);
}

int32_t GameUtil::GetGunPrice(int32_t gunId)
{
    return GetGunConfig(gunId)->displayValue;
}

int32_t GameUtil::GetItemValue(int32_t id)
{
    return GameUtilTablesData()->GetItemValue(id);
}

Ref<String> GameUtil::GetItemText1(int32_t id)
{
    return GameUtilTablesLinkedItem(id)->text1;
}

Ref<String> GameUtil::GetItemIconName(int32_t id)
{
    return GameUtilTablesLinkedItem(id)->iconName;
}

Ref<String> GameUtil::GetItemTitle(int32_t id)
{
    return GameUtilTablesLinkedItem(id)->titleText;
}

Ref<String> GameUtil::GetItemDescription(int32_t id)
{
    return GameUtilTablesLinkedItem(id)->descriptionText;
}

float GameUtil::GetItemRowValue(int32_t id)
{
    return GameUtilTablesLinkedItem(id)->value;
}

bool GameUtil::ItemHasTag(int32_t itemId, String* tag)
{
    Ref<String> tags = GameUtilTablesData()->GetItemRow(itemId)->tags;
    if (tags == nullptr || tag == nullptr)
        return false;
    const std::u16string_view all = tags->View();
    const std::u16string_view wanted = tag->View();
    size_t start = 0;
    while (start <= all.size())
    {
        const size_t end = all.find(u',', start);
        const std::u16string_view piece = all.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
        if (piece == wanted)
            return true;
        if (end == std::u16string_view::npos)
            break;
        start = end + 1;
    }
    return false;
}

Ref<String> GameUtil::GetChatPhraseText(int32_t id)
{
    return GetText(GameUtilTablesData()->GetChatPhraseTextId(id));
}

int32_t GameUtil::GetGunLevelValueF(int32_t key)
{
    return GameUtilTablesData()->GetGunLevelConfig(key)->valueF;
}

Ref<String> GameUtil::GetStateText(int32_t code)
{
    if (code < 0 || code > 60 || kGameUtilStateTexts[code] == 0)
        return String::Empty();
    return GetText(kGameUtilStateTexts[code]);
}

OrvelEngine::Vector3 GameUtil::ParseVector3(String* text, char16_t separator)
{
    managed::NullCheck(text);
    const std::u16string_view view = text->View();
    // Pieces 0 to 2 must exist; a fourth and later are ignored.
    size_t separators = 0;
    for (char16_t c : view)
        separators += c == separator ? 1 : 0;
    if (separators < 2)
        managed::RaiseIndexOutOfRange();
    size_t start = 0;
    const float x = GameUtilTablesPiece(view, start, separator);
    const float y = GameUtilTablesPiece(view, start, separator);
    const float z = GameUtilTablesPiece(view, start, separator);
    return OrvelEngine::Vector3{x, y, z};
}

bool GameUtil::IsSpecialGun(int32_t gunId)
{
    return gunId == 21 || gunId == 22;
}

bool GameUtil::IsSpecialFishKind(int32_t kind)
{
    return kind >= 41 && kind <= 45;
}

int32_t GameUtil::SpecialGunIndex()
{
    return 0;
}

int32_t GameUtil::GetSix()
{
    return 6;
}

void GameUtil::DestroyIfAlive(OrvelEngine::Object* target)
{
    if (OrvelEngine::Object::op_Implicit(target))
        OrvelEngine::Object::Destroy(target);
}
