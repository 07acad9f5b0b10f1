// The toolkit's helpers: conversions, names, depth bookkeeping and files under the persistent data folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "Platform/Host/HostSettings.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/PlayerPrefs.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/TextEditState.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/Text/PexaText.h"
#include "Toolkits/UI/UICamera.h"

namespace pexatoolshelperscases
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
using Bytes = managed::Array<uint8_t>;
namespace fs = std::filesystem;

class PexaToolsHelpersTest : public scripttest::ScriptComponentTest
{
public:
    Ref<GameObject> Object(const char* name, GameObject* parent = nullptr)
    {
        Ref<GameObject> go = managed::New<GameObject>(String::New(name));
        if (parent != nullptr)
        {
            Ref<Transform> t = go->get_transform();
            Ref<Transform> p = parent->get_transform();
            t->set_parent(p.Get());
        }
        return go;
    }
    Ref<PexaSprite> Widget(const char* name, GameObject* parent, int32_t depth)
    {
        Ref<GameObject> go = Object(name, parent);
        Ref<PexaSprite> sprite = go->AddComponent<PexaSprite>();
        sprite->depth = depth;
        return sprite;
    }
};

TEST_F(PexaToolsHelpersTest, ConversionsAndNames)
{
    const Color p = PexaTools::Premultiply(Color(1.0f, 0.5f, 0.0f, 0.5f));
    EXPECT_EQ(std::vector<float>({p.r, p.g, p.b, p.a}), std::vector<float>({0.5f, 0.25f, 0.0f, 0.5f}));
    const Color opaque = PexaTools::Premultiply(Color(0.3f, 0.2f, 0.1f, 1.0f));
    EXPECT_EQ(opaque.r, 0.3f);
    EXPECT_EQ(PexaTools::RandomInclusive(3, 3), 3);
    const Vector3 r = PexaTools::RoundComponents(Vector3(0.5f, 1.5f, -2.5f));
    EXPECT_EQ(std::vector<float>({r.x, r.y, r.z}), std::vector<float>({0.0f, 2.0f, -2.0f}));

    Ref<GameObject> top = Object("Top");
    Ref<GameObject> leaf = Object("Leaf", Object("Middle", top.Get()).Borrow());
    EXPECT_EQ(PexaTools::HierarchyPath(leaf.Get())->ToUtf8(), "Top/Middle/Leaf");
    EXPECT_EQ(PexaTools::TopAncestor(leaf.Get()).Get(), top.Get());
    Ref<Transform> t = leaf->get_transform();
    EXPECT_EQ(PexaTools::ShortTypeName(t.Get())->ToUtf8(), "Transform");
    EXPECT_EQ(PexaTools::ShortTypeName(nullptr)->ToUtf8(), "<null>");
}

TEST_F(PexaToolsHelpersTest, DepthsRenumberWithoutGapsAndHitDepthsFollowTheEnabledWidgets)
{
    Ref<GameObject> root = Object("Root");
    std::vector<Ref<PexaSprite>> widgets;
    for (int32_t depth : {20, 5, 9, 5})
        widgets.push_back(Widget("W", root.Get(), depth));
    PexaTools::RenumberWidgetDepths();
    std::vector<int32_t> depths;
    for (const Ref<PexaSprite>& w : widgets)
        depths.push_back(w->depth);
    EXPECT_EQ(depths, (std::vector<int32_t>{2, 0, 1, 0}));
    EXPECT_EQ(PexaTools::NextFreeDepth(root.Get()), 3);

    // Without panels, raising moves the subtree's widgets past every other and renumbers them all.
    Ref<GameObject> front = Object("Front");
    Ref<PexaSprite> lone = Widget("Lone", front.Get(), 0);
    PexaTools::RaiseToFront(front.Get());
    EXPECT_EQ(lone->depth, 3);

    EXPECT_EQ(PexaTools::HitDepthOf(Object("Empty").Get()), 0);
    for (const Ref<PexaSprite>& w : widgets)
        w->set_enabled(false);
    EXPECT_EQ(PexaTools::HitDepthOf(root.Get()), std::numeric_limits<int32_t>::max());
}

