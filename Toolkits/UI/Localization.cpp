#include "Toolkits/UI/Localization.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/PlayerPrefs.h"
#include "ScriptAPI/Resources.h"
#include "Toolkits/UI/PexaByteReader.h"
#include "Toolkits/UI/PexaRoot.h"

using managed::Ref;
using OrvelEngine::Object;
using OrvelEngine::TextAsset;
using System::String;

ORVEL_DEFINE_CLASS(Localization, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "Localization")
{
    languageColumn = -1;
}

namespace
{
template <typename Map>
bool Empty(const Ref<Map>& table)
{
    return table == nullptr || table->get_Count() == 0;
}

void SavePreference(String* name)
{
    OrvelEngine::PlayerPrefs::SetString(ORVEL_STR(Localization::kPreferenceKey), name);
}

void Broadcast()
{
    PexaRoot::BroadcastToAll(ORVEL_STR(Localization::kChangeMessage));
}

Ref<String> SavedLanguage(String* fallback)
{
    return OrvelEngine::PlayerPrefs::GetString(ORVEL_STR(Localization::kPreferenceKey), fallback);
}
} // namespace

void Localization::Ctor()
{
    initialLanguage = ORVEL_STR(Localization::kDefaultLanguage);
}

Ref<Localization> Localization::get_instance()
{
    if (Object::op_Implicit(instanceSet.Get()))
        return instanceSet;
    Ref<Localization> found = Object::FindObjectOfType<Localization>();
    if (Object::op_Implicit(found.Get()))
    {
        instanceSet = found;
        return found;
    }
    Ref<OrvelEngine::GameObject> go = managed::New<OrvelEngine::GameObject>(ORVEL_STR(Localization::kObjectName));
    Object::DontDestroyOnLoad(go.Get());
    Ref<Localization> made = go->AddComponent<Localization>();
    if (!Object::op_Implicit(instanceSet.Get()))
        instanceSet = made;
    return made;
}

bool Localization::get_isActive()
{
    return Object::op_Implicit(instanceSet.Get());
}

Ref<String> Localization::get_language()
{
    return language;
}

void Localization::set_language(String* value)
{
    ChangeLanguage(value);
}

Ref<String> Localization::get_currentLanguage()
{
    return get_language();
}

void Localization::set_currentLanguage(String* value)
{
    set_language(value);
}

Ref<Localization::CombinedTable> Localization::get_dictionary()
{
    if (!combinedTableTried)
    {
        Ref<String> saved = SavedLanguage(ORVEL_STR(Localization::kDefaultLanguage));
        set_language(saved.Get());
    }
    if (combinedTable == nullptr)
        combinedTable = managed::New<CombinedTable>();
    return combinedTable;
}

Ref<String> Localization::Get(String* key)
{
    if (!combinedTableTried)
    {
        Ref<String> saved = SavedLanguage(ORVEL_STR(Localization::kDefaultLanguage));
        set_language(saved.Get());
    }
    if (key == nullptr)
        return nullptr;
    Ref<String> variant = String::Concat(key, ORVEL_STR(Localization::kVariantSuffix));
    Ref<CombinedTable> combined = combinedTable;
    Ref<SingleTable> single = singleTable;
    const int32_t column = languageColumn;
    Ref<Names> texts;
    Ref<String> text;
    bool skipSingle = false;
    if (column != -1 && combined != nullptr && combined->TryGetValue(variant, texts))
    {
        if (column < texts->get_Length())
            return (*texts)[column];
        skipSingle = true;
    }
    if (!skipSingle && single != nullptr && single->TryGetValue(variant, text))
        return text;
    Ref<String> plain(key);
    if (column != -1 && combined != nullptr && combined->TryGetValue(plain, texts))
        return column < texts->get_Length() ? Ref<String>((*texts)[column]) : plain;
    if (single != nullptr && single->TryGetValue(plain, text))
        return text;
    return plain;
}

Ref<String> Localization::Localize(String* key)
{
    return Get(key);
}

bool Localization::Exists(String* key)
{
    if (key == nullptr)
        return false;
    Ref<String> held(key);
    if (languageColumn == -1)
    {
        Ref<SingleTable> single = singleTable;
        return single != nullptr && single->ContainsKey(held);
    }
    Ref<CombinedTable> combined = combinedTable;
    return combined != nullptr && combined->ContainsKey(held);
}

void Localization::LoadSingle(TextAsset* asset)
{
    managed::NullCheck(asset);
    Ref<PexaByteReader> reader = managed::New<PexaByteReader>(asset);
    Ref<SingleTable> table = reader->ReadKeyValues();
    Ref<String> name = asset->get_name();
    SetTable(name.Get(), table.Get());
}

bool Localization::LoadCombined(TextAsset* asset)
{
    managed::NullCheck(asset);
    Ref<managed::Array<uint8_t>> bytes = asset->get_bytes();
    return LoadCombinedBytes(bytes.Get());
}

