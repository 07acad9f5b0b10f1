#include "Game/Data/ConfigData.h"

#include <string>

#include "Game/Data/TableManager.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/TextAsset.h"

using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(ConfigData, Singleton<ConfigData>, "Assembly-CSharp.dll", "", "ConfigData") {}

void ConfigData::Ctor()
{
    TableCache = managed::New<System::Collections::Hashtable>();
    TextureCache = managed::New<System::Collections::Hashtable>();
    PrefabCache = managed::New<System::Collections::Hashtable>();
    Singleton<ConfigData>::Ctor();
}

// Table keys start with '#', which no resource name given to LoadText does.
template <typename V, typename Field>
Ref<ConfigDictionary<V>> ConfigData::Fetch(String* key, Field field)
{
    Ref<System::Object> cached = TableCache->get_Item(key);
    if (auto* dictionary = managed::As<ConfigDictionary<V>>(cached.Get()))
        return dictionary;
    TableCache->Remove(key);
    TableManager* manager = TableManager::get_Instance();
    manager->LoadAll();
    Ref<ConfigDictionary<V>> dictionary = field(manager);
    TableCache->set_Item(key, dictionary.Get());
    return dictionary;
}

namespace
{
template <typename V>
Ref<V> ConfigDataFind(ConfigDictionary<V>* dictionary, int32_t key)
{
    Ref<V> found;
    if (dictionary->TryGetValue(key, found))
        return found;
    return managed::New<V>();
}

} // namespace

#define CONFIG_DATA_FETCH(V, keyText, table, member)                                                        \
    Fetch<V>(ORVEL_STR(keyText), [](TableManager* manager) { return manager->table->member; })

Ref<String> ConfigData::GetText(int32_t id)
{
    Ref<ConfigDictionary<String>> texts = CONFIG_DATA_FETCH(String, "#texts", textTable, texts);
    Ref<String> found;
    if (texts->TryGetValue(id, found) && found != nullptr)
        return found;
    return String::Empty();
}

Ref<LevelRow> ConfigData::GetLevelRow(int32_t id)
{
    return ConfigDataFind(CONFIG_DATA_FETCH(LevelRow, "#levels", levelTable, levels).Get(), id);
}

Ref<CategoryEntryRow> ConfigData::GetCategoryEntry(int32_t id)
{
    return ConfigDataFind(CONFIG_DATA_FETCH(CategoryEntryRow, "#category_entries", categoryEntryTable, entries).Get(), id);
}

Ref<PrizeRow> ConfigData::GetPrizeRow(int32_t id)
{
    return ConfigDataFind(CONFIG_DATA_FETCH(PrizeRow, "#prizes", prizeTable, prizes).Get(), id);
}

Ref<GunRow> ConfigData::GetGunConfig(int32_t gunId)
{
    return ConfigDataFind(CONFIG_DATA_FETCH(GunRow, "#guns", gunTable, guns).Get(), gunId);
}

Ref<SequenceRow> ConfigData::GetSequenceRow(int32_t number)
{
    return ConfigDataFind(CONFIG_DATA_FETCH(SequenceRow, "#sequence", sequenceTable, sequence).Get(), number);
}

Ref<ItemRow> ConfigData::GetItemRow(int32_t itemId)
{
    return ConfigDataFind(CONFIG_DATA_FETCH(ItemRow, "#items", itemTable, items).Get(), itemId);
}

Ref<ItemLinkRow> ConfigData::GetItemLinkRow(int32_t id)
{
    return ConfigDataFind(CONFIG_DATA_FETCH(ItemLinkRow, "#item_links", itemLinkTable, links).Get(), id);
}

Ref<ChatPhraseRow> ConfigData::GetChatPhraseRow(int32_t id)
{
    return ConfigDataFind(CONFIG_DATA_FETCH(ChatPhraseRow, "#chat_phrases", chatPhraseTable, phrases).Get(), id);
}

