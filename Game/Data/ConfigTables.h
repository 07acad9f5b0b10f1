#pragma once
// The config tables: each builds its own dictionaries from the data rows in ParseRows and answers
// its look-ups from them. "Or empty" accessors give "" (0, null) for an absent key; "strict" ones
// raise KeyNotFoundException. Dictionaries keep data-row order when enumerated.
#include <cstdint>

#include "Game/Data/ConfigRows.h"
#include "Game/Data/ConfigTable.h"
#include "Platform/Bcl/Collections/Dictionary.h"

template <typename V>
using ConfigDictionary = System::Collections::Generic::Dictionary<int32_t, V>;

class TextTable : public ConfigTable
{
    ORVEL_CLASS(TextTable)
public:
    ORVEL_DECLARE_FIELD(texts, managed::Ref<ConfigDictionary<System::String>>);
    void Ctor(System::String* name);
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    ORVEL_OVERRIDE(ParseRows, void());
    ORVEL_DECLARE_METHOD(GetText, managed::Ref<System::String>(int32_t id));
    // "" for null or empty; otherwise the trimmed text as an id (not a number raises FormatException).
    ORVEL_DECLARE_METHOD(GetTextFromString, managed::Ref<System::String>(System::String* idText));
    // A label's localisation key: the text of the id it names; a key that is no whole number is
    // kept as it stands, with a warning.
    ORVEL_DECLARE_METHOD(FormatText, managed::Ref<System::String>(System::String* key));
};

class LevelTable : public ConfigTable
{
    ORVEL_CLASS(LevelTable)
public:
    ORVEL_DECLARE_FIELD(levels, managed::Ref<ConfigDictionary<LevelRow>>);
    void Ctor(System::String* name);
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    ORVEL_OVERRIDE(ParseRows, void());
    ORVEL_DECLARE_METHOD(GetFirst, int32_t(int32_t key));
};

class CategoryEntryTable : public ConfigTable
{
    ORVEL_CLASS(CategoryEntryTable)
public:
    ORVEL_DECLARE_FIELD(entries, managed::Ref<ConfigDictionary<CategoryEntryRow>>);
    void Ctor(System::String* name);
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    ORVEL_OVERRIDE(ParseRows, void());
};

class ExchangeItemTable : public ConfigTable
{
    ORVEL_CLASS(ExchangeItemTable)
public:
    ORVEL_DECLARE_FIELD(kindByItem, managed::Ref<ConfigDictionary<uint8_t>>);
    ORVEL_DECLARE_FIELD(kind2Items, managed::Ref<ConfigDictionary<ExchangeItemRow>>);
    ORVEL_DECLARE_FIELD(kind3Items, managed::Ref<ConfigDictionary<ExchangeItemRow>>);
    void Ctor(System::String* name);
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    ORVEL_OVERRIDE(ParseRows, void());
    ORVEL_DECLARE_METHOD(GetItem, managed::Ref<ExchangeItemRow>(int32_t exchangeId));
    ORVEL_DECLARE_METHOD(GetKind2Item, managed::Ref<ExchangeItemRow>(int32_t exchangeId));
    ORVEL_DECLARE_METHOD(GetKind3Item, managed::Ref<ExchangeItemRow>(int32_t exchangeId));
    ORVEL_DECLARE_METHOD(Kind2Count, int32_t());
    ORVEL_DECLARE_METHOD(Kind3Count, int32_t());
};

class PrizeTable : public ConfigTable
{
    ORVEL_CLASS(PrizeTable)
public:
    ORVEL_DECLARE_FIELD(prizes, managed::Ref<ConfigDictionary<PrizeRow>>);
    void Ctor(System::String* name);
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    ORVEL_OVERRIDE(ParseRows, void());
    ORVEL_DECLARE_METHOD(GetFirst, int32_t(int32_t key));
};

class RoomTable : public ConfigTable
{
    ORVEL_CLASS(RoomTable)
public:
    ORVEL_DECLARE_FIELD(rooms, managed::Ref<ConfigDictionary<RoomRow>>);
    void Ctor(System::String* name);
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    ORVEL_OVERRIDE(ParseRows, void());
};

class GunTable : public ConfigTable
{
    ORVEL_CLASS(GunTable)
public:
    ORVEL_DECLARE_FIELD(guns, managed::Ref<ConfigDictionary<GunRow>>);
    void Ctor(System::String* name);
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    ORVEL_OVERRIDE(ParseRows, void());
    ORVEL_DECLARE_METHOD(GetFirst, int32_t(int32_t key));
};

