#pragma once
// TableManager: builds the fifteen standing config tables once, in a fixed order, and keeps them.
// A build that fails part-way leaves `loaded` false; the next LoadAll starts again from the first.
#include "Game/Data/ConfigTables.h"
#include "Game/Data/Singleton.h"

class TableManager : public Singleton<TableManager>
{
    ORVEL_CLASS(TableManager)
public:
    ORVEL_DECLARE_FIELD(loaded, bool);
    ORVEL_DECLARE_FIELD(textTable, managed::Ref<TextTable>);
    ORVEL_DECLARE_FIELD(levelTable, managed::Ref<LevelTable>);
    ORVEL_DECLARE_FIELD(categoryEntryTable, managed::Ref<CategoryEntryTable>);
    ORVEL_DECLARE_FIELD(exchangeItemTable, managed::Ref<ExchangeItemTable>);
    ORVEL_DECLARE_FIELD(prizeTable, managed::Ref<PrizeTable>);
    ORVEL_DECLARE_FIELD(roomTable, managed::Ref<RoomTable>);
    ORVEL_DECLARE_FIELD(gunTable, managed::Ref<GunTable>);
    ORVEL_DECLARE_FIELD(gunLevelTable, managed::Ref<GunLevelTable>);
    ORVEL_DECLARE_FIELD(kindListTable, managed::Ref<KindListTable>);
    ORVEL_DECLARE_FIELD(sequenceTable, managed::Ref<SequenceTable>);
    ORVEL_DECLARE_FIELD(itemTable, managed::Ref<ItemTable>);
    ORVEL_DECLARE_FIELD(itemLinkTable, managed::Ref<ItemLinkTable>);
    ORVEL_DECLARE_FIELD(chatPhraseTable, managed::Ref<ChatPhraseTable>);
    ORVEL_DECLARE_FIELD(roomArtTable, managed::Ref<RoomArtTable>);
    ORVEL_DECLARE_FIELD(soundTable, managed::Ref<SoundTable>);

    // The tables' resource names, in load order (each under ConfigTable's path prefix).
    static constexpr const char* kResourceNames[15] = {
        "texts",     "levels",   "category_entries", "exchange_items", "prizes",
        "rooms",     "guns",     "gun_levels",       "kind_lists",     "sequence",
        "items",     "item_links", "chat_phrases",   "room_art",       "sounds"};

    void Ctor();
    ORVEL_DECLARE_METHOD(LoadAll, void());
};
