// The tooltip: shown through the class-wide call, an empty text fading it out with isVisible false at once, the
// first frame's fade at 60 frames a second, the window kept on screen without a camera, the background sized to
// the text unless anchored, and only the last awake tooltip registered.
#include <gtest/gtest.h>

#include "ScriptAPI/GameObject.h"
#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTooltip.h"
#include "Toolkits/UI/UILabel.h"

namespace pexatooltipcases
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;
using System::String;

class PexaTooltipTest : public pexatexttest::PexaTextTest
{
protected:
    void SetUp() override
    {
        PexaTextTest::SetUp();
        PexaTooltip::instance = nullptr;
    }
    Ref<PexaTooltip> Tip()
    {
        Ref<PexaTooltip> tip = Make<PexaTooltip>("Tooltip");
        Ref<GameObject> text = managed::New<GameObject>(String::New("Text"));
        text->get_transform()->SetParent(tip->get_transform().Get(), false);
        tip->textLabel = text->AddComponent<UILabel>();
        tip->scaleTransition = 0;
        // The toolkit clock running at a steady 60 frames a second.
        PexaClock::get_time();
        RunFrame(1.0 / 60.0);
        RunFrame(1.0 / 60.0);
        return tip;
    }
};

TEST_F(PexaTooltipTest, AnEmptyTextFadesOutAndTheFirstFrameShowsASixth)
{
    Ref<PexaTooltip> tip = Tip();
    EXPECT_EQ(PexaTooltip::instance.Get(), tip.Get());
    EXPECT_FALSE(PexaTooltip::get_isVisible());
    PexaTooltip::ShowText(String::New("Hello").Borrow());
    EXPECT_TRUE(PexaTooltip::get_isVisible());
    EXPECT_EQ(tip->textLabel->get_text()->ToUtf8(), "Hello");
    // Fade speed 10 over a 1/60 s frame moves a sixth of the way, drawn at alpha 1/36.
    RunFrame(1.0 / 60.0);
    EXPECT_NEAR(tip->shown, 1.0f / 6.0f, 1e-4f);
    EXPECT_NEAR(tip->textLabel->get_color().a, 1.0f / 36.0f, 1e-4f);
    PexaTooltip::ShowText(String::New("").Borrow());
    EXPECT_FALSE(PexaTooltip::get_isVisible()) << "at once, while the fade goes on";
    EXPECT_EQ(tip->target, 0.0f);
    for (int i = 0; i < 120 && tip->shown != 0.0f; ++i)
        RunFrame(1.0 / 60.0);
    EXPECT_EQ(tip->shown, 0.0f) << "settles exactly";

    Ref<PexaTooltip> second = Tip();
    EXPECT_EQ(PexaTooltip::instance.Get(), second.Get()) << "the last awake one";
    OrvelEngine::Object::DestroyImmediate(second->get_gameObject().Get());
    EXPECT_EQ(PexaTooltip::instance.Get(), nullptr);
    PexaTooltip::ShowText(String::New("nobody").Borrow());  // nothing to show it: no fault
}

TEST_F(PexaTooltipTest, WithoutACameraTheWindowStaysOnScreenAndAnAnchoredBackgroundKeepsItsSize)
{
    Ref<PexaTooltip> tip = Tip();
    tip->viewCamera = nullptr;
    // The placement alone, as the Part's example gives it: a 1024 x 768 screen, pointer (1000, 50), size 100 x 80.
    pexatest::PexaScreenScope screen1024(1024, 768);
    tip->size = Vector3(100.0f, 80.0f, 0.0f);
    tip->anchorPos = Vector3(1000.0f, 50.0f, 0.0f);
    tip->PlaceOnScreen();
    EXPECT_EQ(tip->anchorPos, Vector3(924.0f - 512.0f, 80.0f - 384.0f, 0.0f));

    // A background anchored to something is not resized.
    Ref<GameObject> frame = managed::New<GameObject>(String::New("Frame"));
    frame->get_transform()->SetParent(tip->get_transform().Get(), false);
    Ref<PexaSprite> back = frame->AddComponent<PexaSprite>();
    back->width = 50;
    back->height = 30;
    back->anchorLeft->target = tip->get_transform();
    tip->background = back;
    tip->size = Vector3(7.0f, 7.0f, 0.0f);
    tip->SetText(String::New("Anchored").Borrow());
    EXPECT_EQ(back->width, 50);
    EXPECT_EQ(tip->size, Vector3(7.0f, 7.0f, 0.0f));
    // Unanchored, it takes the text's extent (none here: no font) with the label's offset on both sides.
    back->anchorLeft->target = nullptr;
    tip->textLabel->get_transform()->set_localPosition(Vector3(5.0f, -3.0f, 0.0f));
    tip->SetText(String::New("Loose").Borrow());
    EXPECT_EQ(tip->size, Vector3(10.0f, 6.0f, 0.0f));
    EXPECT_EQ(back->width, 10);
    EXPECT_EQ(back->height, 6);
}
} // namespace pexatooltipcases
