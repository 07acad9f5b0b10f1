#include "Game/Data/ConfigTables.h"

#include "Game/Data/TableManager.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Runtime.h"

using managed::Ref;
using System::String;

#define CONFIG_TABLES_DEFINE(Name) ORVEL_DEFINE_CLASS(Name, ConfigTable, "Assembly-CSharp.dll", "", #Name) {}
CONFIG_TABLES_DEFINE(TextTable)
CONFIG_TABLES_DEFINE(LevelTable)
CONFIG_TABLES_DEFINE(CategoryEntryTable)
CONFIG_TABLES_DEFINE(ExchangeItemTable)
CONFIG_TABLES_DEFINE(PrizeTable)
CONFIG_TABLES_DEFINE(RoomTable)
CONFIG_TABLES_DEFINE(GunTable)
CONFIG_TABLES_DEFINE(GunLevelTable)
CONFIG_TABLES_DEFINE(KindListTable)
CONFIG_TABLES_DEFINE(SequenceTable)
CONFIG_TABLES_DEFINE(ItemTable)
CONFIG_TABLES_DEFINE(ItemLinkTable)
CONFIG_TABLES_DEFINE(ChatPhraseTable)
CONFIG_TABLES_DEFINE(RoomArtTable)
CONFIG_TABLES_DEFINE(SoundTable)
CONFIG_TABLES_DEFINE(EffectCountTable)
#undef CONFIG_TABLES_DEFINE

namespace
{
// The data rows with a non-empty id cell, in order: f(rowIndex, id, idText).
template <typename F>
void ConfigTablesEachRow(ConfigTable* table, F&& f)
{
    for (int32_t i = 2; i < table->rowCount; ++i)
    {
        Ref<String> idText = table->GetCellAt(i, 0);
        if (idText->get_Length() == 0)
            continue;
        f(i, bcl::ParseInt32(idText.Get()), idText.Get());
    }
}

// Text fields are filled from the text table, built first.
Ref<String> ConfigTablesText(int32_t id)
{
    return TableManager::get_Instance()->textTable->GetText(id);
}

template <typename V>
Ref<V> ConfigTablesFind(ConfigDictionary<V>* dictionary, int32_t key)
{
    Ref<V> found;
    dictionary->TryGetValue(key, found);
    return found;
}

Ref<String> ConfigTablesOrEmpty(String* text)
{
    return text == nullptr ? Ref<String>(String::Empty()) : Ref<String>(text);
}

// "" for null or empty, else the trimmed text as an id.
template <typename F>
Ref<String> ConfigTablesByIdText(String* idText, F&& byId)
{
    if (String::IsNullOrEmpty(idText))
        return String::Empty();
    return byId(bcl::ParseInt32(idText->Trim().Get()));
}
} // namespace

// --- TextTable
void TextTable::Ctor(String* name)
{
    texts = managed::New<ConfigDictionary<String>>();
    ConfigTable::Ctor(name, true);
}

void TextTable::ParseRows_Impl()
{
    ConfigTablesEachRow(this, [&](int32_t, int32_t id, String* idText) { texts->Add(id, ReadString(idText, ORVEL_STR("text"))); });
}

Ref<String> TextTable::GetText(int32_t id)
{
    return ConfigTablesOrEmpty(ConfigTablesFind(texts.Get(), id).Get());
}

Ref<String> TextTable::GetTextFromString(String* idText)
{
    return ConfigTablesByIdText(idText, [&](int32_t id) { return GetText(id); });
}

Ref<String> TextTable::FormatText(String* key)
{
    if (key == nullptr)
        return String::Empty();
    int32_t id = 0;
    if (!bcl::TryParseInt32(key, id))
    {
        managed::LogRuntimeMessage(managed::kLogWarning, "Text key is not a text id: %s", key->ToUtf8().c_str());
        return key;
    }
    return GetText(id);
}

// --- LevelTable
void LevelTable::Ctor(String* name)
{
    levels = managed::New<ConfigDictionary<LevelRow>>();
    ConfigTable::Ctor(name, true);
}

void LevelTable::ParseRows_Impl()
{
    ConfigTablesEachRow(this, [&](int32_t, int32_t id, String*) {
        Ref<LevelRow> row = managed::New<LevelRow>();
        row->valueA = ReadInt(id, ORVEL_STR("valueA"));
        row->valueB = ReadInt(id, ORVEL_STR("valueB"));
        row->type = ReadInt(id, ORVEL_STR("type"));
        row->amount = ReadInt(id, ORVEL_STR("amount"));
        levels->Add(id, row);
    });
}