// Children made by type: named after the type, a widget above every other under the parent, 100 x 100 on the
// parent's layer; a sprite child is plain without an atlas; the old colour and symbol helpers forward.
TEST_F(PexaToolsHelpersTest, ChildrenByTypeFindingByTypeAndTheOldForwarders)
{
    Ref<GameObject> root = Object("Root");
    root->set_layer(5);
    Ref<PexaSprite> low = Widget("Low", root.Get(), 3);
    Ref<PexaSprite> high = Widget("High", root.Get(), 7);
    Ref<PexaSprite> added = PexaTools::AddWidget<PexaSprite>(root.Get());
    EXPECT_EQ(added->depth, 8);
    EXPECT_EQ(added->get_width(), 100);
    EXPECT_EQ(added->get_height(), 100);
    Ref<GameObject> addedObject = added->get_gameObject();
    EXPECT_EQ(addedObject->get_name()->ToUtf8(), "PexaSprite");
    EXPECT_EQ(addedObject->get_layer(), 5);
    EXPECT_EQ(addedObject->get_transform()->get_parent().Get(), root->get_transform().Get());

    EXPECT_EQ((PexaTools::TypeDisplayName<UICamera>()->ToUtf8()), "Camera");
    EXPECT_EQ((PexaTools::TypeDisplayName<OrvelEngine::Transform>()->ToUtf8()), "Transform");
    Ref<managed::Array<PexaSprite>> all = PexaTools::FindAllOfType<PexaSprite>();
    std::vector<PexaSprite*> found;
    for (int32_t i = 0; i < all->get_Length(); ++i)
        found.push_back((*all)[i].Get());
    for (PexaSprite* sprite : {low.Get(), high.Get(), added.Get()})
        EXPECT_NE(std::find(found.begin(), found.end(), sprite), found.end());

    Ref<PexaSprite> plain = PexaTools::CreateSpriteChild(root.Get(), nullptr, String::New("Button").Borrow());
    EXPECT_EQ(plain->get_kind(), PexaSpriteKind::Plain);
    EXPECT_EQ(plain->depth, 9);

    const Color c(1.0f, 0.5f, 0.0f, 1.0f);
    EXPECT_EQ(PexaTools::EncodeColor(c)->ToUtf8(), PexaText::EncodeColor(c)->ToUtf8());
    Ref<String> markup = String::New("[ff8000]hot[-]");
    EXPECT_EQ(PexaTools::StripSymbols(markup.Get())->ToUtf8(), PexaText::StripSymbols(markup.Get())->ToUtf8());
    const Color parsed = PexaTools::ParseColor(markup.Get(), 1);
    EXPECT_EQ(parsed.g, PexaText::ParseColor(markup.Get(), 1).g);
}

// Interface sounds stay silent at a sound volume setting of 0.01 (no listener is looked for) and the setting
// persists in the preferences.
TEST_F(PexaToolsHelpersTest, SoundsAreSilentAtTheLowestVolumeSetting)
{
    PexaTools::set_uiSoundVolume(0.01f);
    EXPECT_EQ(OrvelEngine::PlayerPrefs::GetFloat(String::New(PexaTools::kSoundVolumeKey).Borrow(), 1.0f), 0.01f);
    EXPECT_EQ(PexaTools::PlaySound(nullptr, 1.0f, 1.0f), nullptr);
    EXPECT_EQ(OrvelEngine::Object::FindObjectOfType<OrvelEngine::AudioListener>(), nullptr);
    PexaTools::set_uiSoundVolume(1.0f);
}

