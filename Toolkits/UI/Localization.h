#pragma once
// Texts by key in the current language. The tables of the language in use live in static state, loaded on
// demand from text resources: one combined comma-separated table with a column per language, or key = value
// files of one language each. The chosen language is saved in the preferences, and every change is
// broadcast to the UI as "OnLanguageChanged".
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/TextAsset.h"

class Localization : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Localization)
public:
    using Names = managed::Array<System::String>;
    using SingleTable = System::Collections::Generic::Dictionary<System::String, System::String>;
    using CombinedTable = System::Collections::Generic::Dictionary<System::String, Names>;
    using Row = System::Collections::Generic::List<System::String>;

    static constexpr char kPreferenceKey[] = "Language";
    static constexpr char kDefaultLanguage[] = "English";
    static constexpr char kCombinedResource[] = "tables/localization";
    static constexpr char kObjectName[] = "Localization";
    static constexpr char kHeaderKey[] = "KEY";
    static constexpr char kChangeMessage[] = "OnLanguageChanged";
    // A key with this suffix is the touch-screen wording of the key, preferred where present.
    static constexpr char kVariantSuffix[] = ".Touch";

    ORVEL_DECLARE_FIELD(initialLanguage, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(languageAssets, managed::Ref<managed::Array<OrvelEngine::TextAsset>>);

    ORVEL_DECLARE_STATIC_FIELD(instanceSet, managed::Ref<Localization>);
    ORVEL_DECLARE_STATIC_FIELD(languageNames, managed::Ref<Names>);
    ORVEL_DECLARE_STATIC_FIELD(combinedTableTried, bool);
    ORVEL_DECLARE_STATIC_FIELD(singleTable, managed::Ref<SingleTable>);
    ORVEL_DECLARE_STATIC_FIELD(combinedTable, managed::Ref<CombinedTable>);
    ORVEL_DECLARE_STATIC_FIELD(languageColumn, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(language, managed::Ref<System::String>);

    void Ctor();
    // The live component; else the first in the loaded scenes; else a new one on a kept object.
    ORVEL_DECLARE_STATIC_METHOD(get_instance, managed::Ref<Localization>());
    ORVEL_DECLARE_STATIC_METHOD(get_isActive, bool());
    ORVEL_DECLARE_STATIC_METHOD(get_language, managed::Ref<System::String>());
    ORVEL_DECLARE_STATIC_METHOD(set_language, void(System::String* value));
    // The older name of the language property.
    ORVEL_DECLARE_STATIC_METHOD(get_currentLanguage, managed::Ref<System::String>());
    ORVEL_DECLARE_STATIC_METHOD(set_currentLanguage, void(System::String* value));
    // The combined table, loading the saved language first when it was not tried yet.
    ORVEL_DECLARE_STATIC_METHOD(get_dictionary, managed::Ref<CombinedTable>());

    // The key's text in the current language; the key itself when no table holds it.
    ORVEL_DECLARE_STATIC_METHOD(Get, managed::Ref<System::String>(System::String* key));
    // The older name of Get.
    ORVEL_DECLARE_STATIC_METHOD(Localize, managed::Ref<System::String>(System::String* key));
    ORVEL_DECLARE_STATIC_METHOD(Exists, bool(System::String* key));
    ORVEL_DECLARE_STATIC_METHOD(LoadSingle, void(OrvelEngine::TextAsset* asset));
    ORVEL_DECLARE_STATIC_METHOD(LoadCombined, bool(OrvelEngine::TextAsset* asset));
    ORVEL_DECLARE_STATIC_METHOD(LoadCombinedBytes, bool(managed::Array<uint8_t>* bytes));
    ORVEL_DECLARE_STATIC_METHOD(SelectLanguage, bool(System::String* name));
    ORVEL_DECLARE_STATIC_METHOD(AddRow, void(Row* row));
    ORVEL_DECLARE_STATIC_METHOD(SetTable, void(System::String* name, SingleTable* table));

    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());

private:
    static void ChangeLanguage(System::String* value);
    static void Forget();
};