Ref<GunLevelRow> ConfigData::GetGunLevelConfig(int32_t id)
{
    return ConfigDataFind(CONFIG_DATA_FETCH(GunLevelRow, "#gun_levels", gunLevelTable, gunLevels).Get(), id + 1);
}

Ref<String> ConfigData::GetGunName(int32_t gunId)
{
    return GetText(GetGunConfig(gunId)->nameText);
}

Ref<String> ConfigData::GetGunDescription(int32_t gunId)
{
    return GetText(GetGunConfig(gunId)->descriptionText);
}

int32_t ConfigData::GetGunDisplayValue(int32_t gunId)
{
    return GetGunConfig(gunId)->displayValue;
}

Ref<String> ConfigData::GetGunLabel(int32_t gunId)
{
    return GetGunConfig(gunId)->label;
}

Ref<String> ConfigData::GetGunSprite(int32_t gunId)
{
    return GetGunConfig(gunId)->spriteName;
}

int32_t ConfigData::GetItemValue(int32_t id)
{
    return GetItemLinkRow(id)->itemId;
}

int32_t ConfigData::GetChatPhraseTextId(int32_t id)
{
    return GetChatPhraseRow(id)->phraseText;
}

Ref<String> ConfigData::GetValueText(int32_t prizeId)
{
    Ref<PrizeRow> row = GetPrizeRow(prizeId);
    Ref<String> amount = String::New(std::to_string(row->amount));
    if (row->unitText == 5604)
        return String::Concat(amount.Get(), GetText(5604).Get(), GetText(row->nameText).Get());
    return String::Concat(amount.Get(), GetText(row->unitText).Get());
}

Ref<ConfigDictionary<LevelRow>> ConfigData::GetLevelRows()
{
    return CONFIG_DATA_FETCH(LevelRow, "#levels", levelTable, levels);
}

Ref<ConfigDictionary<RoomRow>> ConfigData::GetRoomList()
{
    return CONFIG_DATA_FETCH(RoomRow, "#rooms", roomTable, rooms);
}

Ref<ConfigDictionary<KindListRow>> ConfigData::GetKindRows()
{
    return CONFIG_DATA_FETCH(KindListRow, "#kind_lists", kindListTable, kind2Rows);
}

namespace
{
// Every entry of the dictionary in its enumeration (data-row) order.
template <typename V, typename F>
void ConfigDataEach(ConfigDictionary<V>* dictionary, F&& f)
{
    for (int32_t i = 0; i < dictionary->m_Count; ++i)
        if ((*dictionary->m_HashCodes)[i] >= 0)
            f((*dictionary->m_Keys)[i], (*dictionary->m_Values)[i]);
}
} // namespace

Ref<System::Collections::Generic::List<int32_t>> ConfigData::GetCategoryEntryIds(int32_t type)
{
    Ref<ConfigDictionary<CategoryEntryRow>> entries =
        CONFIG_DATA_FETCH(CategoryEntryRow, "#category_entries", categoryEntryTable, entries);
    Ref<System::Collections::Generic::List<int32_t>> ids = managed::New<System::Collections::Generic::List<int32_t>>();
    ConfigDataEach(entries.Get(), [&](int32_t key, CategoryEntryRow* row) {
        if (row->type == type)
            ids->Add(key);
    });
    ids->Sort();
    return ids;
}

int32_t ConfigData::CountGuns()
{
    int32_t count = 0;
    ConfigDataEach(CONFIG_DATA_FETCH(GunRow, "#guns", gunTable, guns).Get(), [&](int32_t, GunRow* row) {
        count += row->gunId < 21 ? 1 : 0;
    });
    return count;
}

int32_t ConfigData::CountSequenceRows()
{
    return CONFIG_DATA_FETCH(SequenceRow, "#sequence", sequenceTable, sequence)->get_Count();
}

