// The legacy GUI elements in the tween kit: a GUI picture takes colour tweens before anything else on its
// object, and the camera-fade object is one such picture that the screen fades drive.
#include <gtest/gtest.h>

#include "ScriptAPI/GUITexture.h"
#include "ScriptAPI/Light.h"
#include "ScriptAPI/Texture2D.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Toolkits/HashTween/HashTweenTestSupport.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace tweentest
{
using HashTweenKit::HashTween;
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::GUITexture;
using OrvelEngine::Vector3;
namespace texts = HashTweenTexts;

class HashTweenGUIElementTest : public HashTweenTest
{
public:
    void TearDown() override
    {
        HashTween::cameraFade = nullptr;
        HashTweenTest::TearDown();
    }
};

TEST_F(HashTweenGUIElementTest, AGUIPictureTakesTheColourBeforeALightOnItsObject)
{
    Ref<OrvelEngine::GameObject> object = NewObject("Badge");
    Ref<GUITexture> picture = object->AddComponent<GUITexture>();
    Ref<OrvelEngine::Light> light = object->AddComponent<OrvelEngine::Light>();
    ASSERT_NE(picture, nullptr);
    picture->set_color(Color(1, 0, 0, 1));
    light->set_color(Color(0, 0, 1, 1));
    HashTween::ColorTo(object, Color(0, 1, 0, 1), 0.1f);
    for (int frame = 0; frame < 10; ++frame)
        RunFrame(0.02);
    EXPECT_EQ(HashTween::Count(), 0);
    EXPECT_EQ(picture->get_color(), Color(0, 1, 0, 1));
    EXPECT_EQ(light->get_color(), Color(0, 0, 1, 1));
}

TEST_F(HashTweenGUIElementTest, TheFadeObjectIsMadeOnceAndTheScreenFadesDriveItsPicture)
{
    Ref<OrvelEngine::Texture2D> first = managed::New<OrvelEngine::Texture2D>(2, 2);
    Ref<OrvelEngine::Texture2D> second = managed::New<OrvelEngine::Texture2D>(2, 2);
    Ref<OrvelEngine::GameObject> fade = HashTween::CreateFadeObject(first.Get());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->get_name()->ToUtf8(), std::string(texts::kFadeObjectName));
    EXPECT_EQ(fade->get_transform()->get_position(), Vector3(0.5f, 0.5f, 999999.0f));
    Ref<GUITexture> picture = fade->GetComponent<GUITexture>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->get_color(), Color(0.5f, 0.5f, 0.5f, 0.0f));
    EXPECT_EQ(picture->get_texture(), first);
    EXPECT_EQ(HashTween::CreateFadeObject(second.Get()), nullptr);

    HashTween::ScreenFadeTo(1.0f, 0.1f);
    for (int frame = 0; frame < 10; ++frame)
        RunFrame(0.02);
    EXPECT_EQ(picture->get_color().a, 1.0f);

    HashTween::SwapFadeTexture(second.Get());
    EXPECT_EQ(picture->get_texture(), second);
    HashTween::SetFadeObjectDepth(5);
    EXPECT_EQ(fade->get_transform()->get_position(), Vector3(0.5f, 0.5f, 5.0f));

    // Destroyed at the end of the frame: only then can another be made.
    HashTween::DestroyFadeObject();
    EXPECT_EQ(HashTween::CreateFadeObject(second.Get()), nullptr);
    RunFrame(0.02);
    Ref<OrvelEngine::GameObject> again = HashTween::CreateFadeObject(second.Get());
    ASSERT_NE(again, nullptr);
    OrvelEngine::Object::Destroy(again.Get());
}
} // namespace tweentest
