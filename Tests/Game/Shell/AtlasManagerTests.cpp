// The atlas manager over atlases built in code: sprites set by name from whichever atlas holds them,
// the default picture for an unknown name, the first atlas keeping a shared name, and the labels
// filled from the text table.
#include <gtest/gtest.h>

#include <string>

#include "Game/Data/ConfigTable.h"
#include "Game/Data/ConfigTables.h"
#include "Game/Data/TableManager.h"
#include "Game/Shell/AtlasManager.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/ResourceManager.h"
#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"
#include "Toolkits/UI/PexaButton.h"
#include "Toolkits/UI/UILabel.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

managed::Ref<String> AtlasTestTexts(String* path)
{
    if (path->ToUtf8().find("texts") == std::string::npos)
        return nullptr;
    return String::New("t\nid,text\n10,Play\n11,Bank\n");
}

class AtlasManagerTest : public pexatexttest::PexaTextTest
{
public:
    Ref<PexaAtlas> NamedAtlas(const char* name, std::initializer_list<const char*> sprites)
    {
        Ref<PexaAtlas> atlas = Make<PexaAtlas>(name);
        atlas->material = NewMaterial(64, 64);
        for (const char* sprite : sprites)
            atlas->spriteList->Add(Sprite(sprite, 0, 0, 8, 8));
        return atlas;
    }
    static std::string Name(PexaSprite* sprite) { return sprite->get_spriteName() == nullptr ? "" : sprite->get_spriteName()->ToUtf8(); }

    Ref<AtlasManager> manager = managed::New<AtlasManager>();
};

TEST_F(AtlasManagerTest, SpritesAreSetByNameWithTheDefaultForUnknownNamesAndClearedByTheEmptyName)
{
    Ref<PexaAtlas> common = NamedAtlas("Common", {AtlasManager::kDefaultSprite, "coin", "shared"});
    Ref<PexaAtlas> table = NamedAtlas("Table", {"cannon", "shared"});
    manager->RegisterLoaded(common->get_gameObject().Get());
    manager->RegisterLoaded(table->get_gameObject().Get());
    manager->RegisterLoaded(common->get_gameObject().Get());
    EXPECT_EQ(log.Count("AtlasManager: duplicate sprite shared"), 1u);
    EXPECT_EQ(log.Count("AtlasManager: duplicate atlas Common"), 1u);
    EXPECT_EQ(manager->get_AtlasCount(), 2);
    EXPECT_EQ(manager->GetAtlas(String::New("Table").Borrow()), table);
    EXPECT_EQ(manager->GetAtlas(String::New("None").Borrow()), nullptr);

    Ref<PexaSprite> widget = Make<PexaSprite>("Widget");
    manager->SetSprite(widget, String::New("shared").Borrow(), false);
    EXPECT_EQ(widget->get_atlas(), common.Get()) << "the first atlas keeps a shared name";

    manager->SetSprite(widget, String::New("missing").Borrow(), false);
    EXPECT_EQ(log.Count("AtlasManager: no atlas holds sprite missing"), 1u);
    EXPECT_EQ(widget->get_atlas(), common.Get());
    EXPECT_EQ(Name(widget), AtlasManager::kDefaultSprite);

    manager->SetSprite(widget, String::New("cannon").Borrow(), true);
    EXPECT_EQ(widget->get_atlas(), table.Get());
    EXPECT_EQ(Name(widget), "cannon");

    const size_t before = log.messages.size();
    manager->SetSprite(widget, String::Empty(), false);
    EXPECT_EQ(widget->get_atlas(), nullptr);
    EXPECT_EQ(Name(widget), "");
    EXPECT_EQ(log.messages.size(), before) << "clearing is silent";

    OrvelEngine::Object::DestroyImmediate(widget->get_gameObject().Get());
    manager->SetSprite(widget, String::New("coin").Borrow(), false);
    EXPECT_EQ(log.Count(AtlasManager::kMissingWidgetWarning), 1u);
}

