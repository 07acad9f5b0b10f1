#pragma once
// AtlasManager: loads the game's five UI atlases once, remembers which atlas holds which sprite name
// (the first atlas that brings a name keeps it) and sets any sprite widget to a sprite by name alone,
// with a default picture when no atlas holds the name. It also fills the key-marked labels under an
// object with texts of the text table.
#include "Game/Data/Singleton.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaSprite.h"

class AtlasManager : public Singleton<AtlasManager>
{
    ORVEL_CLASS(AtlasManager)
public:
    using NameMap = System::Collections::Generic::Dictionary<System::String, System::String>;
    using AtlasMap = System::Collections::Generic::Dictionary<System::String, PexaAtlas>;

    static constexpr char kFolder[] = "UI/Atlases/";
    static constexpr const char* kAtlasNames[5] = {"CommonAtlas", "LobbyAtlas", "TableAtlas", "ItemAtlas", "IconAtlas"};
    static constexpr char kDefaultSprite[] = "Default";
    // A label whose text starts with this holds a text-table key instead of a text.
    static constexpr char16_t kTextKeyMarker = u'@';
    static constexpr char kDuplicateAtlasWarning[] = "AtlasManager: duplicate atlas ";
    static constexpr char kDuplicateSpriteWarning[] = "AtlasManager: duplicate sprite ";
    static constexpr char kMissingWidgetWarning[] = "AtlasManager: no sprite widget to set";
    static constexpr char kMissingNameWarning[] = "AtlasManager: no atlas holds sprite ";
    static constexpr char kNoKeysWarning[] = "AtlasManager: no text keys under ";

    ORVEL_DECLARE_FIELD(AtlasOfSprite, managed::Ref<NameMap>);
    ORVEL_DECLARE_FIELD(AtlasByName, managed::Ref<AtlasMap>);
    ORVEL_DECLARE_FIELD(Loaded, bool);

    void Ctor();
    // Loads the atlases the first time only.
    ORVEL_DECLARE_METHOD(EnsureLoaded, void());
    ORVEL_DECLARE_METHOD(LoadAll, void());
    // One loaded atlas object: a name already registered is a warning, so are its sprite names
    // another atlas brought first. Nothing for a missing object or one without an atlas.
    ORVEL_DECLARE_METHOD(RegisterLoaded, void(OrvelEngine::GameObject* holder));
    // Registers one more atlas object (its names already known are skipped silently).
    ORVEL_DECLARE_METHOD(AddAtlas, void(OrvelEngine::GameObject* atlasObject));
    // The atlas that holds the name, then the name; the default picture for an unknown name; the
    // empty name clears the widget.
    ORVEL_DECLARE_METHOD(SetSprite, void(PexaSprite* sprite, System::String* name, bool pixelPerfect));
    ORVEL_DECLARE_METHOD(GetAtlas, managed::Ref<PexaAtlas>(System::String* atlasName));
    ORVEL_DECLARE_STATIC_METHOD(LocalizeLabels, void(OrvelEngine::GameObject* root));
    // Makes this manager the toolkit's sprite setter for buttons' child sprites.
    ORVEL_DECLARE_METHOD(RegisterWithToolkit, void());
    int32_t get_AtlasCount() { return AtlasByName->get_Count(); }
    ORVEL_EXPOSE(get_AtlasCount);

private:
    void AddSprites(PexaAtlas* atlas, bool warnOnDuplicate);
};
