// Labels on an engine font made from DejaVu Sans: sharp shrinking re-renders at smaller sizes, a bitmap
// font's chain may end in an engine font, and labels sharing a font keep its rebuild callback between them.
#include "Tests/Toolkits/UI/Text/PexaEngineFontFixture.h"
#include "Toolkits/UI/UILabel.h"

namespace pexatexttest
{
using managed::Ref;
using System::String;
using namespace managed::literals;

using UILabelEngineFontTest = PexaTextEngineFontTest;

namespace
{
Ref<UILabel> UILabelOn(OrvelEngine::Font* font, const char* value)
{
    Ref<UILabel> label = PexaTextTest::Make<UILabel>("Label");
    label->set_engineFont(font);
    label->set_text(String::New(value).Get());
    return label;
}
} // namespace

TEST_F(UILabelEngineFontTest, SharpShrinkingRendersAtTheFirstSizeThatFits)
{
    Ref<OrvelEngine::Font> font = NewFont(true);
    Ref<UILabel> label = UILabelOn(font.Get(), "shrinking words");
    label->set_AllowsLineBreaks(false);
    label->width = 2000;
    label->set_fontSize(8);
    const float at8 = label->get_TextExtent().x;
    label->sharpShrinkMode = 2;
    label->set_fontSize(16);
    label->width = static_cast<int32_t>(at8) + 4;
    label->get_fittedText();
    EXPECT_EQ(label->finalFontSize, 8);
    EXPECT_FLOAT_EQ(label->scale, 1.0f);

    // Scaled instead: the size stays, the scale is the fraction 8 / 16.
    label->sharpShrinkMode = 1;
    label->MarkChanged();
    label->needsProcessing = true;
    label->get_fittedText();
    EXPECT_EQ(label->finalFontSize, 16);
    EXPECT_FLOAT_EQ(label->scale, 0.5f);
}

TEST_F(UILabelEngineFontTest, AChainEndingInAnEngineFontWrapperPrintsWithIt)
{
    Ref<OrvelEngine::Font> font = NewFont(true);
    Ref<UIFont> wrapper = Make<UIFont>("Wrapper");
    wrapper->set_engineFont(font.Get());
    Ref<UIFont> front = Make<UIFont>("Front");
    front->set_substitute(wrapper.Get());
    Ref<UILabel> label = Make<UILabel>("Label");
    label->set_bitmapFont(front.Get());
    label->set_text("abc"_s);
    label->ApplyToTextEngine();
    EXPECT_EQ(PexaText::bitmapSource, nullptr);
    EXPECT_EQ(PexaText::engineFont.Get(), font.Get());
    EXPECT_EQ(label->get_engineFont().Get(), font.Get());
    EXPECT_GT(label->get_TextExtent().x, 0.0f);
}

TEST_F(UILabelEngineFontTest, SharedFontsKeepTheirCallbackUntilTheLastLabelGoes)
{
    Ref<OrvelEngine::Font> font = NewFont(true);
    Ref<UILabel> a = UILabelOn(font.Get(), "first");
    Ref<UILabel> b = UILabelOn(font.Get(), "second");
    a->Start();
    b->Start();
    EXPECT_NE(font->textureRebuildCallback, nullptr);
    int32_t users = 0;
    ASSERT_TRUE(UILabel::engineFontUsers->TryGetValue(font, users));
    EXPECT_EQ(users, 2);

    // A rebuild marks every listed label, whichever font it uses.
    a->get_fittedText();
    b->get_fittedText();
    UILabel::OnEngineFontRebuilt();
    EXPECT_TRUE(a->needsProcessing);
    EXPECT_TRUE(b->needsProcessing);

    a->OnDisable();
    EXPECT_NE(font->textureRebuildCallback, nullptr);
    b->OnDisable();
    EXPECT_EQ(font->textureRebuildCallback, nullptr);
    EXPECT_FALSE(UILabel::engineFontUsers->ContainsKey(font));
    EXPECT_FALSE(UILabel::activeLabels->Contains(a));
}
} // namespace pexatexttest
