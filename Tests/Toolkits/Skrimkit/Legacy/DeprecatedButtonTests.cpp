// The deprecated button's set-up without input: its defaults, the sprite ids of its names (a missing name counts
// as empty), and a button lacking its camera, sprite or collider reporting once and then staying idle.
#include "ScriptAPI/GameObject.h"
#include "Tests/Toolkits/Skrimkit/SkrimkitTestSupport.h"
#include "Toolkits/Skrimkit/Legacy/skrimButton.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"

namespace
{
using managed::Ref;
using namespace Skrimkit;

class DeprecatedButtonTest : public skrimtest::SkrimkitTest
{
public:
    Ref<skrimButton> ButtonOn(Orvel::GameObject& gameObject)
    {
        Orvel::MonoBehaviour* behaviour = AddScriptTo(gameObject, skrimButton::Class());
        return Ref<skrimButton>(static_cast<skrimButton*>(behaviour->GetInstance()));
    }
};

TEST_F(DeprecatedButtonTest, ANewButtonHasItsDefaultNamesIdsAndTimes)
{
    Ref<skrimButton> button = ButtonOn(*NewGameObject("Button", false));
    EXPECT_EQ(button->downSpriteName->ToUtf8(), "button_down");
    EXPECT_EQ(button->upSpriteName->ToUtf8(), "button_up");
    EXPECT_EQ(button->pressedSpriteName->ToUtf8(), "button_up");
    EXPECT_EQ(button->downSpriteId, -1);
    EXPECT_EQ(button->upSpriteId, -1);
    EXPECT_EQ(button->pressedSpriteId, -1);
    EXPECT_FLOAT_EQ(button->pressScale, 1.1f);
    EXPECT_FLOAT_EQ(button->scaleDuration, 0.05f);
    EXPECT_FLOAT_EQ(button->pressedHoldTime, 0.3f);
    EXPECT_FALSE(button->isHeld);
}

TEST_F(DeprecatedButtonTest, SpriteIdsComeFromTheNamesAndAMissingNameCountsAsEmpty)
{
    Ref<skrimSpriteCollectionData> collection = NewCollection("Buttons");
    collection->sprites = skrimtest::SpriteArray({skrimtest::QuadSprite("button_up", 1, 1),
                                                  skrimtest::QuadSprite("button_down", 1, 1),
                                                  skrimtest::QuadSprite("button_pressed", 1, 1)});
    Orvel::GameObject* gameObject = NewGameObject("Button", false);
    Orvel::MonoBehaviour* spriteBehaviour = AddScriptTo(*gameObject, skrimSprite::Class());
    Ref<skrimSprite> sprite(static_cast<skrimSprite*>(spriteBehaviour->GetInstance()));
    sprite->collection = collection;
    Ref<skrimButton> button = ButtonOn(*gameObject);
    button->targetSprite = sprite;
    button->pressedSpriteName = nullptr; // stored data may lack it
    button->UpdateSpriteIds();
    EXPECT_EQ(button->downSpriteId, 1);
    EXPECT_EQ(button->upSpriteId, 0);
    EXPECT_EQ(button->pressedSpriteId, -1);
    button->downSpriteName = skrimtest::Text("");
    button->pressedSpriteName = skrimtest::Text("button_pressed");
    button->UpdateSpriteIds();
    EXPECT_EQ(button->downSpriteId, -1);
    EXPECT_EQ(button->pressedSpriteId, 2);
}

TEST_F(DeprecatedButtonTest, AButtonWithoutItsPartsReportsOnceAndStaysIdle)
{
    Ref<skrimButton> button = ButtonOn(*NewGameObject("Lonely Button", true));
    for (int frame = 0; frame < 4; ++frame)
        RunFrame();
    EXPECT_EQ(log.Count("skrimButton Lonely Button has no camera, sprite or collider and stays idle"), 1u);
    EXPECT_FALSE(button->isHeld);
}
} // namespace