int32_t ConfigData::CountItemLinks()
{
    return CONFIG_DATA_FETCH(ItemLinkRow, "#item_links", itemLinkTable, links)->get_Count();
}

int32_t ConfigData::CountChatPhrases()
{
    return CONFIG_DATA_FETCH(ChatPhraseRow, "#chat_phrases", chatPhraseTable, phrases)->get_Count();
}

int32_t ConfigData::CountItemRows()
{
    return CONFIG_DATA_FETCH(ItemRow, "#items", itemTable, items)->get_Count();
}

int32_t ConfigData::CountKindRows(int32_t valueC)
{
    int32_t count = 0;
    ConfigDataEach(GetKindRows().Get(), [&](int32_t, KindListRow* row) { count += row->valueC == valueC ? 1 : 0; });
    return count;
}

Ref<KindListRow> ConfigData::FindKindRow(int32_t a, int32_t b)
{
    Ref<KindListRow> found;
    ConfigDataEach(GetKindRows().Get(), [&](int32_t, KindListRow* row) {
        if (found == nullptr && row->valueC == a && row->valueB == b)
            found = row;
    });
    return found != nullptr ? found : managed::New<KindListRow>();
}

int32_t ConfigData::GetKindRowName(int32_t a, int32_t b)
{
    return FindKindRow(a, b)->name;
}

int32_t ConfigData::GetKindRowValueA(int32_t a, int32_t b)
{
    return FindKindRow(a, b)->valueA;
}

int32_t ConfigData::GetKindRowValue(int32_t a, int32_t b)
{
    return FindKindRow(a, b)->value;
}

Ref<String> ConfigData::GetKindRowLabel(int32_t a, int32_t b)
{
    return FindKindRow(a, b)->label;
}

Ref<String> ConfigData::GetKindRowLabel2(int32_t a, int32_t b)
{
    return FindKindRow(a, b)->label2;
}

int32_t ConfigData::GetKindRowValueD(int32_t a, int32_t b)
{
    return FindKindRow(a, b)->valueD;
}

int32_t ConfigData::GetKindRowValueE(int32_t a, int32_t b)
{
    return FindKindRow(a, b)->valueE;
}
#undef CONFIG_DATA_FETCH

template <typename T>
Ref<T> ConfigData::LoadCached(System::Collections::Hashtable* cache, String* name)
{
    Ref<System::Object> cached = cache->get_Item(name);
    if (cached != nullptr)
        return managed::As<T>(cached.Get());
    cache->Remove(name);
    Ref<OrvelEngine::Object> loaded = OrvelEngine::Resources::Load(name, managed::TypeOfClass<T>());
    if (loaded != nullptr && managed::As<T>(loaded.Get()) == nullptr)
        managed::RaiseInvalidCast(loaded->GetClass(), T::Class());
    Ref<T> typed = managed::As<T>(loaded.Get());
    cache->set_Item(name, typed.Get());
    return typed;
}

Ref<String> ConfigData::LoadText(String* name)
{
    Ref<System::Object> cached = TableCache->get_Item(name);
    if (cached != nullptr)
        return managed::As<String>(cached.Get());
    TableCache->Remove(name);
    Ref<OrvelEngine::Object> loaded = OrvelEngine::Resources::Load(name, managed::TypeOfClass<OrvelEngine::TextAsset>());
    Ref<OrvelEngine::TextAsset> asset = managed::As<OrvelEngine::TextAsset>(loaded.Get());
    managed::NullCheck(asset.Get());
    Ref<String> text = asset->get_text();
    TableCache->set_Item(name, text.Get());
    return text;
}

Ref<OrvelEngine::GameObject> ConfigData::LoadPrefab(String* name)
{
    return LoadCached<OrvelEngine::GameObject>(PrefabCache.Get(), name);
}

Ref<OrvelEngine::Texture> ConfigData::LoadTexture(String* name)
{
    return LoadCached<OrvelEngine::Texture>(TextureCache.Get(), name);
}
