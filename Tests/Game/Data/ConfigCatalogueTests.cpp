// The standing config tables: keys, records and accessors over small fixtures, the manager's
// one-time build and its retry after a failure, and the sample tables kept in the repository.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>
#include <sstream>
#include <string>

#include "Game/Data/ConfigData.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/TableManager.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/String.h"

using managed::Ref;
using System::String;

namespace
{
std::map<std::string, std::string>& CatalogueTexts()
{
    static std::map<std::string, std::string> texts;
    return texts;
}

int g_CatalogueLoads = 0;

Ref<String> CatalogueText(String* path)
{
    ++g_CatalogueLoads;
    auto found = CatalogueTexts().find(path->ToUtf8());
    return found == CatalogueTexts().end() ? nullptr : String::New(found->second);
}

void CatalogueQuiet(int, const char*) {}

std::string CatalogueUtf8(String* text)
{
    return text == nullptr ? "<null>" : text->ToUtf8();
}

// The smallest valid text of every table, keyed by resource name.
std::map<std::string, std::string> CatalogueMinimal()
{
    return {
        {"texts", "t\nid,text\n12,twelve\n2003,busy\n2014,closed\n5604,pieces\n5609,full\n7001,Gold\n7002,Gold coin\n"},
        {"levels", "t\nid,valueA,valueB,type,amount\n1,2,3,4,5\n"},
        {"category_entries", "t\nid,type,nameText,entryIcon,entryNote,count\n1,2,7001,icon,,0\n"},
        {"exchange_items", "t\nid,flag,type,exchangeId,value,name,text,iconName\n"
                           "1,1,1,101,5,7001,7002,a\n2,0,2,102,5,7001,7002,b\n3,1,3,103,5,7001,7002,c\n"},
        {"prizes", "t\nid,serial,nameText,prizeAmount,unitText,factor,prizeIcon,prizeIcon2,prizeExtra\n1,1,7001,50,5604,1.5,p,q,0\n"},
        {"rooms", "t\nid,minLevel,iconName,roomNote\n1,0,room_1,\n2,10,room_2,\n"},
        {"guns", "t\nid,serial,gunId,nameText,muzzleOffset,bulletValue,fireRate,hitRangeA,hitRangeB,gunExtraA,text,"
                 "seatTextA,seatTextB,levelBase,gunExtraB,gunLabel,gunSprite,displayValue\n"
                 "1,9,21,7001,60,10,4,30,20,0,7002,a,b,0,0,Gun,gun_sprite,100\n"},
        {"gun_levels", "t\nid,number,levelLabel,seatValue,valueB,valueC,valueD,upgradeCost,valueE,valueF\n1,1,L1,10,1,2,3,500,4,5\n"},
        {"kind_lists", "t\nid,kind,number,name,kindValueA,value,label,kindValueB,kindValueC,label2,kindValueD,kindValueE,"
                       "kindValueF\n1,1,10,0,0,0,a,0,0,b,0,0,0\n2,2,20,0,0,0,a,0,0,b,0,0,0\n3,1,30,0,0,0,a,0,0,b,0,0,0\n"
                       "4,3,40,0,0,0,a,0,0,b,0,0,0\n"},
        {"sequence", "t\nid,number,name,titleText,value,label,seqValueB\n10,1,a,0,0,x,0\n20,2,b,0,0,x,0\n30,3,c,0,0,x,0\n"
                     "40,4,d,0,0,x,0\n50,5,e,0,0,x,0\n"},
        {"items", "t\nid,itemId,itemText,itemValue,titleText2,itemIcon,itemIcon2,tags,descriptionText\n"
                  "1,1001,txt,2.5,7001,icon,icon2,\"a,bc\",7002\n2,1002,txt,1,,icon,icon2,,0\n"},
        {"item_links", "t\nid,serial,itemId\n1,1,1001\n"},
        {"chat_phrases", "t\nid,serial,phraseText\n1,1,7001\n"},
        {"room_art", "t\nid,artA,artB,artC\n1,a,b,c\n"},
        {"sounds", "t\nid,text\n1001,sound/clip\n"},
        {"effect_counts", "t\nid,countA,count2\n1,3,4\n"},
    };
}

class ConfigCatalogueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ConfigTable::SetTextSource(&CatalogueText);
        managed::SetLogHook(&CatalogueQuiet);
        Use(CatalogueMinimal());
        ConfigData::get_Instance()->TableCache->Clear();
    }
    void TearDown() override
    {
        managed::SetLogHook(nullptr);
        ConfigTable::SetTextSource(nullptr);
        CatalogueTexts().clear();
        TableManager::get_Instance()->loaded = false;
    }
    static void Use(const std::map<std::string, std::string>& tables)
    {
        CatalogueTexts().clear();
        for (const auto& [name, text] : tables)
            CatalogueTexts()["Tables/" + name] = text;
    }
    static TableManager* Loaded()
    {
        TableManager* manager = TableManager::get_Instance();
        manager->loaded = false;
        manager->LoadAll();
        return manager;
    }
    static std::string Raised(const std::function<void()>& call)
    {
        try
        {
            call();
        }
        catch (const managed::ManagedException& error)
        {
            return error.Object()->GetClass()->fullName;
        }
        return "";
    }
};

