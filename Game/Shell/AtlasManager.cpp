#include "Game/Shell/AtlasManager.h"

#include "Game/Data/ConfigTables.h"
#include "Game/Data/TableManager.h"
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Resources.h"
#include "Toolkits/UI/PexaAtlasSprite.h"
#include "Toolkits/UI/PexaButton.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::Debug;
using OrvelEngine::GameObject;
using System::String;

ORVEL_DEFINE_CLASS(AtlasManager, Singleton<AtlasManager>, "Assembly-CSharp.dll", "", "AtlasManager")
{
}

namespace
{
void AtlasManagerWarn(const char* prefix, String* name)
{
    Ref<String> line = String::Concat(String::New(prefix).Borrow(), name);
    Debug::LogWarning(line);
}
} // namespace

void AtlasManager::Ctor()
{
    Singleton<AtlasManager>::Ctor();
    AtlasOfSprite = managed::New<NameMap>();
    AtlasByName = managed::New<AtlasMap>();
}

void AtlasManager::EnsureLoaded()
{
    if (Loaded)
        return;
    Loaded = true;
    LoadAll();
}

void AtlasManager::LoadAll()
{
    for (const char* name : kAtlasNames)
    {
        Ref<String> path = String::New(std::string(kFolder) + name);
        Ref<OrvelEngine::Object> loaded = OrvelEngine::Resources::Load(path, managed::TypeOfClass<GameObject>());
        RegisterLoaded(managed::As<GameObject>(loaded.Get()));
    }
}

void AtlasManager::RegisterLoaded(GameObject* holder)
{
    if (!OrvelEngine::Object::op_Implicit(holder))
        return;
    Ref<PexaAtlas> atlas = holder->GetComponent<PexaAtlas>();
    if (!OrvelEngine::Object::op_Implicit(atlas.Get()))
        return;
    Ref<String> atlasName = atlas->get_name();
    if (AtlasByName->ContainsKey(atlasName))
    {
        AtlasManagerWarn(kDuplicateAtlasWarning, atlasName);
        return;
    }
    AddSprites(atlas, true);
    AtlasByName->Add(atlasName, atlas);
}

void AtlasManager::AddAtlas(GameObject* atlasObject)
{
    if (!OrvelEngine::Object::op_Implicit(atlasObject))
        return;
    Ref<PexaAtlas> atlas = atlasObject->GetComponent<PexaAtlas>();
    if (!OrvelEngine::Object::op_Implicit(atlas.Get()))
        return;
    AddSprites(atlas, false);
    AtlasByName->Add(atlas->get_name(), atlas);
}

void AtlasManager::AddSprites(PexaAtlas* atlas, bool warnOnDuplicate)
{
    Ref<String> atlasName = atlas->get_name();
    Ref<PexaAtlas::List<PexaAtlasSprite>> entries = atlas->get_sprites();
    if (entries == nullptr)
        return;
    for (Ref<PexaAtlasSprite> entry : *entries)
    {
        if (entry == nullptr || entry->name == nullptr)
            continue;
        if (AtlasOfSprite->ContainsKey(entry->name))
        {
            if (warnOnDuplicate)
                AtlasManagerWarn(kDuplicateSpriteWarning, entry->name);
            continue;
        }
        AtlasOfSprite->Add(entry->name, atlasName);
    }
}

void AtlasManager::SetSprite(PexaSprite* sprite, String* name, bool pixelPerfect)
{
    if (!OrvelEngine::Object::op_Implicit(sprite))
    {
        Debug::LogWarning(String::New(kMissingWidgetWarning).Borrow());
        return;
    }
    if (String::IsNullOrEmpty(name))
    {
        sprite->set_atlas(nullptr);
        sprite->set_spriteName(String::Empty());
        return;
    }
    Ref<String> atlasName;
    Ref<PexaAtlas> atlas;
    if (AtlasOfSprite->TryGetValue(name, atlasName) && AtlasByName->TryGetValue(atlasName, atlas))
    {
        // The atlas first, so the widget looks the name up in it.
        sprite->set_atlas(atlas);
        sprite->set_spriteName(name);
        if (pixelPerfect)
            sprite->SnapToPixels();
        return;
    }
    AtlasManagerWarn(kMissingNameWarning, name);
    Ref<String> fallback = String::New(kDefaultSprite);
    if (AtlasOfSprite->TryGetValue(fallback, atlasName) && AtlasByName->TryGetValue(atlasName, atlas))
    {
        sprite->set_atlas(atlas);
        sprite->set_spriteName(fallback);
        return;
    }
    sprite->set_atlas(nullptr);
    sprite->set_spriteName(String::Empty());
}

Ref<PexaAtlas> AtlasManager::GetAtlas(String* atlasName)
{
    Ref<PexaAtlas> atlas;
    if (atlasName != nullptr)
        AtlasByName->TryGetValue(atlasName, atlas);
    return atlas;
}

void AtlasManager::LocalizeLabels(GameObject* root)
{
    managed::NullCheck(root);
    Ref<managed::Array<UILabel>> labels = root->GetComponentsInChildren<UILabel>(true);
    Ref<TextTable> texts = TableManager::get_Instance()->textTable;
    int32_t count = 0;
    for (int32_t i = 0; i < labels->get_Length(); ++i)
    {
        Ref<UILabel> label = (*labels)[i];
        Ref<String> text = label->get_text();
        if (String::IsNullOrEmpty(text) || text->get_Chars(0) != kTextKeyMarker)
            continue;
        int32_t start = 0;
        while (start < text->get_Length() && text->get_Chars(start) == kTextKeyMarker)
            ++start;
        Ref<String> key = text->Substring(start);
        Ref<String> localized = managed::NullCheck(texts.Get())->FormatText(key);
        label->set_text(localized);
        ++count;
    }
    Ref<String> rootName = root->get_name();
    if (count == 0)
    {
        AtlasManagerWarn(kNoKeysWarning, rootName);
        return;
    }
    Ref<String> line = String::New("AtlasManager: " + std::to_string(count) + " labels localized under " +
                                   rootName->ToUtf8());
    Debug::Log(line);
}

void AtlasManager::RegisterWithToolkit()
{
    PexaButton::childSpriteSetter = PexaButton::SpriteSetter::Create<&AtlasManager::SetSprite>(this);
}