int32_t LevelTable::GetFirst(int32_t key)
{
    return levels->get_Item(key)->valueA;
}

// --- CategoryEntryTable
void CategoryEntryTable::Ctor(String* name)
{
    entries = managed::New<ConfigDictionary<CategoryEntryRow>>();
    ConfigTable::Ctor(name, true);
}

void CategoryEntryTable::ParseRows_Impl()
{
    ConfigTablesEachRow(this, [&](int32_t, int32_t id, String* idText) {
        Ref<CategoryEntryRow> row = managed::New<CategoryEntryRow>();
        row->type = ReadInt(id, ORVEL_STR("type"));
        row->nameText = ReadInt(id, ORVEL_STR("nameText"));
        row->iconName = ReadString(idText, ORVEL_STR("entryIcon"));
        row->note = ReadString(idText, ORVEL_STR("entryNote"));
        row->count = ReadInt(id, ORVEL_STR("count"));
        entries->Add(id, row);
    });
}

// --- ExchangeItemTable
void ExchangeItemTable::Ctor(String* name)
{
    kindByItem = managed::New<ConfigDictionary<uint8_t>>();
    kind2Items = managed::New<ConfigDictionary<ExchangeItemRow>>();
    kind3Items = managed::New<ConfigDictionary<ExchangeItemRow>>();
    ConfigTable::Ctor(name, true);
}

void ExchangeItemTable::ParseRows_Impl()
{
    kindByItem->Clear();
    kind2Items->Clear();
    kind3Items->Clear();
    ConfigTablesEachRow(this, [&](int32_t, int32_t id, String* idText) {
        const int32_t nameId = ReadInt(id, ORVEL_STR("name"));
        const int32_t textId = ReadInt(id, ORVEL_STR("text"));
        Ref<ExchangeItemRow> row = managed::New<ExchangeItemRow>();
        row->flag = ReadByte(id, ORVEL_STR("flag"));
        row->kind = ReadByte(id, ORVEL_STR("type"));
        row->exchangeId = ReadInt(id, ORVEL_STR("exchangeId"));
        row->value = ReadInt(id, ORVEL_STR("value"));
        row->iconName = ReadString(idText, ORVEL_STR("iconName"));
        row->name = ConfigTablesText(nameId);
        row->description = ConfigTablesText(textId);
        kindByItem->Add(row->exchangeId, row->kind);
        if (row->kind == 3)
            kind3Items->Add(row->exchangeId, row);
        else if (row->kind == 2)
            kind2Items->Add(row->exchangeId, row);
    });
}

Ref<ExchangeItemRow> ExchangeItemTable::GetItem(int32_t exchangeId)
{
    uint8_t kind = 0;
    if (!kindByItem->TryGetValue(exchangeId, kind))
        return nullptr;
    if (kind == 3)
        return GetKind3Item(exchangeId);
    if (kind == 2)
        return GetKind2Item(exchangeId);
    return nullptr;
}

Ref<ExchangeItemRow> ExchangeItemTable::GetKind2Item(int32_t exchangeId)
{
    return ConfigTablesFind(kind2Items.Get(), exchangeId);
}

Ref<ExchangeItemRow> ExchangeItemTable::GetKind3Item(int32_t exchangeId)
{
    return ConfigTablesFind(kind3Items.Get(), exchangeId);
}

int32_t ExchangeItemTable::Kind2Count()
{
    return kind2Items->get_Count();
}

int32_t ExchangeItemTable::Kind3Count()
{
    return kind3Items->get_Count();
}

// --- PrizeTable
void PrizeTable::Ctor(String* name)
{
    prizes = managed::New<ConfigDictionary<PrizeRow>>();
    ConfigTable::Ctor(name, true);
}

void PrizeTable::ParseRows_Impl()
{
    ConfigTablesEachRow(this, [&](int32_t, int32_t id, String* idText) {
        Ref<PrizeRow> row = managed::New<PrizeRow>();
        row->serial = ReadInt(id, ORVEL_STR("serial"));
        row->nameText = ReadInt(id, ORVEL_STR("nameText"));
        row->amount = ReadInt(id, ORVEL_STR("prizeAmount"));
        row->unitText = ReadInt(id, ORVEL_STR("unitText"));
        row->factor = ReadFloatExact(id, ORVEL_STR("factor"));
        row->iconName = ReadString(idText, ORVEL_STR("prizeIcon"));
        row->iconName2 = ReadString(idText, ORVEL_STR("prizeIcon2"));
        row->extra = ReadInt(id, ORVEL_STR("prizeExtra"));
        prizes->Add(id, row);
    });
}

