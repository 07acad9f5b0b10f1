// The localizer: a label's own text as the key, looked up once and kept; a field's own label filling the
// field's placeholder; and both following each language change the tables broadcast.
#include "Tests/Toolkits/UI/LocalizationTestSupport.h"
#include "Toolkits/UI/PexaLocalizer.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UILabel.h"

namespace pexalocalizercases
{
using localizationtest::LocalizationTest;
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

const char* const kTable = "KEY,English,Deutsch\n"
                           "Greeting,Hello,Hallo\n"
                           "Name.Hint,Your name,Dein Name\n";

class PexaLocalizerTest : public LocalizationTest
{
public:
    static Ref<GameObject> Child(GameObject* parent, const char* name)
    {
        Ref<GameObject> go = managed::New<GameObject>(String::New(name));
        go->get_transform()->SetParent(parent->get_transform().Get(), false);
        return go;
    }
};

TEST_F(PexaLocalizerTest, ALabelsTextIsItsKeyAndAFieldsLabelFillsThePlaceholder)
{
    Asset(Localization::kCombinedResource, kTable, true);
    Localization::set_language(String::New("English").Borrow());
    Ref<GameObject> root = managed::New<GameObject>(String::New("Root"));
    root->AddComponent<PexaRoot>();
    root->AddComponent<PexaPanel>();

    Ref<GameObject> title = Child(root.Get(), "Title");
    Ref<UILabel> titleLabel = title->AddComponent<UILabel>();
    titleLabel->set_text(String::New("Greeting").Borrow());
    Ref<PexaLocalizer> titleLocalizer = title->AddComponent<PexaLocalizer>();

    Ref<GameObject> fieldObject = Child(root.Get(), "Field");
    Ref<UIInput> field = fieldObject->AddComponent<UIInput>();
    Ref<GameObject> hint = Child(fieldObject.Get(), "Label");
    Ref<UILabel> hintLabel = hint->AddComponent<UILabel>();
    field->label = hintLabel;
    Ref<PexaLocalizer> hintLocalizer = hint->AddComponent<PexaLocalizer>();
    hintLocalizer->key = String::New("Name.Hint");
    RunFrame();

    EXPECT_EQ(Utf8(titleLabel->get_text()), "Hello");
    EXPECT_EQ(Utf8(titleLocalizer->key), "Greeting") << "the label's own text became the key";
    EXPECT_EQ(Utf8(field->get_defaultText()), "Your name") << "the placeholder, not the typed text";
    EXPECT_TRUE(String::IsNullOrEmpty(field->get_value().Get()));

    Localization::set_language(String::New("Deutsch").Borrow());
    EXPECT_EQ(Utf8(titleLabel->get_text()), "Hallo") << "looked up again by the kept key";
    EXPECT_EQ(Utf8(field->get_defaultText()), "Dein Name");
}
} // namespace pexalocalizercases
