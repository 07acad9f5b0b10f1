// The example inventory: definitions found by full identifier and name, items' multipliers and merged, sorted
// stats, equipment positions and attachment points, the equip script, the slots' pick-up, refusal and swap
// through the one carried item, the storage grid, the cursor and the tooltip text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Support/LoopbackAudio.h"
#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"
#include "Toolkits/UI/Examples/PexaExampleEquipment.h"
#include "Toolkits/UI/Examples/PexaExampleItemSlot.h"
#include "Toolkits/UI/Examples/PexaExampleItemStorage.h"
#include "Toolkits/UI/Examples/PexaExampleItems.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaSprite.h"

namespace pexaexampleinventorycases
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::GameObject;
using OrvelEngine::Object;
using OrvelEngine::Vector3;
using System::String;
using Kind = PexaExampleSlotKind;

class PexaExampleInventoryTest : public pexatexttest::PexaTextTest
{
protected:
    void SetUp() override
    {
        PexaTextTest::SetUp();
        PexaExampleItemDatabase::MarkListDirty();
        PexaExampleItemSlot::carriedItem = nullptr;
        PexaExampleCursor::instance = nullptr;
    }
    void TearDown() override
    {
        PexaExampleItemSlot::carriedItem = nullptr;
        PexaExampleCursor::instance = nullptr;
        PexaExampleItemDatabase::MarkListDirty();
        PexaTextTest::TearDown();
    }
    static Ref<PexaExampleItemStat> Stat(int32_t id, int32_t modifier, int32_t amount)
    {
        Ref<PexaExampleItemStat> s = managed::New<PexaExampleItemStat>();
        s->id = static_cast<PexaExampleStatId>(id);
        s->modifier = static_cast<PexaExampleStatModifier>(modifier);
        s->amount = amount;
        return s;
    }
    static Ref<PexaExampleItemDefinition> Definition(int32_t id, const char* name, Kind slot)
    {
        Ref<PexaExampleItemDefinition> d = managed::New<PexaExampleItemDefinition>();
        d->id = id;
        d->name = String::New(name);
        d->slot = slot;
        return d;
    }
    Ref<PexaExampleItemDatabase> Database(int32_t databaseID, std::vector<Ref<PexaExampleItemDefinition>> definitions)
    {
        Ref<PexaExampleItemDatabase> db = Make<PexaExampleItemDatabase>("Database");
        db->databaseID = databaseID;
        for (const Ref<PexaExampleItemDefinition>& d : definitions)
            db->items->Add(d);
        return db;
    }
    static std::string Text(String* s) { return s != nullptr ? s->ToUtf8() : std::string("<none>"); }
    static std::string Stats(PexaExampleItemInstance* item)
    {
        std::string out;
        Ref<PexaExampleItemInstance::Stats> stats = item->CalculateStats();
        for (Ref<PexaExampleItemStat> s : *stats)
            out += std::to_string(static_cast<int32_t>(s->id)) + (s->modifier == PexaExampleStatModifier::Percent ? "%" : "") + "=" +
                   std::to_string(s->amount) + " ";
        return out;
    }
};

