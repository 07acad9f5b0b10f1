#pragma once
// ConfigData: the read side of the config tables. Each table's dictionary is cached after first
// use; a miss builds the tables (TableManager.LoadAll) and caches again. An absent id never fails:
// it answers the table's fixed default (a new row, "", 0). Also cached loaders of text assets,
// prefabs and textures by resource name.
#include <cstdint>

#include "Game/Data/ConfigTables.h"
#include "Game/Data/Singleton.h"
#include "Platform/Bcl/Collections/Hashtable.h"
#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Texture.h"

class ConfigData : public Singleton<ConfigData>
{
    ORVEL_CLASS(ConfigData)
public:
    ORVEL_DECLARE_FIELD(TableCache, managed::Ref<System::Collections::Hashtable>);
    ORVEL_DECLARE_FIELD(TextureCache, managed::Ref<System::Collections::Hashtable>);
    ORVEL_DECLARE_FIELD(PrefabCache, managed::Ref<System::Collections::Hashtable>);

    void Ctor();

    ORVEL_DECLARE_METHOD(GetText, managed::Ref<System::String>(int32_t id));
    ORVEL_DECLARE_METHOD(GetLevelRow, managed::Ref<LevelRow>(int32_t id));
    ORVEL_DECLARE_METHOD(GetCategoryEntry, managed::Ref<CategoryEntryRow>(int32_t id));
    ORVEL_DECLARE_METHOD(GetPrizeRow, managed::Ref<PrizeRow>(int32_t id));
    ORVEL_DECLARE_METHOD(GetGunConfig, managed::Ref<GunRow>(int32_t gunId));
    ORVEL_DECLARE_METHOD(GetSequenceRow, managed::Ref<SequenceRow>(int32_t number));
    ORVEL_DECLARE_METHOD(GetItemRow, managed::Ref<ItemRow>(int32_t itemId));
    ORVEL_DECLARE_METHOD(GetItemLinkRow, managed::Ref<ItemLinkRow>(int32_t id));
    ORVEL_DECLARE_METHOD(GetChatPhraseRow, managed::Ref<ChatPhraseRow>(int32_t id));
    // The row of id + 1: callers pass the gun's levelBase plus its 0-based level.
    ORVEL_DECLARE_METHOD(GetGunLevelConfig, managed::Ref<GunLevelRow>(int32_t id));

    ORVEL_DECLARE_METHOD(GetGunName, managed::Ref<System::String>(int32_t gunId));
    ORVEL_DECLARE_METHOD(GetGunDescription, managed::Ref<System::String>(int32_t gunId));
    ORVEL_DECLARE_METHOD(GetGunDisplayValue, int32_t(int32_t gunId));
    ORVEL_DECLARE_METHOD(GetGunLabel, managed::Ref<System::String>(int32_t gunId));
    ORVEL_DECLARE_METHOD(GetGunSprite, managed::Ref<System::String>(int32_t gunId));
    ORVEL_DECLARE_METHOD(GetItemValue, int32_t(int32_t id));
    ORVEL_DECLARE_METHOD(GetChatPhraseTextId, int32_t(int32_t id));
    // The amount followed by the unit's text (and, for unit 5604, the prize's name), unseparated.
    ORVEL_DECLARE_METHOD(GetValueText, managed::Ref<System::String>(int32_t prizeId));

    ORVEL_DECLARE_METHOD(GetLevelRows, managed::Ref<ConfigDictionary<LevelRow>>());
    ORVEL_DECLARE_METHOD(GetRoomList, managed::Ref<ConfigDictionary<RoomRow>>());
    ORVEL_DECLARE_METHOD(GetKindRows, managed::Ref<ConfigDictionary<KindListRow>>());
    ORVEL_DECLARE_METHOD(GetCategoryEntryIds, managed::Ref<System::Collections::Generic::List<int32_t>>(int32_t type));
    ORVEL_DECLARE_METHOD(CountGuns, int32_t());
    ORVEL_DECLARE_METHOD(CountSequenceRows, int32_t());
    ORVEL_DECLARE_METHOD(CountItemLinks, int32_t());
    ORVEL_DECLARE_METHOD(CountChatPhrases, int32_t());
    ORVEL_DECLARE_METHOD(CountItemRows, int32_t());
    ORVEL_DECLARE_METHOD(CountKindRows, int32_t(int32_t valueC));

    // The first kind-2 row in data-row order with valueC a and valueB b; a new empty row when none.
    ORVEL_DECLARE_METHOD(FindKindRow, managed::Ref<KindListRow>(int32_t a, int32_t b));
    ORVEL_DECLARE_METHOD(GetKindRowName, int32_t(int32_t a, int32_t b));
    ORVEL_DECLARE_METHOD(GetKindRowValueA, int32_t(int32_t a, int32_t b));
    ORVEL_DECLARE_METHOD(GetKindRowValue, int32_t(int32_t a, int32_t b));
    ORVEL_DECLARE_METHOD(GetKindRowLabel, managed::Ref<System::String>(int32_t a, int32_t b));
    ORVEL_DECLARE_METHOD(GetKindRowLabel2, managed::Ref<System::String>(int32_t a, int32_t b));
    ORVEL_DECLARE_METHOD(GetKindRowValueD, int32_t(int32_t a, int32_t b));
    ORVEL_DECLARE_METHOD(GetKindRowValueE, int32_t(int32_t a, int32_t b));

    // A missing text asset raises NullReferenceException; a missing prefab or texture is null, and
    // asked for again next time.
    ORVEL_DECLARE_METHOD(LoadText, managed::Ref<System::String>(System::String* name));
    ORVEL_DECLARE_METHOD(LoadPrefab, managed::Ref<OrvelEngine::GameObject>(System::String* name));
    ORVEL_DECLARE_METHOD(LoadTexture, managed::Ref<OrvelEngine::Texture>(System::String* name));

private:
    template <typename V, typename Field>
    managed::Ref<ConfigDictionary<V>> Fetch(System::String* key, Field field);
    template <typename T>
    managed::Ref<T> LoadCached(System::Collections::Hashtable* cache, System::String* name);
};