TEST_F(ConfigCatalogueTest, TablesAreKeyedAsEachNamesAndTheirAccessorsGiveTheirAbsentValues)
{
    TableManager* tables = Loaded();
    ASSERT_TRUE(tables->loaded);

    EXPECT_EQ(CatalogueUtf8(tables->textTable->GetText(404).Get()), "");
    EXPECT_EQ(CatalogueUtf8(tables->textTable->GetTextFromString(ORVEL_STR(" 12 ")).Get()), "twelve");
    EXPECT_EQ(CatalogueUtf8(tables->textTable->FormatText(ORVEL_STR("12")).Get()), "twelve");
    EXPECT_EQ(CatalogueUtf8(tables->textTable->FormatText(ORVEL_STR("title")).Get()), "title");
    EXPECT_EQ(Raised([&] { tables->textTable->GetTextFromString(ORVEL_STR("x")); }), "System.FormatException");

    ExchangeItemTable* exchange = tables->exchangeItemTable.Get();
    EXPECT_EQ(exchange->kindByItem->get_Count(), 3);
    EXPECT_EQ(exchange->GetItem(101).Get(), nullptr);  // kind 1: listed, no record
    ASSERT_NE(exchange->GetItem(102).Get(), nullptr);
    EXPECT_EQ(CatalogueUtf8(exchange->GetItem(102)->name.Get()), "Gold");
    EXPECT_EQ(CatalogueUtf8(exchange->GetItem(103)->description.Get()), "Gold coin");
    EXPECT_EQ(exchange->GetItem(2).Get(), nullptr);  // the id is not the key

    KindListTable* kinds = tables->kindListTable.Get();
    EXPECT_EQ(kinds->kind1Rows->get_Count(), 2);
    EXPECT_EQ(kinds->kind1Rows->get_Item(1)->number, 30);
    EXPECT_EQ(kinds->GetKind2First(0), 20);

    EXPECT_EQ(tables->sequenceTable->sequence->get_Item(5)->number, 5);
    EXPECT_EQ(tables->gunTable->guns->get_Item(21)->serial, 9);
    EXPECT_EQ(tables->gunTable->GetFirst(21), 9);

    ItemTable* items = tables->itemTable.Get();
    EXPECT_FLOAT_EQ(items->GetValue(1001), 2.5f);
    EXPECT_EQ(CatalogueUtf8(items->items->get_Item(1001)->tags.Get()), "a,bc");
    EXPECT_EQ(CatalogueUtf8(items->GetNameText(1001).Get()), "Gold");
    EXPECT_EQ(CatalogueUtf8(items->GetNameText(1002).Get()), "");  // empty title id
    EXPECT_EQ(items->GetValue(9999), 0.0f);
    EXPECT_EQ(CatalogueUtf8(items->GetIconName(9999).Get()), "");

    EXPECT_EQ(CatalogueUtf8(tables->roomArtTable->GetArtB(1).Get()), "b");
    EXPECT_EQ(CatalogueUtf8(tables->roomArtTable->GetArtA(0).Get()), "");
    EXPECT_EQ(CatalogueUtf8(tables->soundTable->GetClipNameFromString(ORVEL_STR("1001")).Get()), "sound/clip");
    EXPECT_EQ(CatalogueUtf8(tables->soundTable->GetClipName(1).Get()), "");
    EXPECT_EQ(Raised([&] { tables->levelTable->GetFirst(99); }), "System.Collections.Generic.KeyNotFoundException");

    Ref<EffectCountTable> counts = managed::New<EffectCountTable>(String::New(EffectCountTable::kResourceName).Get());
    EXPECT_EQ(counts->GetCount(1), 4);
    EXPECT_EQ(Raised([&] { counts->GetCount(2); }), "System.Collections.Generic.KeyNotFoundException");
}