TEST_F(PexaExampleInventoryTest, DefinitionsAreFoundByFullIdentifierNameAndIdentity)
{
    Ref<PexaExampleItemDefinition> five = Definition(5, "Sword", Kind::Weapon);
    Database(1, {Definition(5, "Other Sword", Kind::Weapon)});
    Ref<PexaExampleItemDatabase> two = Database(2, {Definition(3, "Shield", Kind::Shield), five});
    EXPECT_EQ(PexaExampleItemDatabase::get_list()->get_Length(), 2);
    EXPECT_EQ(PexaExampleItemDatabase::FindByID((2 << 16) | 5).Get(), five.Get());
    EXPECT_EQ(PexaExampleItemDatabase::FindByID((3 << 16) | 5).Get(), nullptr) << "no database 3";
    EXPECT_EQ(PexaExampleItemDatabase::FindByID((2 << 16) | 4).Get(), nullptr) << "no definition 4";
    EXPECT_EQ(PexaExampleItemDatabase::FindByName(String::New("Sword").Borrow()).Get(), five.Get());
    EXPECT_EQ(PexaExampleItemDatabase::FindByName(String::New("sword").Borrow()).Get(), nullptr) << "ordinal";
    EXPECT_EQ(PexaExampleItemDatabase::FindItemID(five.Get()), (2 << 16) | 5);
    Ref<PexaExampleItemDefinition> stray = Definition(5, "Sword", Kind::Weapon);
    EXPECT_EQ(PexaExampleItemDatabase::FindItemID(stray.Get()), -1) << "by identity, not by value";

    // Enabling another database marks the cache stale: the next list holds it.
    Ref<PexaExampleItemDatabase> late = Database(7, {});
    EXPECT_EQ(PexaExampleItemDatabase::get_list()->get_Length(), 3);
    EXPECT_EQ(PexaExampleItemDatabase::GetDatabase(7).Get(), late.Get());
}

TEST_F(PexaExampleInventoryTest, ItemsTakeTheirMultiplierNameAndColourFromQualityAndLevel)
{
    Ref<PexaExampleItemDefinition> sword = Definition(5, "Sword", Kind::Weapon);
    Database(2, {sword});
    Ref<PexaExampleItemInstance> item = managed::New<PexaExampleItemInstance>((2 << 16) | 5);
    EXPECT_EQ(item->quality, PexaExampleItemQuality::Sturdy);
    EXPECT_EQ(item->itemLevel, 1);
    EXPECT_NEAR(item->get_statMultiplier(), 0.0102f, 1e-6f);
    EXPECT_EQ(item->get_definition().Get(), sword.Get()) << "resolved and cached";
    EXPECT_EQ(Text(item->get_name().Get()), "Sturdy Sword");
    struct Case
    {
        int32_t quality, level;
        float multiplier;
        Color color;
    };
    const Case cases[] = {{4, 50, 1.0f, Color(1, 1, 1, 1)},          {4, 25, 0.375f, Color(1, 1, 1, 1)},
                          {1, 50, -1.0f, Color(1, 0, 0, 1)},         {11, 50, 3.0f, Color(1.0f, 144 / 255.0f, 0, 1)},
                          {0, 50, 0.0f, Color(0.4f, 0.2f, 0.2f, 1)}, {12, 50, 0.0f, Color(1, 1, 1, 1)}};
    for (const Case& c : cases)
    {
        item->quality = static_cast<PexaExampleItemQuality>(c.quality);
        item->itemLevel = c.level;
        EXPECT_NEAR(item->get_statMultiplier(), c.multiplier, 1e-6f) << c.quality << " " << c.level;
        const Color got = item->get_color();
        EXPECT_NEAR(got.r, c.color.r, 1e-3f) << c.quality;
        EXPECT_NEAR(got.g, c.color.g, 1e-3f) << c.quality;
        EXPECT_NEAR(got.b, c.color.b, 1e-3f) << c.quality;
    }
    Ref<PexaExampleItemInstance> lost = managed::New<PexaExampleItemInstance>((9 << 16) | 1);
    EXPECT_EQ(lost->get_name().Get(), nullptr);
    EXPECT_EQ(lost->CalculateStats()->get_Count(), 0);
}

