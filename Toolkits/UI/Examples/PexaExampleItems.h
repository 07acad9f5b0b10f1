#pragma once
// The example inventory's data: item definitions kept in database components, owned items whose stats follow
// their quality and level, and the stat records with their names and orderings. Nothing in the game uses them;
// they show how game data feeds the toolkit's widgets.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/PexaAtlas.h"

// 0: worn nowhere; 1 to 8: the equipment's positions (position p at index p - 1).
enum class PexaExampleSlotKind : int32_t
{
    None = 0,
    Weapon = 1,
    Shield = 2,
    Head = 3,
    Body = 4,
    Hands = 5,
    Legs = 6,
    Feet = 7,
    Trinket = 8,
};
ORVEL_DECLARE_ENUM(PexaExampleSlotKind);
constexpr int32_t kPexaExampleSlotCount = 8;
// The kind's display name; kinds outside 0 to 8 name no slot (empty).
managed::Ref<System::String> PexaExampleSlotName(PexaExampleSlotKind kind);

// Codes 0 to 11; each has a display name, a stat multiplier and a colour.
enum class PexaExampleItemQuality : int32_t
{
    Broken = 0,
    Cursed = 1,
    Damaged = 2,
    Worn = 3,
    Sturdy = 4,
    Polished = 5,
    Improved = 6,
    Crafted = 7,
    Superior = 8,
    Enchanted = 9,
    Epic = 10,
    Legendary = 11,
};
ORVEL_DECLARE_ENUM(PexaExampleItemQuality);
constexpr int32_t kPexaExampleQualityCount = 12;

enum class PexaExampleStatId : int32_t
{
    Strength = 0,
    Agility = 1,
    Stamina = 2,
    Intelligence = 3,
    Damage = 4,
    Crit = 5,
    Armor = 6,
    Health = 7,
    Mana = 8,
};
ORVEL_DECLARE_ENUM(PexaExampleStatId);

enum class PexaExampleStatModifier : int32_t
{
    Added = 0,
    Percent = 1,
};
ORVEL_DECLARE_ENUM(PexaExampleStatModifier);

class PexaExampleItemStat : public System::Object
{
    ORVEL_CLASS(PexaExampleItemStat)
public:
    ORVEL_DECLARE_FIELD(id, PexaExampleStatId);
    ORVEL_DECLARE_FIELD(modifier, PexaExampleStatModifier);
    ORVEL_DECLARE_FIELD(amount, int32_t);

    void Ctor() {}
    // Identifiers outside 0 to 8 have an empty name and no description.
    ORVEL_DECLARE_STATIC_METHOD(GetName, managed::Ref<System::String>(PexaExampleStatId id));
    ORVEL_DECLARE_STATIC_METHOD(GetDescription, managed::Ref<System::String>(PexaExampleStatId id));
    // Armour first, then damage, then the rest by id; negative amounts after the rest, percentages after the sums.
    ORVEL_DECLARE_STATIC_METHOD(CompareSixFirst, int32_t(PexaExampleItemStat* a, PexaExampleItemStat* b));
    // Damage first, then armour.
    ORVEL_DECLARE_STATIC_METHOD(CompareFourFirst, int32_t(PexaExampleItemStat* a, PexaExampleItemStat* b));
};

class PexaExampleItemDefinition : public System::Object
{
    ORVEL_CLASS(PexaExampleItemDefinition)
public:
    ORVEL_DECLARE_FIELD(id, int32_t);
    ORVEL_DECLARE_FIELD(name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(description, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(slot, PexaExampleSlotKind);
    ORVEL_DECLARE_FIELD(minItemLevel, int32_t);
    ORVEL_DECLARE_FIELD(maxItemLevel, int32_t);
    ORVEL_DECLARE_FIELD(stats, managed::Ref<System::Collections::Generic::List<PexaExampleItemStat>>);
    ORVEL_DECLARE_FIELD(attachment, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(color, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(iconAtlas, managed::Ref<PexaAtlas>);
    ORVEL_DECLARE_FIELD(iconName, managed::Ref<System::String>);

    void Ctor();
};

class PexaExampleItemDatabase : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleItemDatabase)
public:
    using Databases = managed::Array<PexaExampleItemDatabase>;

    ORVEL_DECLARE_FIELD(databaseID, int32_t);
    ORVEL_DECLARE_FIELD(items, managed::Ref<System::Collections::Generic::List<PexaExampleItemDefinition>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(cachedList, (.Private()), managed::Ref<Databases>);
    // Set at start: the first `list` gathers the loaded databases.
    ORVEL_DECLARE_STATIC_FIELD_WITH(listDirty, (.Private()), bool);

    void Ctor();
    ORVEL_DECLARE_STATIC_METHOD(get_list, managed::Ref<Databases>());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(GetItem, managed::Ref<PexaExampleItemDefinition>(int32_t id));
    ORVEL_DECLARE_STATIC_METHOD(GetDatabase, managed::Ref<PexaExampleItemDatabase>(int32_t databaseID));
    ORVEL_DECLARE_STATIC_METHOD(FindByID, managed::Ref<PexaExampleItemDefinition>(int32_t fullId));
    ORVEL_DECLARE_STATIC_METHOD(FindByName, managed::Ref<PexaExampleItemDefinition>(System::String* name));
    ORVEL_DECLARE_STATIC_METHOD(FindItemID, int32_t(PexaExampleItemDefinition* definition));
    // Marks the cache stale (a test's fresh scene, as a level load would).
    static void MarkListDirty() { listDirty = true; }
};

class PexaExampleItemInstance : public System::Object
{
    ORVEL_CLASS(PexaExampleItemInstance)
public:
    using Stats = System::Collections::Generic::List<PexaExampleItemStat>;

    ORVEL_DECLARE_FIELD(baseItemID, int32_t);
    ORVEL_DECLARE_FIELD(quality, PexaExampleItemQuality);
    ORVEL_DECLARE_FIELD(itemLevel, int32_t);
    ORVEL_DECLARE_FIELD_WITH(cachedDefinition, (.Private().NotSerialized()), managed::Ref<PexaExampleItemDefinition>);

    ORVEL_DECLARE_CONSTRUCTOR(void(int32_t id));
    ORVEL_DECLARE_CONSTRUCTOR(void(int32_t id, PexaExampleItemDefinition* definition));
    ORVEL_DECLARE_METHOD(get_definition, managed::Ref<PexaExampleItemDefinition>());
    ORVEL_DECLARE_METHOD(get_name, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(get_statMultiplier, float());
    ORVEL_DECLARE_METHOD(get_color, OrvelEngine::Color());
    ORVEL_DECLARE_METHOD(CalculateStats, managed::Ref<Stats>());

    // The quality table: display name, multiplier and colour (codes outside 0 to 11: empty, 0, white).
    static managed::Ref<System::String> QualityName(PexaExampleItemQuality q);
    static float QualityMultiplier(PexaExampleItemQuality q);
    static OrvelEngine::Color QualityColor(PexaExampleItemQuality q);
};