bool Localization::LoadCombinedBytes(managed::Array<uint8_t>* bytes)
{
    Ref<PexaByteReader> reader = managed::New<PexaByteReader>(bytes);
    Ref<Row> header = reader->ReadCsvRow();
    if (header == nullptr || header->get_Count() < 2)
        return false;
    header->set_Item(0, ORVEL_STR(Localization::kHeaderKey));
    Ref<Names> names = Names::New(header->get_Count() - 1);
    for (int32_t i = 1; i < header->get_Count(); ++i)
        (*names)[i - 1] = header->get_Item(i);
    languageNames = names;
    if (combinedTable == nullptr)
        combinedTable = managed::New<CombinedTable>();
    Ref<CombinedTable> table = combinedTable;
    table->Clear();
    for (Ref<Row> row = header; row != nullptr; row = reader->ReadCsvRow())
        AddRow(row.Get());
    return true;
}

bool Localization::SelectLanguage(String* name)
{
    languageColumn = -1;
    Ref<CombinedTable> table = combinedTable;
    Ref<Names> header;
    if (Empty(table) || !table->TryGetValue(ORVEL_STR(Localization::kHeaderKey), header))
        return false;
    int32_t found = -1;
    for (int32_t i = 0; i < header->get_Length() && found < 0; ++i)
    {
        Ref<String> cell = (*header)[i];
        if (String::Equals(cell.Get(), name))
            found = i;
    }
    if (found < 0)
        return false;
    if (Ref<SingleTable> single = singleTable; single != nullptr)
        single->Clear();
    languageColumn = found;
    language = name;
    SavePreference(name);
    Broadcast();
    return true;
}

void Localization::AddRow(Row* row)
{
    if (row == nullptr || row->get_Count() < 2)
        return;
    Ref<Names> texts = Names::New(row->get_Count() - 1);
    for (int32_t i = 1; i < row->get_Count(); ++i)
        (*texts)[i - 1] = row->get_Item(i);
    if (combinedTable == nullptr)
        combinedTable = managed::New<CombinedTable>();
    Ref<CombinedTable> table = combinedTable;
    // A repeated key keeps its last row.
    table->set_Item(row->get_Item(0), texts);
}

void Localization::SetTable(String* name, SingleTable* table)
{
    language = name;
    SavePreference(name);
    singleTable = table;
    combinedTableTried = false;
    languageColumn = -1;
    Ref<Names> names = Names::New(1);
    (*names)[0] = name;
    languageNames = names;
    Broadcast();
}

void Localization::ChangeLanguage(String* value)
{
    if (String::Equals(value, language.Get()))
        return;
    if (!String::IsNullOrEmpty(value))
    {
        if (Empty(combinedTable))
        {
            Ref<TextAsset> combined;
            if (!combinedTableTried)
                combined = OrvelEngine::Resources::Load<TextAsset>(ORVEL_STR(Localization::kCombinedResource));
            combinedTableTried = true;
            if (!(Object::op_Implicit(combined.Get()) && LoadCombined(combined.Get())))
            {
                Ref<TextAsset> own = OrvelEngine::Resources::Load<TextAsset>(value);
                if (Object::op_Implicit(own.Get()))
                {
                    LoadSingle(own.Get());
                    return;
                }
            }
        }
        if (!Empty(combinedTable) && SelectLanguage(value))
            return;
        Ref<Localization> live = instanceSet;
        if (Object::op_Implicit(live.Get()) && live->languageAssets != nullptr)
        {
            Ref<managed::Array<TextAsset>> assets = live->languageAssets;
            for (int32_t i = 0; i < assets->get_Length(); ++i)
            {
                Ref<TextAsset> asset = (*assets)[i];
                if (!Object::op_Implicit(asset.Get()))
                    continue;
                Ref<String> assetName = asset->get_name();
                if (String::Equals(assetName.Get(), value))
                {
                    LoadSingle(asset.Get());
                    return;
                }
            }
        }
    }
    Forget();
}

void Localization::Forget()
{
    if (Ref<SingleTable> single = singleTable; single != nullptr)
        single->Clear();
    OrvelEngine::PlayerPrefs::DeleteKey(ORVEL_STR(Localization::kPreferenceKey));
}

void Localization::Awake()
{
    Ref<Localization> keep(this);
    if (Object::op_Implicit(instanceSet.Get()) && instanceSet.Get() != this)
    {
        Ref<OrvelEngine::GameObject> go = get_gameObject();
        Object::Destroy(go.Get());
        return;
    }
    instanceSet = keep;
    Ref<OrvelEngine::GameObject> go = get_gameObject();
    Object::DontDestroyOnLoad(go.Get());
    if (Empty(singleTable) && Empty(combinedTable))
    {
        Ref<String> saved = SavedLanguage(initialLanguage.Get());
        set_language(saved.Get());
    }
    Ref<managed::Array<TextAsset>> assets = languageAssets;
    if (String::IsNullOrEmpty(language.Get()) && assets != nullptr && assets->get_Length() > 0)
    {
        Ref<TextAsset> first = (*assets)[0];
        managed::NullCheck(first.Get());
        Ref<String> name = first->get_name();
        set_language(name.Get());
    }
}

void Localization::OnEnable()
{
    if (!Object::op_Implicit(instanceSet.Get()))
        instanceSet = this;
}

void Localization::OnDisable()
{
    combinedTableTried = false;
    languageColumn = -1;
    if (Ref<SingleTable> single = singleTable; single != nullptr)
        single->Clear();
    if (Ref<CombinedTable> combined = combinedTable; combined != nullptr)
        combined->Clear();
}

void Localization::OnDestroy()
{
    if (instanceSet.Get() == this)
        instanceSet = nullptr;
}