TEST_F(PexaExampleInventoryTest, StatsMergeRoundHalvesToEvenAndSortArmourDamageAndNegativesLast)
{
    Ref<PexaExampleItemDefinition> sword = Definition(1, "Sword", Kind::Weapon);
    for (Ref<PexaExampleItemStat> s : {Stat(0, 0, 5), Stat(4, 0, 10), Stat(6, 0, 3), Stat(4, 1, 7), Stat(0, 0, 5),
                                       Stat(7, 0, 1)})
        sword->stats->Add(s);
    Database(0, {sword});
    Ref<PexaExampleItemInstance> item = managed::New<PexaExampleItemInstance>(1, sword.Get());
    item->itemLevel = 50;
    // Multiplier 1: strength merges to 10; armour, then damage (its percentage after its sum), then the rest.
    EXPECT_EQ(Stats(item.Get()), "6=3 4=10 4%=7 0=10 7=1 ");
    // Quality 2 at level 50 gives 0.25.
    item->quality = PexaExampleItemQuality::Damaged;
    // 5 x 0.25 = 1.25 -> 1 (twice, merged to 2); 10 -> 2.5 -> 2 (halves to even); 3 -> 0.75 -> 1; 7 -> 1.75 -> 2;
    // 1 -> 0.25 -> 0, skipped.
    EXPECT_EQ(Stats(item.Get()), "6=1 4=2 4%=2 0=2 ");
    // Quality 1 turns every stat negative: they sort after the non-negative ones, by the same ranks among them.
    sword->stats->Add(Stat(2, 0, 0));
    item->quality = PexaExampleItemQuality::Cursed;
    EXPECT_EQ(Stats(item.Get()), "6=-3 4=-10 4%=-7 0=-10 7=-1 ");
    // A negative amount ranks 1000 later; the lift of armour and damage still comes first.
    Ref<PexaExampleItemStat> positive = Stat(8, 0, 1), negative = Stat(7, 0, -1), negativeArmour = Stat(6, 0, -1);
    EXPECT_EQ(PexaExampleItemStat::CompareSixFirst(negativeArmour.Get(), positive.Get()), -1);
    EXPECT_EQ(PexaExampleItemStat::CompareSixFirst(positive.Get(), negative.Get()), -1);
    Ref<PexaExampleItemStat> damage = Stat(4, 0, 1), armour = Stat(6, 0, 1);
    EXPECT_EQ(PexaExampleItemStat::CompareSixFirst(armour.Get(), damage.Get()), -1);
    EXPECT_EQ(PexaExampleItemStat::CompareFourFirst(armour.Get(), damage.Get()), 1);
    EXPECT_EQ(PexaExampleItemStat::CompareFourFirst(damage.Get(), damage.Get()), 0);
    // An amount past the int range saturates through the runtime's conversion instead of overflowing.
    Ref<PexaExampleItemDefinition> huge = Definition(2, "Huge", Kind::Trinket);
    huge->stats->Add(Stat(5, 0, 2000000000));
    Ref<PexaExampleItemInstance> relic = managed::New<PexaExampleItemInstance>(2, huge.Get());
    relic->quality = PexaExampleItemQuality::Legendary;
    relic->itemLevel = 50;
    EXPECT_EQ(Stats(relic.Get()), "5=2147483647 ");
    EXPECT_EQ(Text(PexaExampleItemStat::GetName(PexaExampleStatId::Armor).Get()), "Armor");
    EXPECT_EQ(Text(PexaExampleItemStat::GetName(static_cast<PexaExampleStatId>(9)).Get()), "");
    EXPECT_EQ(PexaExampleItemStat::GetDescription(static_cast<PexaExampleStatId>(-1)).Get(), nullptr);
}