TEST_F(ConfigCatalogueTest, RepeatedKeyColumnsFailTheLoadEvenUnderDifferentIds)
{
    const struct
    {
        const char* table;
        const char* text;
    } cases[] = {
        {"exchange_items", "t\nid,flag,type,exchangeId,value,name,text,iconName\n1,1,2,101,5,0,0,a\n2,1,3,101,5,0,0,b\n"},
        {"items", "t\nid,itemId,itemText,itemValue,titleText2,itemIcon,itemIcon2,tags,descriptionText\n1,5,,,,,,,\n2,5,,,,,,,\n"},
        {"guns", "t\nid,serial,gunId,nameText,muzzleOffset,bulletValue,fireRate,hitRangeA,hitRangeB,gunExtraA,text,"
                 "seatTextA,seatTextB,levelBase,gunExtraB,gunLabel,gunSprite,displayValue\n"
                 "1,1,3,0,0,0,0,0,0,0,0,a,b,0,0,c,d,0\n2,1,3,0,0,0,0,0,0,0,0,a,b,0,0,c,d,0\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.table);
        std::map<std::string, std::string> tables = CatalogueMinimal();
        tables[c.table] = c.text;
        Use(tables);
        TableManager* manager = TableManager::get_Instance();
        manager->loaded = false;
        EXPECT_EQ(Raised([&] { manager->LoadAll(); }), "System.ArgumentException");
        EXPECT_FALSE(manager->loaded);
    }
}

TEST_F(ConfigCatalogueTest, LoadAllBuildsOnceAndAFailedBuildStartsAgainFromTheFirstTable)
{
    TableManager* manager = Loaded();
    Ref<TextTable> first = manager->textTable;
    g_CatalogueLoads = 0;
    manager->LoadAll();
    EXPECT_EQ(g_CatalogueLoads, 0);
    EXPECT_EQ(manager->textTable.Get(), first.Get());

    std::map<std::string, std::string> broken = CatalogueMinimal();
    broken.erase("items");
    Use(broken);
    manager->loaded = false;
    EXPECT_EQ(Raised([&] { manager->LoadAll(); }), "System.Exception");
    EXPECT_FALSE(manager->loaded);
    EXPECT_NE(manager->textTable.Get(), first.Get());  // rebuilt from table 0

    Use(CatalogueMinimal());
    g_CatalogueLoads = 0;
    manager->LoadAll();
    EXPECT_TRUE(manager->loaded);
    EXPECT_EQ(g_CatalogueLoads, 15);
}

TEST_F(ConfigCatalogueTest, LookupsAnswerRowsAndTheirDefaultsForAbsentIds)
{
    std::map<std::string, std::string> tables = CatalogueMinimal();
    const std::string gunRest = ",0,0,0,0,0,0,0,0,a,b,0,0,L,S,7\n";
    tables["guns"] = "t\nid,serial,gunId,nameText,muzzleOffset,bulletValue,fireRate,hitRangeA,hitRangeB,gunExtraA,text,"
                     "seatTextA,seatTextB,levelBase,gunExtraB,gunLabel,gunSprite,displayValue\n";
    int32_t id = 1;
    for (int32_t gun : {1, 2, 20, 21, 22})
        tables["guns"] += std::to_string(id++) + ",0," + std::to_string(gun) + gunRest;
    tables["category_entries"] = "t\nid,type,nameText,entryIcon,entryNote,count\n5,2,0,,,0\n3,1,0,,,0\n1,2,0,,,0\n";
    tables["gun_levels"] = "t\nid,number,levelLabel,seatValue,valueB,valueC,valueD,upgradeCost,valueE,valueF\n";
    for (int32_t level = 1; level <= 11; ++level)
        tables["gun_levels"] += std::to_string(level) + "," + std::to_string(level * 10) + ",,0,0,0,0,0,0,0\n";
    tables["kind_lists"] = "t\nid,kind,number,name,kindValueA,value,label,kindValueB,kindValueC,label2,kindValueD,"
                           "kindValueE,kindValueF\n1,2,1,0,0,0,first,8,7,,0,0,0\n2,2,2,0,0,0,second,8,7,,0,0,0\n";
    tables["prizes"] = "t\nid,serial,nameText,prizeAmount,unitText,factor,prizeIcon,prizeIcon2,prizeExtra\n"
                       "1,0,7001,3,5604,0,,,0\n2,0,0,3,7002,0,,,0\n";
    Use(tables);
    TableManager::get_Instance()->loaded = false;
    ConfigData* data = ConfigData::get_Instance();

    EXPECT_EQ(CatalogueUtf8(data->GetText(404).Get()), "");
    Ref<LevelRow> level = data->GetLevelRow(404);
    EXPECT_EQ(level->valueA, 1);
    EXPECT_EQ(level->type, 1);
    EXPECT_EQ(level->amount, 0);
    EXPECT_EQ(data->GetGunConfig(404)->label.Get(), nullptr);
    EXPECT_EQ(data->GetGunConfig(404)->spriteName.Get(), nullptr);
    EXPECT_EQ(CatalogueUtf8(data->GetGunLabel(21).Get()), "L");
    EXPECT_EQ(data->GetGunLevelConfig(10)->number, 110);
    EXPECT_EQ(CatalogueUtf8(data->GetValueText(1).Get()), "3piecesGold");
    EXPECT_EQ(CatalogueUtf8(data->GetValueText(2).Get()), "3Gold coin");
    EXPECT_EQ(CatalogueUtf8(data->GetValueText(404).Get()), "0");
    EXPECT_EQ(data->CountGuns(), 3);
    Ref<System::Collections::Generic::List<int32_t>> ids = data->GetCategoryEntryIds(2);
    ASSERT_EQ(ids->get_Count(), 2);
    EXPECT_EQ(ids->get_Item(0), 1);
    EXPECT_EQ(ids->get_Item(1), 5);
    EXPECT_EQ(CatalogueUtf8(data->GetKindRowLabel(7, 8).Get()), "first");
    EXPECT_EQ(data->FindKindRow(1, 1)->label.Get(), nullptr);
    EXPECT_EQ(data->CountKindRows(7), 2);
    EXPECT_EQ(data->CountItemRows(), 2);
    EXPECT_EQ(data->GetItemValue(1), 1001);
}

TEST_F(ConfigCatalogueTest, GameUtilTextsTagsVectorsAndConstants)
{
    TableManager::get_Instance()->loaded = false;
    const struct
    {
        int32_t code;
        const char* text;
    } states[] = {{5, ""}, {61, ""}, {-1, ""}, {39, "full"}, {9, "busy"}, {10, "busy"}, {6, "closed"}, {12, "closed"}};
    for (const auto& c : states)
        EXPECT_EQ(CatalogueUtf8(GameUtil::GetStateText(c.code).Get()), c.text) << c.code;

    EXPECT_TRUE(GameUtil::ItemHasTag(1001, ORVEL_STR("bc")));
    EXPECT_TRUE(GameUtil::ItemHasTag(1001, ORVEL_STR("a")));
    EXPECT_FALSE(GameUtil::ItemHasTag(1001, ORVEL_STR("b")));
    EXPECT_FALSE(GameUtil::ItemHasTag(1002, ORVEL_STR("a")));  // empty tags
    EXPECT_EQ(CatalogueUtf8(GameUtil::GetItemTitle(1).Get()), "Gold");  // through the link row
    EXPECT_EQ(CatalogueUtf8(GameUtil::GetItemTitle(99).Get()), "");
    EXPECT_EQ(CatalogueUtf8(GameUtil::GetChatPhraseText(1).Get()), "Gold");

    for (bool commaLocale : {false, true})
    {
        // Under a comma-decimal locale (when the machine has one) the tables read the same.
        const bool switched = commaLocale && (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr ||
                                              std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr);
        const OrvelEngine::Vector3 v = GameUtil::ParseVector3(ORVEL_STR("1.005:2:3:9"), u':');
        EXPECT_FLOAT_EQ(v.x, 1.0f);
        EXPECT_FLOAT_EQ(v.y, 2.0f);
        EXPECT_FLOAT_EQ(v.z, 3.0f);
        EXPECT_EQ(Raised([] { GameUtil::ParseVector3(ORVEL_STR("1:2"), u':'); }), "System.IndexOutOfRangeException");
        if (switched)
            std::setlocale(LC_ALL, "C");
    }
    const struct
    {
        int32_t kind;
        bool special;
    } kinds[] = {{40, false}, {41, true}, {45, true}, {46, false}};
    for (const auto& c : kinds)
        EXPECT_EQ(GameUtil::IsSpecialFishKind(c.kind), c.special) << c.kind;
    EXPECT_TRUE(GameUtil::IsSpecialGun(22));
    EXPECT_FALSE(GameUtil::IsSpecialGun(20));
}

// The CSV sources the sample bundle is written from build every table.
TEST_F(ConfigCatalogueTest, TheSampleTablesInTheRepositoryBuildEveryTable)
{
    const std::filesystem::path folder =
        std::filesystem::path(ORVEL_TEST_DATA_DIR) / "../Tools/SampleBundle/Tables";
    std::map<std::string, std::string> tables;
    for (const char* name : TableManager::kResourceNames)
    {
        std::ifstream in(folder / (std::string(name) + ".csv"), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(in) << name;
        tables[name] = text.str();
    }
    Use(tables);
    TableManager* manager = Loaded();
    EXPECT_TRUE(manager->loaded);
    for (int32_t room = 1; room <= manager->roomTable->rooms->get_Count(); ++room)
        EXPECT_NE(manager->roomTable->rooms->get_Item(room).Get(), nullptr);
    for (int32_t sound = 1001; sound <= 1038; ++sound)
        EXPECT_NE(CatalogueUtf8(manager->soundTable->GetClipName(sound).Get()), "") << sound;
    for (int32_t text : {1504, 1505, 1506, 1507, 5604, 5609})
        EXPECT_NE(CatalogueUtf8(manager->textTable->GetText(text).Get()), "") << text;
}
} // namespace

namespace
{
std::string CatalogueJoined(managed::Array<String>* pieces)
{
    std::string joined;
    for (int32_t i = 0; i < pieces->get_Length(); ++i)
        joined += (i == 0 ? "" : "|") + CatalogueUtf8((*pieces)[i].Get());
    return joined;
}

// GameUtil's forwarders read the kind-2, sequence and gun-level rows ConfigData finds; split texts
// keep their empty pieces.
TEST_F(ConfigCatalogueTest, GameUtilForwardersReadTheRowsConfigDataFinds)
{
    std::map<std::string, std::string> tables = CatalogueMinimal();
    tables["texts"] += "8,x;y\n9,p;;q\n";
    tables["kind_lists"] += "5,2,50,7001,3,4,lab,6,7,lab2,8,9,0\n";
    tables["sequence"] = "t\nid,number,name,titleText,value,label,seqValueB\n10,1,a,8,11,x,12\n";
    Use(tables);

    EXPECT_EQ(GameUtil::GetKindRow(7, 6)->number, 50);
    EXPECT_EQ(GameUtil::GetKindRowValueA(7, 6), 3);
    EXPECT_EQ(GameUtil::GetKindRowValue(7, 6), 4);
    EXPECT_EQ(CatalogueUtf8(GameUtil::GetKindRowLabel(7, 6).Get()), "lab");
    EXPECT_EQ(CatalogueUtf8(GameUtil::GetKindRowLabel2(7, 6).Get()), "lab2");
    EXPECT_EQ(GameUtil::GetKindRowValueD(7, 6), 8);
    EXPECT_EQ(GameUtil::GetKindRowValueE(7, 6), 9);
    EXPECT_EQ(CatalogueUtf8(GameUtil::GetKindRowNameText(7, 6).Get()), "Gold");
    EXPECT_EQ(CatalogueJoined(GameUtil::GetKindRowValueDTexts(7, 6).Get()), "x|y");
    EXPECT_EQ(CatalogueJoined(GameUtil::GetKindRowValueETexts(7, 6).Get()), "p||q");
    EXPECT_EQ(GameUtil::GetKindRow(1, 1)->number, 0) << "no such row: a new empty one";
    EXPECT_EQ(CatalogueJoined(GameUtil::GetKindRowValueDTexts(1, 1).Get()), "") << "text 0 is empty";

    EXPECT_EQ(CatalogueUtf8(GameUtil::GetSequenceName(1).Get()), "a");
    EXPECT_EQ(GameUtil::GetSequenceValue(1), 11);
    EXPECT_EQ(CatalogueUtf8(GameUtil::GetSequenceLabel(1).Get()), "x");
    EXPECT_EQ(GameUtil::GetSequenceValueB(1), 12);
    EXPECT_EQ(CatalogueJoined(GameUtil::GetSequenceTitleTexts(1).Get()), "x|y");
    EXPECT_EQ(GameUtil::CountSequenceRows(), 1);
    EXPECT_EQ(CatalogueUtf8(GameUtil::GetSequenceName(2).Get()), "<null>") << "absent: the default row";

    // Gun level row 1 (id 1) is the key 0.
    EXPECT_EQ(GameUtil::GetGunLevelSeatValue(0), 10);
    EXPECT_EQ(GameUtil::GetGunLevelValueB(0), 1);
    EXPECT_EQ(GameUtil::GetGunLevelValueC(0), 2);
    EXPECT_EQ(GameUtil::GetGunLevelValueE(0), 4);
    EXPECT_EQ(GameUtil::GetGunLevelValueE(1), 0);
}

TEST_F(ConfigCatalogueTest, AliasGivesTheKeyAndTextResourcesComeFromTheCache)
{
    EXPECT_EQ(CatalogueUtf8(GameUtil::Alias(ORVEL_STR("room")).Get()), "room");
    EXPECT_EQ(GameUtil::Alias(nullptr).Get(), nullptr);

    Ref<String> key = String::New("Notes/list");
    Ref<String> value = String::New("a;b;;c");
    ConfigData::get_Instance()->TableCache->set_Item(key.Get(), value.Get());
    EXPECT_EQ(CatalogueUtf8(GameUtil::LoadTextResource(key.Get()).Get()), "a;b;;c");
    EXPECT_EQ(CatalogueJoined(GameUtil::LoadTextPieces(key.Get(), u';').Get()), "a|b|c");
    EXPECT_EQ(CatalogueJoined(GameUtil::LoadTextLines(key.Get()).Get()), "a;b;;c");
}
} // namespace