// The copy buffer goes through a text-editing state: setting copies the whole value, reading pastes it; a paste
// replaces the selection and an empty selection copies nothing.
TEST_F(PexaToolsHelpersTest, TheCopyBufferRoundTripsThroughATextEditingState)
{
    PexaTools::set_copyBuffer(String::New("gold 100").Borrow());
    EXPECT_EQ(PexaTools::get_copyBuffer()->ToUtf8(), "gold 100");

    Ref<OrvelEngine::TextEditState> editor = managed::New<OrvelEngine::TextEditState>();
    editor->content = managed::New<OrvelEngine::GUIContent>(String::New("a-b").Borrow());
    editor->pos = 1;
    editor->selectIndex = 2;
    EXPECT_TRUE(editor->Paste());
    EXPECT_EQ(editor->content->get_text()->ToUtf8(), "agold 100b");
    EXPECT_EQ(editor->pos, 9);
    editor->Copy();  // nothing selected
    EXPECT_EQ(PexaTools::get_copyBuffer()->ToUtf8(), "gold 100");
    ClearCachedTextGenerators();  // a paste measures the text to keep the cursor in view
}

class PexaToolsFilesTest : public PexaToolsHelpersTest
{
public:
    void SetUp() override
    {
        PexaToolsHelpersTest::SetUp();
        container = fs::temp_directory_path() / ("pexa-files-" + std::to_string(getpid()));
        host::SetContainerPath(container.string());
        Ref<String> folder = OrvelEngine::Application::get_persistentDataPath();
        documents = folder->ToUtf8();
    }
    void TearDown() override
    {
        host::SetContainerPath("");
        std::error_code ignored;
        fs::remove_all(container, ignored);
        PexaToolsHelpersTest::TearDown();
    }
    static Ref<Bytes> Of(const std::string& text)
    {
        Ref<Bytes> bytes = Bytes::New(static_cast<int32_t>(text.size()));
        for (size_t i = 0; i < text.size(); ++i)
            (*bytes)[static_cast<int32_t>(i)] = static_cast<uint8_t>(text[i]);
        return bytes;
    }
    static std::string Text(Bytes* bytes)
    {
        return bytes == nullptr ? std::string("<null>") : std::string(bytes->begin(), bytes->begin() + bytes->get_Length());
    }
    fs::path container;
    std::string documents;
};

TEST_F(PexaToolsFilesTest, SaveAndLoadStayInTheFolderAndNeverLeaveATruncatedFile)
{
    EXPECT_TRUE(PexaTools::Save(String::New("scores").Borrow(), Of("abc").Borrow()));
    EXPECT_EQ(Text(PexaTools::Load(String::New("scores").Borrow()).Get()), "abc");
    EXPECT_EQ(Text(PexaTools::Load(String::New("missing").Borrow()).Get()), "<null>");

    // A write that cannot finish reports false and keeps the old content whole.
    fs::create_directories(documents + "/scores.saving");
    EXPECT_FALSE(PexaTools::Save(String::New("scores").Borrow(), Of("longer content").Borrow()));
    EXPECT_EQ(Text(PexaTools::Load(String::New("scores").Borrow()).Get()), "abc");
    fs::remove(documents + "/scores.saving");

    // Null bytes delete the file.
    EXPECT_TRUE(PexaTools::Save(String::New("scores").Borrow(), nullptr));
    EXPECT_FALSE(fs::exists(documents + "/scores"));

    std::ofstream(container / "outside") << "keep";
    for (const char* name : {"../outside", "..", "sub/file", "/tmp/elsewhere", ""})
    {
        SCOPED_TRACE(name);
        const size_t errors = log.Count("is not a plain file name");
        EXPECT_FALSE(PexaTools::Save(String::New(name).Borrow(), Of("x").Borrow()));
        EXPECT_FALSE(PexaTools::Save(String::New(name).Borrow(), nullptr));
        EXPECT_EQ(Text(PexaTools::Load(String::New(name).Borrow()).Get()), "<null>");
        EXPECT_EQ(log.Count("is not a plain file name"), errors + 3);
    }
    EXPECT_TRUE(fs::exists(container / "outside"));
}
} // namespace pexatoolshelperscases