int32_t PrizeTable::GetFirst(int32_t key)
{
    return prizes->get_Item(key)->serial;
}

// --- RoomTable
void RoomTable::Ctor(String* name)
{
    rooms = managed::New<ConfigDictionary<RoomRow>>();
    ConfigTable::Ctor(name, true);
}

void RoomTable::ParseRows_Impl()
{
    ConfigTablesEachRow(this, [&](int32_t, int32_t id, String* idText) {
        Ref<RoomRow> row = managed::New<RoomRow>();
        row->minLevel = ReadInt(id, ORVEL_STR("minLevel"));
        row->iconName = ReadString(idText, ORVEL_STR("iconName"));
        row->note = ReadString(idText, ORVEL_STR("roomNote"));
        rooms->Add(id, row);
    });
}

// --- GunTable
void GunTable::Ctor(String* name)
{
    guns = managed::New<ConfigDictionary<GunRow>>();
    ConfigTable::Ctor(name, true);
}

void GunTable::ParseRows_Impl()
{
    ConfigTablesEachRow(this, [&](int32_t, int32_t id, String* idText) {
        Ref<GunRow> row = managed::New<GunRow>();
        row->serial = ReadInt(id, ORVEL_STR("serial"));
        row->gunId = ReadInt(id, ORVEL_STR("gunId"));
        row->nameText = ReadInt(id, ORVEL_STR("nameText"));
        row->muzzleOffset = ReadInt(id, ORVEL_STR("muzzleOffset"));
        row->bulletValue = ReadInt(id, ORVEL_STR("bulletValue"));
        row->fireRate = ReadInt(id, ORVEL_STR("fireRate"));
        row->hitRangeA = ReadInt(id, ORVEL_STR("hitRangeA"));
        row->hitRangeB = ReadInt(id, ORVEL_STR("hitRangeB"));
        row->extraA = ReadInt(id, ORVEL_STR("gunExtraA"));
        row->descriptionText = ReadInt(id, ORVEL_STR("text"));
        row->seatTextA = ReadString(idText, ORVEL_STR("seatTextA"));
        row->seatTextB = ReadString(idText, ORVEL_STR("seatTextB"));
        row->levelBase = ReadInt(id, ORVEL_STR("levelBase"));
        row->extraB = ReadInt(id, ORVEL_STR("gunExtraB"));
        row->label = ReadString(idText, ORVEL_STR("gunLabel"));
        row->spriteName = ReadString(idText, ORVEL_STR("gunSprite"));
        row->displayValue = ReadInt(id, ORVEL_STR("displayValue"));
        guns->Add(row->gunId, row);
    });
}

int32_t GunTable::GetFirst(int32_t key)
{
    return guns->get_Item(key)->serial;
}

// --- GunLevelTable
void GunLevelTable::Ctor(String* name)
{
    gunLevels = managed::New<ConfigDictionary<GunLevelRow>>();
    ConfigTable::Ctor(name, true);
}

void GunLevelTable::ParseRows_Impl()
{
    ConfigTablesEachRow(this, [&](int32_t, int32_t id, String* idText) {
        Ref<GunLevelRow> row = managed::New<GunLevelRow>();
        row->number = ReadInt(id, ORVEL_STR("number"));
        row->levelLabel = ReadString(idText, ORVEL_STR("levelLabel"));
        row->seatValue = ReadInt(id, ORVEL_STR("seatValue"));
        row->valueB = ReadInt(id, ORVEL_STR("valueB"));
        row->valueC = ReadInt(id, ORVEL_STR("valueC"));
        row->valueD = ReadInt(id, ORVEL_STR("valueD"));
        row->upgradeCost = ReadInt(id, ORVEL_STR("upgradeCost"));
        row->valueE = ReadInt(id, ORVEL_STR("valueE"));
        row->valueF = ReadInt(id, ORVEL_STR("valueF"));
        gunLevels->Add(id, row);
    });
}

int32_t GunLevelTable::GetFirst(int32_t key)
{
    return gunLevels->get_Item(key)->number;
}