TEST_F(PexaExampleInventoryTest, EquipmentKeepsPositionsByKindAndAttachesModelsOnce)
{
    Ref<PexaExampleItemDefinition> sword = Definition(1, "Sword", Kind::Weapon);
    Ref<PexaExampleItemDefinition> helm = Definition(2, "Helm", Kind::Head);
    Ref<PexaExampleItemDefinition> odd = Definition(3, "Odd", static_cast<Kind>(9));
    Ref<GameObject> model = managed::New<GameObject>(String::New("Blade"));
    sword->attachment = model;
    Database(0, {sword, helm, odd});
    Ref<PexaExampleEquipment> equipment = Make<PexaExampleEquipment>("Hero");
    Ref<PexaExampleAttachmentPoint> hand = Make<PexaExampleAttachmentPoint>("Hand");
    hand->slot = Kind::Weapon;
    hand->get_transform()->SetParent(equipment->get_transform().Get(), false);
    EXPECT_FALSE(equipment->HasEquipped(Kind::Weapon)) << "nothing equipped yet";
    EXPECT_EQ(equipment->get_equippedItems().Get(), nullptr);

    Ref<PexaExampleItemInstance> first = managed::New<PexaExampleItemInstance>(1);
    Ref<PexaExampleItemInstance> second = managed::New<PexaExampleItemInstance>(1);
    EXPECT_EQ(equipment->Equip(first.Get()).Get(), nullptr);
    EXPECT_TRUE(equipment->HasEquipped(first.Get()));
    EXPECT_TRUE(equipment->HasEquipped(Kind::Weapon));
    EXPECT_FALSE(equipment->HasEquipped(Kind::Head));
    Ref<GameObject> attached = hand->Attach(model.Get());
    ASSERT_NE(attached.Get(), nullptr);
    EXPECT_EQ(attached->get_transform()->get_parent().Get(), hand->get_transform().Get());
    EXPECT_EQ(equipment->Equip(second.Get()).Get(), first.Get()) << "the occupied position gives its item back";
    EXPECT_EQ(hand->Attach(model.Get()).Get(), attached.Get()) << "the same prefab keeps its instance";

    // The wrong kind for the position: the item comes back and nothing changes.
    Ref<PexaExampleItemInstance> hat = managed::New<PexaExampleItemInstance>(2);
    EXPECT_EQ(equipment->Replace(Kind::Weapon, hat.Get()).Get(), hat.Get());
    EXPECT_EQ(equipment->GetItem(Kind::Weapon).Get(), second.Get());
    EXPECT_EQ(equipment->GetItem(Kind::None).Get(), nullptr);
    EXPECT_EQ(equipment->GetItem(static_cast<Kind>(9)).Get(), nullptr);

    // Kinds outside 1 to 8 name no position: a warning, the item back, never an index out of range.
    Ref<PexaExampleItemInstance> strange = managed::New<PexaExampleItemInstance>(3);
    EXPECT_EQ(equipment->Equip(strange.Get()).Get(), strange.Get());
    EXPECT_EQ(log.Count("Unable to equip \"Sturdy Odd\": the item names no slot"), 1u);
    Ref<PexaExampleItemInstance> unknown = managed::New<PexaExampleItemInstance>(99);
    EXPECT_EQ(equipment->Equip(unknown.Get()).Get(), unknown.Get());
    EXPECT_EQ(log.Count("Unable to resolve the item ID 99"), 1u);

    EXPECT_EQ(equipment->Unequip(Kind::Weapon).Get(), second.Get());
    EXPECT_FALSE(equipment->HasEquipped(Kind::Weapon));
    RunFrame();
    EXPECT_FALSE(Object::op_Implicit(attached.Get())) << "detaching destroys the model";
}

TEST_F(PexaExampleInventoryTest, TheEquipScriptEquipsItsItemsOnceAndRemovesItself)
{
    Database(1, {Definition(1, "Sword", Kind::Weapon), Definition(2, "Helm", Kind::Head)});
    Ref<PexaExampleEquipItems> script = Make<PexaExampleEquipItems>("Hero");
    script->itemIDs = managed::Array<int32_t>::New(3);
    (*script->itemIDs)[0] = (1 << 16) | 1;
    (*script->itemIDs)[1] = (1 << 16) | 2;
    (*script->itemIDs)[2] = (1 << 16) | 3;
    Ref<GameObject> hero = script->get_gameObject();
    RunFrame();
    Ref<PexaExampleEquipment> equipment = hero->GetComponent<PexaExampleEquipment>();
    ASSERT_TRUE(Object::op_Implicit(equipment.Get())) << "added when missing";
    Ref<PexaExampleItemInstance> sword = equipment->GetItem(Kind::Weapon);
    ASSERT_NE(sword.Get(), nullptr);
    EXPECT_GE(static_cast<int32_t>(sword->quality), 0);
    EXPECT_LE(static_cast<int32_t>(sword->quality), 11);
    EXPECT_GE(sword->itemLevel, 1);
    EXPECT_LE(sword->itemLevel, 50);
    EXPECT_NE(equipment->GetItem(Kind::Head).Get(), nullptr);
    EXPECT_EQ(log.Count("Unable to resolve the item ID 65539"), 1u);
    EXPECT_FALSE(Object::op_Implicit(script.Get()));

    // A random equip with no database loaded does nothing.
    Ref<PexaExampleItemDatabase::Databases> loaded = PexaExampleItemDatabase::get_list();
    Object::DestroyImmediate((*loaded)[0].Get());
    Ref<PexaExampleEquipRandomItem> random = hero->AddComponent<PexaExampleEquipRandomItem>();
    random->equipment = equipment;
    random->OnClick();
    EXPECT_EQ(equipment->GetItem(Kind::Weapon).Get(), sword.Get());
}

