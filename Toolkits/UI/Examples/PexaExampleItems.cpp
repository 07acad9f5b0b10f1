#include "Toolkits/UI/Examples/PexaExampleItems.h"

#include <iterator>

#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Math/Mathf.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaTools.h"

using managed::Ref;
using OrvelEngine::Color;
using System::String;
using System::Collections::Generic::List;

ORVEL_DEFINE_ENUM(PexaExampleSlotKind, "Assembly-CSharp.dll", "", "PexaExampleSlotKind");
ORVEL_DEFINE_ENUM(PexaExampleItemQuality, "Assembly-CSharp.dll", "", "PexaExampleItemQuality");
ORVEL_DEFINE_ENUM(PexaExampleStatId, "Assembly-CSharp.dll", "", "PexaExampleStatId");
ORVEL_DEFINE_ENUM(PexaExampleStatModifier, "Assembly-CSharp.dll", "", "PexaExampleStatModifier");

namespace pexaexampleitems
{
constexpr const char* kSlotNames[] = {"None", "Weapon", "Shield", "Head", "Body", "Hands", "Legs", "Feet", "Trinket"};
constexpr const char* kStatNames[] = {"Strength", "Agility", "Stamina", "Intelligence", "Damage",
                                      "Critical Chance", "Armor", "Health", "Mana"};
constexpr const char* kStatDescriptions[] = {
    "Raises the damage of melee blows.",     "Raises the chance to dodge a blow.",
    "Raises the health you can hold.",        "Raises the power of spells.",
    "Adds to the damage of every hit.",       "Raises the chance of a critical hit.",
    "Takes away from the damage you suffer.", "Adds to your health.",
    "Adds to your mana."};
constexpr const char* kQualityNames[] = {"Broken",   "Cursed",  "Damaged",  "Worn",      "Sturdy", "Polished",
                                         "Improved", "Crafted", "Superior", "Enchanted", "Epic",   "Legendary"};
constexpr float kQualityMultipliers[] = {0.0f, -1.0f, 0.25f, 0.9f, 1.0f, 1.1f, 1.25f, 1.5f, 1.75f, 2.0f, 2.5f, 3.0f};
// Codes 5 to 11 as 0xRRGGBBAA, through the toolkit's hex conversion.
constexpr uint32_t kQualityHex[] = {0xE0FFBEFFu, 0x93D749FFu, 0x4EFF00FFu, 0x00BAFFFFu, 0x7376FDFFu, 0x9600FFFFu, 0xFF9000FFu};
constexpr const char* kNameSeparator = " ";

bool InRange(int32_t code, int32_t count)
{
    return code >= 0 && code < count;
}

// Lower ranks sort first; `first` and `second` are the ids lifted to the top.
int32_t Rank(const PexaExampleItemStat* s, int32_t first, int32_t second)
{
    const int32_t id = static_cast<int32_t>(s->id);
    int32_t rank = id;
    if (id == first)
        rank -= 10000;
    else if (id == second)
        rank -= 5000;
    if (s->amount < 0)
        rank += 1000;
    if (s->modifier == PexaExampleStatModifier::Percent)
        rank += 100;
    return rank;
}

int32_t CompareRanks(PexaExampleItemStat* a, PexaExampleItemStat* b, int32_t first, int32_t second)
{
    managed::NullCheck(a);
    managed::NullCheck(b);
    const int32_t ra = Rank(a, first, second), rb = Rank(b, first, second);
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

int32_t CompareSixFirstRefs(const Ref<PexaExampleItemStat>& a, const Ref<PexaExampleItemStat>& b)
{
    return PexaExampleItemStat::CompareSixFirst(a.Get(), b.Get());
}
} // namespace pexaexampleitems

using namespace pexaexampleitems;

Ref<String> PexaExampleSlotName(PexaExampleSlotKind kind)
{
    const int32_t code = static_cast<int32_t>(kind);
    return String::New(InRange(code, int32_t(std::size(kSlotNames))) ? kSlotNames[code] : "");
}

// Stats --------------------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleItemStat, System::Object, "Assembly-CSharp.dll", "", "PexaExampleItemStat")
{
    c.Serializable();
}

Ref<String> PexaExampleItemStat::GetName(PexaExampleStatId id)
{
    const int32_t code = static_cast<int32_t>(id);
    return String::New(InRange(code, int32_t(std::size(kStatNames))) ? kStatNames[code] : "");
}

Ref<String> PexaExampleItemStat::GetDescription(PexaExampleStatId id)
{
    const int32_t code = static_cast<int32_t>(id);
    return InRange(code, int32_t(std::size(kStatDescriptions))) ? String::New(kStatDescriptions[code]) : nullptr;
}

int32_t PexaExampleItemStat::CompareSixFirst(PexaExampleItemStat* a, PexaExampleItemStat* b)
{
    return CompareRanks(a, b, 6, 4);
}

int32_t PexaExampleItemStat::CompareFourFirst(PexaExampleItemStat* a, PexaExampleItemStat* b)
{
    return CompareRanks(a, b, 4, 6);
}

// Definitions --------------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleItemDefinition, System::Object, "Assembly-CSharp.dll", "", "PexaExampleItemDefinition")
{
    c.Serializable();
}

void PexaExampleItemDefinition::Ctor()
{
    minItemLevel = 1;
    maxItemLevel = 50;
    stats = managed::New<List<PexaExampleItemStat>>();
    color = Color::get_white();
    iconName = String::Empty();
}

// Databases ----------------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleItemDatabase, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaExampleItemDatabase")
{
    listDirty = true;
}

void PexaExampleItemDatabase::Ctor()
{
    items = managed::New<List<PexaExampleItemDefinition>>();
}

Ref<PexaExampleItemDatabase::Databases> PexaExampleItemDatabase::get_list()
{
    if (listDirty || cachedList == nullptr)
    {
        listDirty = false;
        cachedList = PexaTools::FindAllOfType<PexaExampleItemDatabase>();
    }
    return cachedList;
}

void PexaExampleItemDatabase::OnEnable()
{
    listDirty = true;
}

void PexaExampleItemDatabase::OnDisable()
{
    listDirty = true;
}

Ref<PexaExampleItemDefinition> PexaExampleItemDatabase::GetItem(int32_t id)
{
    if (items == nullptr)
        return nullptr;
    for (Ref<PexaExampleItemDefinition> definition : *items)
        if (definition != nullptr && definition->id == id)
            return definition;
    return nullptr;
}

Ref<PexaExampleItemDatabase> PexaExampleItemDatabase::GetDatabase(int32_t databaseID)
{
    Ref<Databases> all = get_list();
    for (int32_t i = 0; i < all->get_Length(); ++i)
    {
        Ref<PexaExampleItemDatabase> database = (*all)[i];
        if (OrvelEngine::Object::op_Implicit(database.Get()) && database->databaseID == databaseID)
            return database;
    }
    return nullptr;
}

Ref<PexaExampleItemDefinition> PexaExampleItemDatabase::FindByID(int32_t fullId)
{
    Ref<PexaExampleItemDatabase> database = GetDatabase(managed::Shr(fullId, 16));
    return database != nullptr ? database->GetItem(fullId & 0xFFFF) : nullptr;
}

Ref<PexaExampleItemDefinition> PexaExampleItemDatabase::FindByName(String* name)
{
    Ref<Databases> all = get_list();
    for (int32_t i = 0; i < all->get_Length(); ++i)
    {
        Ref<PexaExampleItemDatabase> database = (*all)[i];
        if (!OrvelEngine::Object::op_Implicit(database.Get()) || database->items == nullptr)
            continue;
        for (Ref<PexaExampleItemDefinition> definition : *database->items)
            if (definition != nullptr && String::Equals(definition->name.Get(), name))
                return definition;
    }
    return nullptr;
}

int32_t PexaExampleItemDatabase::FindItemID(PexaExampleItemDefinition* definition)
{
    Ref<Databases> all = get_list();
    for (int32_t i = 0; i < all->get_Length(); ++i)
    {
        Ref<PexaExampleItemDatabase> database = (*all)[i];
        if (OrvelEngine::Object::op_Implicit(database.Get()) && database->items != nullptr &&
            definition != nullptr && database->items->Contains(definition))
            return managed::Shl(database->databaseID, 16) | definition->id;
    }
    return -1;
}

// Item instances -----------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleItemInstance, System::Object, "Assembly-CSharp.dll", "", "PexaExampleItemInstance")
{
    c.Serializable();
}

void PexaExampleItemInstance::Ctor(int32_t id)
{
    baseItemID = id;
    quality = PexaExampleItemQuality::Sturdy;
    itemLevel = 1;
}

void PexaExampleItemInstance::Ctor(int32_t id, PexaExampleItemDefinition* definition)
{
    Ctor(id);
    cachedDefinition = definition;
}

Ref<PexaExampleItemDefinition> PexaExampleItemInstance::get_definition()
{
    if (cachedDefinition == nullptr)
        cachedDefinition = PexaExampleItemDatabase::FindByID(baseItemID);
    return cachedDefinition;
}

Ref<String> PexaExampleItemInstance::get_name()
{
    Ref<PexaExampleItemDefinition> definition = get_definition();
    if (definition == nullptr)
        return nullptr;
    Ref<String> qualityName = QualityName(quality);
    return String::Concat(qualityName.Get(), String::New(kNameSeparator).Borrow(), definition->name.Get());
}

float PexaExampleItemInstance::get_statMultiplier()
{
    const float x = static_cast<float>(itemLevel) / 50.0f;
    return QualityMultiplier(quality) * OrvelEngine::Mathf::Lerp(x, x * x, 0.5f);
}

Color PexaExampleItemInstance::get_color()
{
    return QualityColor(quality);
}

Ref<PexaExampleItemInstance::Stats> PexaExampleItemInstance::CalculateStats()
{
    Ref<Stats> result = managed::New<Stats>();
    Ref<PexaExampleItemDefinition> definition = get_definition();
    if (definition == nullptr || definition->stats == nullptr)
        return result;
    const float multiplier = get_statMultiplier();
    for (Ref<PexaExampleItemStat> base : *definition->stats)
    {
        if (base == nullptr)
            continue;
        // Halves to even, then the runtime's saturating conversion.
        const int32_t amount =
            managed::ConvToInt32(OrvelEngine::Mathf::Round(multiplier * static_cast<float>(base->amount)));
        if (amount == 0)
            continue;
        bool merged = false;
        for (Ref<PexaExampleItemStat> stat : *result)
        {
            if (stat->id == base->id && stat->modifier == base->modifier)
            {
                stat->amount += amount;
                merged = true;
                break;
            }
        }
        if (!merged)
        {
            Ref<PexaExampleItemStat> stat = managed::New<PexaExampleItemStat>();
            stat->id = base->id;
            stat->modifier = base->modifier;
            stat->amount = amount;
            result->Add(stat);
        }
    }
    result->Sort(&CompareSixFirstRefs);
    return result;
}

Ref<String> PexaExampleItemInstance::QualityName(PexaExampleItemQuality q)
{
    const int32_t code = static_cast<int32_t>(q);
    return String::New(InRange(code, kPexaExampleQualityCount) ? kQualityNames[code] : "");
}

float PexaExampleItemInstance::QualityMultiplier(PexaExampleItemQuality q)
{
    const int32_t code = static_cast<int32_t>(q);
    return InRange(code, kPexaExampleQualityCount) ? kQualityMultipliers[code] : 0.0f;
}

Color PexaExampleItemInstance::QualityColor(PexaExampleItemQuality q)
{
    switch (static_cast<int32_t>(q))
    {
        case 0: return Color(0.4f, 0.2f, 0.2f, 1.0f);
        case 1: return Color::get_red();
        case 2: return Color(0.4f, 0.4f, 0.4f, 1.0f);
        case 3: return Color(0.7f, 0.7f, 0.7f, 1.0f);
        case 4: return Color::get_white();
        default: break;
    }
    const int32_t code = static_cast<int32_t>(q);
    if (code >= 5 && code < kPexaExampleQualityCount)
        return PexaGeom::UnpackColorHex(kQualityHex[code - 5]);
    return Color::get_white();
}
