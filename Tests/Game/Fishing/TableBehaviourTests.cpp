// The table's small behaviours driven by frames and by name: the spinner's steady turn and the fill driver's sprite.
#include <gtest/gtest.h>

#include "Game/Fishing/FillSpriteDriver.h"
#include "Game/Fishing/Spinner.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Panels/PanelTestSupport.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"
#include "Toolkits/UI/PexaSprite.h"

namespace tablebehaviourtest
{
using managed::Ref;
using TableBehaviourTest = physicsbindingtest::PhysicsBindingTest;
// Sprites need the UI the panel tests set up.
using TableFillTest = paneltest::PanelTest;

TEST_F(TableBehaviourTest, ASpinnerTurnsAQuarterTurnInOneSecondOfFrames)
{
    Ref<OrvelEngine::GameObject> ring = Wrapper<OrvelEngine::GameObject>(NewGameObject("Ring", true));
    ring->AddComponent<Spinner>();
    RunFrame(0.0);
    const float start = ring->get_transform()->get_localEulerAngles().z;
    for (int i = 0; i < 4; ++i)
        RunFrame(0.25);
    EXPECT_NEAR(ring->get_transform()->get_localEulerAngles().z - start, 90.0f, 0.01f);
}

TEST_F(TableFillTest, TheFillDriverEmptiesSetsAndRevealsItsSpriteAndDoesNothingWithoutOne)
{
    Ref<OrvelEngine::GameObject> holder = NewChild(nullptr, "Fill");
    Ref<PexaSprite> sprite = holder->AddComponent<PexaSprite>();
    Ref<FillSpriteDriver> driver = holder->AddComponent<FillSpriteDriver>();
    RunFrame();
    sprite->set_invert(true);
    sprite->set_fillAmount(0.7f);
    driver->ResetFill();
    EXPECT_FALSE(sprite->get_invert());
    EXPECT_FLOAT_EQ(sprite->get_fillAmount(), 0.0f);
    driver->SetFill(1.5f);
    EXPECT_FLOAT_EQ(sprite->get_fillAmount(), 1.0f) << "the sprite clamps";
    Ref<OrvelEngine::GameObject> hidden = NewChild(nullptr, "Hidden", false);
    driver->Reveal(hidden.Get());
    EXPECT_TRUE(hidden->get_activeSelf());
    EXPECT_TRUE(sprite->get_invert());
    driver->StopTweens();

    Ref<OrvelEngine::GameObject> bare = NewChild(nullptr, "Bare");
    Ref<FillSpriteDriver> idle = bare->AddComponent<FillSpriteDriver>();
    RunFrame();
    idle->ResetFill();
    idle->SetFill(0.5f);
    idle->Reveal(nullptr);
    idle->StopTweens();
}
} // namespace tablebehaviourtest