// The interface ------------------------------------------------------------------------------------------------

class PexaExampleSlotsTest : public PexaExampleInventoryTest
{
protected:
    void SetUp() override
    {
        PexaExampleInventoryTest::SetUp();
        atlas = Make<PexaAtlas>("Icons");
        atlas->material = NewMaterial(64, 64);
        atlas->spriteList->Add(Sprite("Arrow", 0, 0, 8, 8));
        atlas->spriteList->Add(Sprite("SwordIcon", 8, 0, 24, 24));
        swordDef = Definition(1, "Sword", Kind::Weapon);
        swordDef->iconAtlas = atlas;
        swordDef->iconName = String::New("SwordIcon");
        swordDef->description = String::New("Sharp.");
        swordDef->stats->Add(Stat(4, 0, 10));
        swordDef->stats->Add(Stat(6, 1, -4));
        Database(0, {swordDef, Definition(2, "Helm", Kind::Head)});
        equipment = Make<PexaExampleEquipment>("Hero");
        cursor = Make<PexaExampleCursor>("Cursor");
        Ref<PexaSprite> arrow = cursor->get_gameObject()->AddComponent<PexaSprite>();
        arrow->set_atlas(atlas.Get());
        arrow->set_spriteName(String::New("Arrow").Borrow());
    }
    Ref<PexaExampleEquipmentSlot> EquipmentSlot(Kind kind)
    {
        Ref<PexaExampleEquipmentSlot> slot = Make<PexaExampleEquipmentSlot>("Slot");
        slot->equipment = equipment;
        slot->slot = kind;
        slot->icon = slot->get_gameObject()->AddComponent<PexaSprite>();
        return slot;
    }
    Ref<PexaAtlas> atlas;
    Ref<PexaExampleItemDefinition> swordDef;
    Ref<PexaExampleEquipment> equipment;
    Ref<PexaExampleCursor> cursor;
};

