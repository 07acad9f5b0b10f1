#include "Game/Data/TableManager.h"

ORVEL_DEFINE_CLASS(TableManager, Singleton<TableManager>, "Assembly-CSharp.dll", "", "TableManager") {}

void TableManager::Ctor()
{
    Singleton<TableManager>::Ctor();
}

namespace
{
template <typename T>
managed::Ref<T> TableManagerBuild(int index)
{
    return managed::New<T>(System::String::New(TableManager::kResourceNames[index]).Get());
}
} // namespace

void TableManager::LoadAll()
{
    if (loaded)
        return;
    // Each reference is stored as soon as its table is built: the later tables read the text table.
    textTable = TableManagerBuild<TextTable>(0);
    levelTable = TableManagerBuild<LevelTable>(1);
    categoryEntryTable = TableManagerBuild<CategoryEntryTable>(2);
    exchangeItemTable = TableManagerBuild<ExchangeItemTable>(3);
    prizeTable = TableManagerBuild<PrizeTable>(4);
    roomTable = TableManagerBuild<RoomTable>(5);
    gunTable = TableManagerBuild<GunTable>(6);
    gunLevelTable = TableManagerBuild<GunLevelTable>(7);
    kindListTable = TableManagerBuild<KindListTable>(8);
    sequenceTable = TableManagerBuild<SequenceTable>(9);
    itemTable = TableManagerBuild<ItemTable>(10);
    itemLinkTable = TableManagerBuild<ItemLinkTable>(11);
    chatPhraseTable = TableManagerBuild<ChatPhraseTable>(12);
    roomArtTable = TableManagerBuild<RoomArtTable>(13);
    soundTable = TableManagerBuild<SoundTable>(14);
    loaded = true;
}