class GunLevelTable : public ConfigTable
{
    ORVEL_CLASS(GunLevelTable)
public:
    ORVEL_DECLARE_FIELD(gunLevels, managed::Ref<ConfigDictionary<GunLevelRow>>);
    void Ctor(System::String* name);
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    ORVEL_OVERRIDE(ParseRows, void());
    ORVEL_DECLARE_METHOD(GetFirst, int32_t(int32_t key));
};

class KindListTable : public ConfigTable
{
    ORVEL_CLASS(KindListTable)
public:
    ORVEL_DECLARE_FIELD(kind1Rows, managed::Ref<ConfigDictionary<KindListRow>>);
    ORVEL_DECLARE_FIELD(kind2Rows, managed::Ref<ConfigDictionary<KindListRow>>);
    void Ctor(System::String* name);
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    ORVEL_OVERRIDE(ParseRows, void());
    ORVEL_DECLARE_METHOD(get_Kind2Rows, managed::Ref<ConfigDictionary<KindListRow>>());
    ORVEL_DECLARE_METHOD(GetKind2First, int32_t(int32_t key));
};

class SequenceTable : public ConfigTable
{
    ORVEL_CLASS(SequenceTable)
public:
    ORVEL_DECLARE_FIELD(sequence, managed::Ref<ConfigDictionary<SequenceRow>>);
    void Ctor(System::String* name);
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    ORVEL_OVERRIDE(ParseRows, void());
    ORVEL_DECLARE_METHOD(GetFirst, int32_t(int32_t key));
};

class ItemTable : public ConfigTable
{
    ORVEL_CLASS(ItemTable)
public:
    ORVEL_DECLARE_FIELD(items, managed::Ref<ConfigDictionary<ItemRow>>);
    void Ctor(System::String* name);
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    ORVEL_OVERRIDE(ParseRows, void());
    ORVEL_DECLARE_METHOD(GetText24, managed::Ref<System::String>(int32_t itemId));
    ORVEL_DECLARE_METHOD(GetNameText, managed::Ref<System::String>(int32_t itemId));
    ORVEL_DECLARE_METHOD(GetIconName, managed::Ref<System::String>(int32_t itemId));
    ORVEL_DECLARE_METHOD(GetIconName2, managed::Ref<System::String>(int32_t itemId));
    ORVEL_DECLARE_METHOD(GetDescriptionText, managed::Ref<System::String>(int32_t itemId));
    ORVEL_DECLARE_METHOD(GetValue, float(int32_t itemId));
};

class ItemLinkTable : public ConfigTable
{
    ORVEL_CLASS(ItemLinkTable)
public:
    ORVEL_DECLARE_FIELD(links, managed::Ref<ConfigDictionary<ItemLinkRow>>);
    void Ctor(System::String* name);
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    ORVEL_OVERRIDE(ParseRows, void());
    ORVEL_DECLARE_METHOD(GetItemKey, int32_t(int32_t key));
};

class ChatPhraseTable : public ConfigTable
{
    ORVEL_CLASS(ChatPhraseTable)
public:
    ORVEL_DECLARE_FIELD(phrases, managed::Ref<ConfigDictionary<ChatPhraseRow>>);
    void Ctor(System::String* name);
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    ORVEL_OVERRIDE(ParseRows, void());
};

// Read on demand from the cells; no records of its own.
class RoomArtTable : public ConfigTable
{
    ORVEL_CLASS(RoomArtTable)
public:
    void Ctor(System::String* name);
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    ORVEL_DECLARE_METHOD(GetArtA, managed::Ref<System::String>(int32_t key));
    ORVEL_DECLARE_METHOD(GetArtB, managed::Ref<System::String>(int32_t key));
    ORVEL_DECLARE_METHOD(GetArtC, managed::Ref<System::String>(int32_t key));
};

class SoundTable : public ConfigTable
{
    ORVEL_CLASS(SoundTable)
public:
    ORVEL_DECLARE_FIELD(clips, managed::Ref<ConfigDictionary<System::String>>);
    void Ctor(System::String* name);
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    ORVEL_OVERRIDE(ParseRows, void());
    ORVEL_DECLARE_METHOD(GetClipName, managed::Ref<System::String>(int32_t id));
    ORVEL_DECLARE_METHOD(GetClipNameFromString, managed::Ref<System::String>(System::String* idText));
};

// Not owned by the manager: a screen builds one on each refresh.
class EffectCountTable : public ConfigTable
{
    ORVEL_CLASS(EffectCountTable)
public:
    static constexpr const char* kResourceName = "effect_counts";
    ORVEL_DECLARE_FIELD(counts, managed::Ref<ConfigDictionary<EffectCountRow>>);
    void Ctor(System::String* name);
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*);
    ORVEL_OVERRIDE(ParseRows, void());
    ORVEL_DECLARE_METHOD(GetCount, int32_t(int32_t key));
};
