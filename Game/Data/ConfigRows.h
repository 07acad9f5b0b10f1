#pragma once
// The row records of the config tables. Plain classes: fields start as 0 or null except the
// defaults each record names (set in its constructor); the tables fill every field from its column.
#include <cstdint>

#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"

class LevelRow : public System::Object
{
    ORVEL_CLASS(LevelRow)
public:
    ORVEL_DECLARE_FIELD(valueA, int32_t);
    ORVEL_DECLARE_FIELD(valueB, int32_t);
    ORVEL_DECLARE_FIELD(type, int32_t);
    ORVEL_DECLARE_FIELD(amount, int32_t);
    void Ctor();
    ORVEL_EXPOSE_CONSTRUCTOR();
};

class CategoryEntryRow : public System::Object
{
    ORVEL_CLASS(CategoryEntryRow)
public:
    ORVEL_DECLARE_FIELD(type, int32_t);
    ORVEL_DECLARE_FIELD(nameText, int32_t);
    ORVEL_DECLARE_FIELD(iconName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(note, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(count, int32_t);
    void Ctor();
    ORVEL_EXPOSE_CONSTRUCTOR();
};

class ExchangeItemRow : public System::Object
{
    ORVEL_CLASS(ExchangeItemRow)
public:
    ORVEL_DECLARE_FIELD(flag, uint8_t);
    ORVEL_DECLARE_FIELD(kind, uint8_t);
    ORVEL_DECLARE_FIELD(exchangeId, int32_t);
    ORVEL_DECLARE_FIELD(value, int32_t);
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(description, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(iconName, managed::Ref<System::String>);
    void Ctor();
    ORVEL_EXPOSE_CONSTRUCTOR();
};

class PrizeRow : public System::Object
{
    ORVEL_CLASS(PrizeRow)
public:
    ORVEL_DECLARE_FIELD(serial, int32_t);
    ORVEL_DECLARE_FIELD(nameText, int32_t);
    ORVEL_DECLARE_FIELD(amount, int32_t);
    ORVEL_DECLARE_FIELD(unitText, int32_t);
    ORVEL_DECLARE_FIELD(factor, float);
    ORVEL_DECLARE_FIELD(iconName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(iconName2, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(extra, int32_t);
    void Ctor() {}
    ORVEL_EXPOSE_CONSTRUCTOR();
};

class RoomRow : public System::Object
{
    ORVEL_CLASS(RoomRow)
public:
    ORVEL_DECLARE_FIELD(minLevel, int32_t);
    ORVEL_DECLARE_FIELD(iconName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(note, managed::Ref<System::String>);
    void Ctor();
    ORVEL_EXPOSE_CONSTRUCTOR();
};

class GunRow : public System::Object
{
    ORVEL_CLASS(GunRow)
public:
    ORVEL_DECLARE_FIELD(serial, int32_t);
    ORVEL_DECLARE_FIELD(gunId, int32_t);
    ORVEL_DECLARE_FIELD(nameText, int32_t);
    ORVEL_DECLARE_FIELD(muzzleOffset, int32_t);
    ORVEL_DECLARE_FIELD(bulletValue, int32_t);
    ORVEL_DECLARE_FIELD(fireRate, int32_t);
    ORVEL_DECLARE_FIELD(hitRangeA, int32_t);
    ORVEL_DECLARE_FIELD(hitRangeB, int32_t);
    ORVEL_DECLARE_FIELD(extraA, int32_t);
    ORVEL_DECLARE_FIELD(descriptionText, int32_t);
    ORVEL_DECLARE_FIELD(seatTextA, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(seatTextB, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(levelBase, int32_t);
    ORVEL_DECLARE_FIELD(extraB, int32_t);
    ORVEL_DECLARE_FIELD(label, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(spriteName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(displayValue, int32_t);
    void Ctor() {}
    ORVEL_EXPOSE_CONSTRUCTOR();
};

class GunLevelRow : public System::Object
{
    ORVEL_CLASS(GunLevelRow)
public:
    ORVEL_DECLARE_FIELD(number, int32_t);
    ORVEL_DECLARE_FIELD(levelLabel, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(seatValue, int32_t);
    ORVEL_DECLARE_FIELD(valueB, int32_t);
    ORVEL_DECLARE_FIELD(valueC, int32_t);
    ORVEL_DECLARE_FIELD(valueD, int32_t);
    ORVEL_DECLARE_FIELD(upgradeCost, int32_t);
    ORVEL_DECLARE_FIELD(valueE, int32_t);
    ORVEL_DECLARE_FIELD(valueF, int32_t);
    void Ctor() {}
    ORVEL_EXPOSE_CONSTRUCTOR();
};

class KindListRow : public System::Object
{
    ORVEL_CLASS(KindListRow)
public:
    ORVEL_DECLARE_FIELD(number, int32_t);
    ORVEL_DECLARE_FIELD(name, int32_t);
    ORVEL_DECLARE_FIELD(valueA, int32_t);
    ORVEL_DECLARE_FIELD(value, int32_t);
    ORVEL_DECLARE_FIELD(label, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(valueB, int32_t);
    ORVEL_DECLARE_FIELD(valueC, int32_t);
    ORVEL_DECLARE_FIELD(label2, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(valueD, int32_t);
    ORVEL_DECLARE_FIELD(valueE, int32_t);
    ORVEL_DECLARE_FIELD(valueF, int32_t);
    void Ctor() {}
    ORVEL_EXPOSE_CONSTRUCTOR();
};

class SequenceRow : public System::Object
{
    ORVEL_CLASS(SequenceRow)
public:
    ORVEL_DECLARE_FIELD(number, int32_t);
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(titleText, int32_t);
    ORVEL_DECLARE_FIELD(value, int32_t);
    ORVEL_DECLARE_FIELD(label, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(valueB, int32_t);
    void Ctor() {}
    ORVEL_EXPOSE_CONSTRUCTOR();
};

class ItemRow : public System::Object
{
    ORVEL_CLASS(ItemRow)
public:
    ORVEL_DECLARE_FIELD(value, float);
    ORVEL_DECLARE_FIELD(text1, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(iconName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(titleText, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(descriptionText, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(iconName2, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(tags, managed::Ref<System::String>);
    void Ctor();
    ORVEL_EXPOSE_CONSTRUCTOR();
};

class ItemLinkRow : public System::Object
{
    ORVEL_CLASS(ItemLinkRow)
public:
    ORVEL_DECLARE_FIELD(serial, int32_t);
    ORVEL_DECLARE_FIELD(itemId, int32_t);
    void Ctor() {}
    ORVEL_EXPOSE_CONSTRUCTOR();
};

class ChatPhraseRow : public System::Object
{
    ORVEL_CLASS(ChatPhraseRow)
public:
    ORVEL_DECLARE_FIELD(serial, int32_t);
    ORVEL_DECLARE_FIELD(phraseText, int32_t);
    void Ctor() {}
    ORVEL_EXPOSE_CONSTRUCTOR();
};

class EffectCountRow : public System::Object
{
    ORVEL_CLASS(EffectCountRow)
public:
    ORVEL_DECLARE_FIELD(countA, int32_t);
    ORVEL_DECLARE_FIELD(count, int32_t);
    void Ctor() {}
    ORVEL_EXPOSE_CONSTRUCTOR();
};