TEST_F(PexaExampleSlotsTest, AClickPicksUpAnotherKindRefusesAndAStorageSlotSwaps)
{
    Ref<PexaExampleItemInstance> sword = managed::New<PexaExampleItemInstance>(1);
    equipment->Equip(sword.Get());
    Ref<PexaExampleEquipmentSlot> hand = EquipmentSlot(Kind::Weapon);
    Ref<PexaExampleEquipmentSlot> head = EquipmentSlot(Kind::Head);
    RunFrame();
    EXPECT_TRUE(hand->icon->get_enabled());
    EXPECT_EQ(Text(hand->icon->get_spriteName()), "SwordIcon");

    hand->OnClick();
    EXPECT_EQ(PexaExampleItemSlot::carriedItem.Get(), sword.Get());
    EXPECT_EQ(equipment->GetItem(Kind::Weapon).Get(), nullptr);
    EXPECT_EQ(Text(cursor->sprite->get_spriteName()), "SwordIcon") << "the cursor shows the carried icon";
    RunFrame();
    EXPECT_FALSE(hand->icon->get_enabled());

    head->OnClick();  // a sword on the head: refused, still carried
    EXPECT_EQ(PexaExampleItemSlot::carriedItem.Get(), sword.Get());
    EXPECT_EQ(equipment->GetItem(Kind::Head).Get(), nullptr);

    Ref<PexaExampleItemStorage> storage = Make<PexaExampleItemStorage>("Bag");
    Ref<PexaExampleItemInstance> helm = managed::New<PexaExampleItemInstance>(2);
    storage->Replace(0, helm.Get());
    Ref<PexaExampleStorageSlot> first = Make<PexaExampleStorageSlot>("Storage 0");
    first->storage = storage;
    first->slot = 0;
    RunFrame();
    first->OnDrop(nullptr);
    EXPECT_EQ(storage->GetItem(0).Get(), sword.Get());
    EXPECT_EQ(PexaExampleItemSlot::carriedItem.Get(), helm.Get()) << "swapped";
    head->OnClick();
    EXPECT_EQ(equipment->GetItem(Kind::Head).Get(), helm.Get());
    EXPECT_EQ(PexaExampleItemSlot::carriedItem.Get(), nullptr);
    EXPECT_EQ(Text(cursor->sprite->get_spriteName()), "Arrow") << "back to its own sprite";
}

// The slots' sounds on the loopback device, told apart by their levels: a pick-up plays the grab sound, a refusal
// the error sound (the item still carried), a put-down on an empty slot the place sound, a swap the grab sound.
TEST_F(PexaExampleSlotsTest, ASlotSoundsItsGrabErrorPlaceAndSwap)
{
    LoopbackAudio audio;
    audio.Start();
    Make<OrvelEngine::AudioListener>("Ears");
    Ref<PexaExampleItemInstance> sword = managed::New<PexaExampleItemInstance>(1);
    equipment->Equip(sword.Get());
    Ref<PexaExampleEquipmentSlot> hand = EquipmentSlot(Kind::Weapon);
    Ref<PexaExampleEquipmentSlot> head = EquipmentSlot(Kind::Head);
    for (PexaExampleEquipmentSlot* slot : {hand.Get(), head.Get()})
    {
        slot->grabSound = audio.Level(0.01f, 0.04f);
        slot->errorSound = audio.Level(0.04f, 0.04f);
        slot->placeSound = audio.Level(0.02f, 0.04f);
    }
    RunFrame();
    // Each sound is the only one in the next block: each lasts 0.04 s, a block 0.05 s.
    hand->OnClick();
    const float grab = audio.Sound();
    ASSERT_GT(grab, 0.001f) << "the grab sound plays";
    head->OnClick();
    EXPECT_NEAR(audio.Sound() / grab, 4.0f, 0.05f) << "the error sound";
    EXPECT_EQ(PexaExampleItemSlot::carriedItem.Get(), sword.Get());
    hand->OnClick();
    EXPECT_NEAR(audio.Sound() / grab, 2.0f, 0.05f) << "the place sound";
    EXPECT_EQ(equipment->GetItem(Kind::Weapon).Get(), sword.Get());
    Ref<PexaExampleItemInstance> other = managed::New<PexaExampleItemInstance>(1);
    PexaExampleItemSlot::carriedItem = other;
    hand->OnClick();  // a carried sword on an occupied weapon slot: swapped
    EXPECT_NEAR(audio.Sound() / grab, 1.0f, 0.05f) << "the grab sound of a swap";
    EXPECT_EQ(PexaExampleItemSlot::carriedItem.Get(), sword.Get());
    audio.Stop();
}

