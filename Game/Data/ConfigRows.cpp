#include "Game/Data/ConfigRows.h"

#define CONFIG_ROWS_DEFINE(Name) ORVEL_DEFINE_CLASS(Name, System::Object, "Assembly-CSharp.dll", "", #Name) {}
CONFIG_ROWS_DEFINE(LevelRow)
CONFIG_ROWS_DEFINE(CategoryEntryRow)
CONFIG_ROWS_DEFINE(ExchangeItemRow)
CONFIG_ROWS_DEFINE(PrizeRow)
CONFIG_ROWS_DEFINE(RoomRow)
CONFIG_ROWS_DEFINE(GunRow)
CONFIG_ROWS_DEFINE(GunLevelRow)
CONFIG_ROWS_DEFINE(KindListRow)
CONFIG_ROWS_DEFINE(SequenceRow)
CONFIG_ROWS_DEFINE(ItemRow)
CONFIG_ROWS_DEFINE(ItemLinkRow)
CONFIG_ROWS_DEFINE(ChatPhraseRow)
CONFIG_ROWS_DEFINE(EffectCountRow)
#undef CONFIG_ROWS_DEFINE

void LevelRow::Ctor()
{
    valueA = 1;
    type = 1;
}

void CategoryEntryRow::Ctor()
{
    iconName = System::String::Empty();
    note = System::String::Empty();
}

void ExchangeItemRow::Ctor()
{
    name = System::String::Empty();
    description = System::String::Empty();
    iconName = System::String::Empty();
}

void RoomRow::Ctor()
{
    iconName = System::String::Empty();
    note = System::String::Empty();
}

void ItemRow::Ctor()
{
    text1 = System::String::Empty();
    iconName = System::String::Empty();
    titleText = System::String::Empty();
    descriptionText = System::String::Empty();
    iconName2 = System::String::Empty();
    tags = System::String::Empty();
}