// --- KindListTable
void KindListTable::Ctor(String* name)
{
    kind1Rows = managed::New<ConfigDictionary<KindListRow>>();
    kind2Rows = managed::New<ConfigDictionary<KindListRow>>();
    ConfigTable::Ctor(name, true);
}

void KindListTable::ParseRows_Impl()
{
    int32_t kind1Counter = 0;
    int32_t kind2Counter = 0;
    ConfigTablesEachRow(this, [&](int32_t, int32_t id, String* idText) {
        const int32_t kind = ReadInt(id, ORVEL_STR("kind"));
        if (kind != 1 && kind != 2)
            return;
        Ref<KindListRow> row = managed::New<KindListRow>();
        row->number = ReadInt(id, ORVEL_STR("number"));
        row->name = ReadInt(id, ORVEL_STR("name"));
        row->valueA = ReadInt(id, ORVEL_STR("kindValueA"));
        row->value = ReadInt(id, ORVEL_STR("value"));
        row->label = ReadString(idText, ORVEL_STR("label"));
        row->valueB = ReadInt(id, ORVEL_STR("kindValueB"));
        row->valueC = ReadInt(id, ORVEL_STR("kindValueC"));
        row->label2 = ReadString(idText, ORVEL_STR("label2"));
        row->valueD = ReadInt(id, ORVEL_STR("kindValueD"));
        row->valueE = ReadInt(id, ORVEL_STR("kindValueE"));
        row->valueF = ReadInt(id, ORVEL_STR("kindValueF"));
        if (kind == 1)
            kind1Rows->Add(kind1Counter++, row);
        else
            kind2Rows->Add(kind2Counter++, row);
    });
}

Ref<ConfigDictionary<KindListRow>> KindListTable::get_Kind2Rows()
{
    return kind2Rows;
}

int32_t KindListTable::GetKind2First(int32_t key)
{
    return kind2Rows->get_Item(key)->number;
}

// --- SequenceTable
void SequenceTable::Ctor(String* name)
{
    sequence = managed::New<ConfigDictionary<SequenceRow>>();
    ConfigTable::Ctor(name, true);
}

void SequenceTable::ParseRows_Impl()
{
    ConfigTablesEachRow(this, [&](int32_t rowIndex, int32_t id, String* idText) {
        Ref<SequenceRow> row = managed::New<SequenceRow>();
        row->number = ReadInt(id, ORVEL_STR("number"));
        row->name = ReadString(idText, ORVEL_STR("name"));
        row->titleText = ReadInt(id, ORVEL_STR("titleText"));
        row->value = ReadInt(id, ORVEL_STR("value"));
        row->label = ReadString(idText, ORVEL_STR("label"));
        row->valueB = ReadInt(id, ORVEL_STR("seqValueB"));
        sequence->Add(rowIndex - 1, row);
    });
}

int32_t SequenceTable::GetFirst(int32_t key)
{
    return sequence->get_Item(key)->number;
}

// --- ItemTable
void ItemTable::Ctor(String* name)
{
    items = managed::New<ConfigDictionary<ItemRow>>();
    ConfigTable::Ctor(name, true);
}

void ItemTable::ParseRows_Impl()
{
    ConfigTablesEachRow(this, [&](int32_t, int32_t id, String* idText) {
        Ref<ItemRow> row = managed::New<ItemRow>();
        const int32_t itemId = ReadInt(id, ORVEL_STR("itemId"));
        row->text1 = ReadString(idText, ORVEL_STR("itemText"));
        row->value = ReadFloat(id, ORVEL_STR("itemValue"));
        row->titleText = ConfigTablesText(ReadInt(id, ORVEL_STR("titleText2")));
        row->iconName = ReadString(idText, ORVEL_STR("itemIcon"));
        row->iconName2 = ReadString(idText, ORVEL_STR("itemIcon2"));
        row->tags = ReadString(idText, ORVEL_STR("tags"));
        row->descriptionText = ConfigTablesText(ReadInt(id, ORVEL_STR("descriptionText")));
        items->Add(itemId, row);
    });
}

Ref<String> ItemTable::GetText24(int32_t itemId)
{
    Ref<ItemRow> row = ConfigTablesFind(items.Get(), itemId);
    return row == nullptr ? Ref<String>(String::Empty()) : row->text1;
}

Ref<String> ItemTable::GetNameText(int32_t itemId)
{
    Ref<ItemRow> row = ConfigTablesFind(items.Get(), itemId);
    return row == nullptr ? Ref<String>(String::Empty()) : row->titleText;
}