TEST_F(PexaExampleSlotsTest, TheStorageLaysOutItsGridAndRefusesPositionsPastItsCount)
{
    Ref<PexaExampleItemStorage> storage = Make<PexaExampleItemStorage>("Bag");
    Ref<PexaExampleStorageSlot> cell = Make<PexaExampleStorageSlot>("Cell");
    storage->itemTemplate = cell->get_gameObject();
    // Under a panel: a widget without one would move under a new root at its first frame.
    Ref<PexaPanel> panel = Make<PexaPanel>("Panel");
    storage->get_transform()->SetParent(panel->get_transform().Get(), false);
    Ref<PexaSprite> background = Make<PexaSprite>("Background");
    background->get_transform()->SetParent(storage->get_transform().Get(), false);
    background->width = 1;  // a unit square the scale sizes (a 100 x 100 widget would take a scale as its size)
    background->height = 1;
    storage->background = background;
    RunFrame();
    Ref<OrvelEngine::Transform> t = storage->get_transform();
    ASSERT_EQ(t->get_childCount(), 9);
    for (int32_t i = 0; i < 8; ++i)
    {
        Ref<OrvelEngine::Transform> child = t->GetChild(i + 1);
        Ref<PexaExampleStorageSlot> slot = child->GetComponent<PexaExampleStorageSlot>();
        EXPECT_EQ(slot->slot, i);
        EXPECT_EQ(slot->storage.Get(), storage.Get());
        EXPECT_EQ(child->get_localPosition(), Vector3(10.0f + (i % 4 + 0.5f) * 128.0f, -10.0f - (i / 4 + 0.5f) * 128.0f, 0.0f));
    }
    EXPECT_EQ(storage->background->get_transform()->get_localScale(), Vector3(532.0f, 276.0f, 0.0f));
    Ref<PexaExampleItemInstance> item = managed::New<PexaExampleItemInstance>(1);
    EXPECT_EQ(storage->Replace(8, item.Get()).Get(), item.Get());
    EXPECT_EQ(storage->Replace(-1, item.Get()).Get(), item.Get());
    EXPECT_EQ(storage->get_items()->get_Count(), 8);

    // Stored counts from a hostile bundle are clamped, with one error.
    Ref<PexaExampleItemStorage> huge = Make<PexaExampleItemStorage>("Huge");
    huge->maxItemCount = 50000000;
    huge->maxRows = -3;
    EXPECT_EQ(huge->get_items()->get_Count(), PexaExampleItemStorage::kMaxCount);
    EXPECT_EQ(huge->maxRows, 0);
    size_t errors = 0;
    for (const std::string& m : log.messages)
        errors += m.find("clamped") != std::string::npos;
    EXPECT_EQ(errors, 1u);
}

TEST_F(PexaExampleSlotsTest, AnOrthographicCursorLandsOnWholeUnits)
{
    Ref<GameObject> eye = managed::New<GameObject>(String::New("Eye"));
    Ref<OrvelEngine::Camera> camera = eye->AddComponent<OrvelEngine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(3.3f);
    cursor->uiCamera = camera;
    RunFrame();
    const Vector3 p = cursor->get_transform()->get_localPosition();
    EXPECT_EQ(p.x, std::nearbyint(p.x));
    EXPECT_EQ(p.y, std::nearbyint(p.y));
    EXPECT_EQ(cursor->sprite->get_depth(), 100) << "raised above the interface";
}

TEST_F(PexaExampleSlotsTest, TheTooltipColoursTheNameAndListsLevelStatsAndDescription)
{
    Ref<PexaExampleItemInstance> sword = managed::New<PexaExampleItemInstance>(1);
    sword->itemLevel = 50;
    sword->quality = PexaExampleItemQuality::Legendary;
    EXPECT_EQ(Text(PexaExampleItemSlot::TooltipText(sword.Get()).Get()),
              "[FF9000]Legendary Sword[-]\nLevel 50 Weapon\n[FF0000]-12% Armor[-]\n[00FF00]+30 Damage[-]\n\n[FFFFFF]Sharp.");
    Ref<PexaExampleItemInstance> lost = managed::New<PexaExampleItemInstance>(77);
    EXPECT_EQ(PexaExampleItemSlot::TooltipText(lost.Get()).Get(), nullptr);
}
} // namespace pexaexampleinventorycases