TEST_F(AtlasManagerTest, WithoutADefaultSpriteAnUnknownNameLeavesNoPictureAndAddAtlasSkipsKnownNamesSilently)
{
    Ref<PexaAtlas> first = NamedAtlas("First", {"a"});
    Ref<PexaAtlas> second = NamedAtlas("Second", {"a", "b"});
    manager->AddAtlas(first->get_gameObject().Get());
    manager->AddAtlas(second->get_gameObject().Get());
    manager->AddAtlas(nullptr);
    EXPECT_EQ(log.Count("AtlasManager: duplicate sprite"), 0u);
    Ref<PexaSprite> widget = Make<PexaSprite>("Widget");
    manager->SetSprite(widget, String::New("a").Borrow(), false);
    EXPECT_EQ(widget->get_atlas(), first.Get());
    manager->SetSprite(widget, String::New("zzz").Borrow(), false);
    EXPECT_EQ(widget->get_atlas(), nullptr);
    EXPECT_EQ(Name(widget), "");
}

TEST_F(AtlasManagerTest, EnsureLoadedLoadsOnceAndTheButtonsChildSpritesGoThroughTheManager)
{
    // One of the five atlases is among the resources; the other four are missing and skipped.
    auto* resources = static_cast<ResourceManager*>(
        Object::CreateObjectByClassID(ResourceManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetGlobalManager(kResourceManager, resources);
    Ref<PexaAtlas> common = NamedAtlas("CommonAtlas", {"coin"});
    resources->GetContainer().insert({"ui/atlases/commonatlas", PPtr<Object>(common->get_gameObject()->GetInstanceID())});
    manager->EnsureLoaded();
    EXPECT_TRUE(manager->Loaded);
    EXPECT_EQ(manager->GetAtlas(String::New("CommonAtlas").Borrow()), common);
    manager->EnsureLoaded();
    EXPECT_EQ(log.Count("AtlasManager: duplicate atlas"), 0u) << "loaded once";
    manager->LoadAll();  // a second load is what the flag keeps away
    EXPECT_EQ(log.Count("AtlasManager: duplicate atlas CommonAtlas"), 1u);
    SetGlobalManager(kResourceManager, nullptr);
    DeleteObjectImmediately(resources);

    Ref<PexaAtlas> late = NamedAtlas("Late", {"x"});
    manager->AddAtlas(late->get_gameObject().Get());
    EXPECT_EQ(manager->get_AtlasCount(), 2);

    manager->RegisterWithToolkit();
    Ref<PexaSprite> widget = Make<PexaSprite>("Child");
    PexaButton::childSpriteSetter->Invoke(widget.Get(), String::New("x").Borrow(), false);
    EXPECT_EQ(widget->get_atlas(), late.Get());
    PexaButton::childSpriteSetter = nullptr;
}

TEST_F(AtlasManagerTest, LocalizeLabelsFillsKeyMarkedLabelsAndWarnsWhenThereAreNone)
{
    ConfigTable::SetTextSource(&AtlasTestTexts);
    Ref<TableManager> tables = TableManager::get_Instance();
    tables->textTable = managed::New<TextTable>(String::New("texts").Get());
    Ref<UILabel> play = Make<UILabel>("Panel");
    Ref<GameObject> panel = play->get_gameObject();
    Ref<GameObject> hidden = managed::New<GameObject>(String::New("Hidden"));
    hidden->get_transform()->set_parent(panel->get_transform().Get());
    Ref<UILabel> bank = hidden->AddComponent<UILabel>();
    hidden->SetActive(false);
    play->set_text(String::New("@@10").Borrow());
    bank->set_text(String::New("@11").Borrow());

    AtlasManager::LocalizeLabels(panel);
    EXPECT_EQ(play->get_text()->ToUtf8(), "Play");
    EXPECT_EQ(bank->get_text()->ToUtf8(), "Bank");
    EXPECT_EQ(log.Count("AtlasManager: 2 labels localized under Panel"), 1u);

    AtlasManager::LocalizeLabels(panel);
    EXPECT_EQ(log.Count("AtlasManager: no text keys under Panel"), 1u);
    EXPECT_EQ(play->get_text()->ToUtf8(), "Play");
    tables->textTable = nullptr;
    ConfigTable::SetTextSource(nullptr);
}
} // namespace