Ref<String> ItemTable::GetIconName(int32_t itemId)
{
    Ref<ItemRow> row = ConfigTablesFind(items.Get(), itemId);
    return row == nullptr ? Ref<String>(String::Empty()) : row->iconName;
}

Ref<String> ItemTable::GetIconName2(int32_t itemId)
{
    Ref<ItemRow> row = ConfigTablesFind(items.Get(), itemId);
    return row == nullptr ? Ref<String>(String::Empty()) : row->iconName2;
}

Ref<String> ItemTable::GetDescriptionText(int32_t itemId)
{
    Ref<ItemRow> row = ConfigTablesFind(items.Get(), itemId);
    return row == nullptr ? Ref<String>(String::Empty()) : row->descriptionText;
}

float ItemTable::GetValue(int32_t itemId)
{
    Ref<ItemRow> row = ConfigTablesFind(items.Get(), itemId);
    return row == nullptr ? 0.0f : row->value;
}

// --- ItemLinkTable
void ItemLinkTable::Ctor(String* name)
{
    links = managed::New<ConfigDictionary<ItemLinkRow>>();
    ConfigTable::Ctor(name, true);
}

void ItemLinkTable::ParseRows_Impl()
{
    ConfigTablesEachRow(this, [&](int32_t, int32_t id, String*) {
        Ref<ItemLinkRow> row = managed::New<ItemLinkRow>();
        row->serial = ReadInt(id, ORVEL_STR("serial"));
        row->itemId = ReadInt(id, ORVEL_STR("itemId"));
        links->Add(id, row);
    });
}

int32_t ItemLinkTable::GetItemKey(int32_t key)
{
    return links->get_Item(key)->itemId;
}

// --- ChatPhraseTable
void ChatPhraseTable::Ctor(String* name)
{
    phrases = managed::New<ConfigDictionary<ChatPhraseRow>>();
    ConfigTable::Ctor(name, true);
}

void ChatPhraseTable::ParseRows_Impl()
{
    ConfigTablesEachRow(this, [&](int32_t, int32_t id, String*) {
        Ref<ChatPhraseRow> row = managed::New<ChatPhraseRow>();
        row->serial = ReadInt(id, ORVEL_STR("serial"));
        row->phraseText = ReadInt(id, ORVEL_STR("phraseText"));
        phrases->Add(id, row);
    });
}

// --- RoomArtTable
void RoomArtTable::Ctor(String* name)
{
    ConfigTable::Ctor(name, true);
}

Ref<String> RoomArtTable::GetArtA(int32_t key)
{
    return GetCell(key, ORVEL_STR("artA"));
}

Ref<String> RoomArtTable::GetArtB(int32_t key)
{
    return GetCell(key, ORVEL_STR("artB"));
}

Ref<String> RoomArtTable::GetArtC(int32_t key)
{
    return GetCell(key, ORVEL_STR("artC"));
}

// --- SoundTable
void SoundTable::Ctor(String* name)
{
    clips = managed::New<ConfigDictionary<String>>();
    ConfigTable::Ctor(name, true);
}

void SoundTable::ParseRows_Impl()
{
    ConfigTablesEachRow(this, [&](int32_t, int32_t id, String* idText) { clips->Add(id, ReadString(idText, ORVEL_STR("text"))); });
}

Ref<String> SoundTable::GetClipName(int32_t id)
{
    return ConfigTablesOrEmpty(ConfigTablesFind(clips.Get(), id).Get());
}

Ref<String> SoundTable::GetClipNameFromString(String* idText)
{
    return ConfigTablesByIdText(idText, [&](int32_t id) { return GetClipName(id); });
}

// --- EffectCountTable
void EffectCountTable::Ctor(String* name)
{
    counts = managed::New<ConfigDictionary<EffectCountRow>>();
    ConfigTable::Ctor(name, true);
}

void EffectCountTable::ParseRows_Impl()
{
    ConfigTablesEachRow(this, [&](int32_t, int32_t id, String*) {
        Ref<EffectCountRow> row = managed::New<EffectCountRow>();
        row->countA = ReadInt(id, ORVEL_STR("countA"));
        row->count = ReadInt(id, ORVEL_STR("count2"));
        counts->Add(id, row);
    });
}

int32_t EffectCountTable::GetCount(int32_t key)
{
    return counts->get_Item(key)->count;
}
