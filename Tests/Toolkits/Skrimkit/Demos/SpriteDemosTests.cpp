// The sprite demonstrations: the chained clip once per press, the event pop-up's fade, the spin buttons on game
// time, and the run-time sprite builder's single result and child placement.
#include <gtest/gtest.h>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Texture2D.h"
#include "Tests/Toolkits/Skrimkit/Demos/UIDemoTestSupport.h"
#include "Toolkits/Skrimkit/Animation/skrimAnimationClip.h"
#include "Toolkits/Skrimkit/Animation/skrimSpriteAnimation.h"
#include "Toolkits/Skrimkit/Animation/skrimSpriteAnimator.h"
#include "Toolkits/Skrimkit/Demos/skrimDemoAnimController.h"
#include "Toolkits/Skrimkit/Demos/skrimDemoButtonController.h"
#include "Toolkits/Skrimkit/Demos/skrimDemoRuntimeSpriteController.h"
#include "Toolkits/Skrimkit/Sprites/skrimCollectionSize.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"

namespace spritedemostest
{
using managed::Array;
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using namespace Skrimkit;
using skrimtest::Text;
using skrimtest::VectorNear;

class SpriteDemosTest : public uidemotest::UIDemoTest
{
protected:
    Ref<skrimAnimationClip> Clip(const char* name, int frames, const char* eventText = nullptr)
    {
        Ref<skrimAnimationClip> clip = managed::New<skrimAnimationClip>();
        clip->name = Text(name);
        clip->fps = 10.0f;
        clip->wrapMode = skrimClipWrapMode::Once;
        clip->frames = Array<skrimAnimationFrame>::New(frames);
        for (int i = 0; i < frames; ++i)
        {
            (*clip->frames)[i] = managed::New<skrimAnimationFrame>();
            (*clip->frames)[i]->spriteId = 0;
            (*clip->frames)[i]->collection = fish;
        }
        if (eventText != nullptr)
        {
            (*clip->frames)[1]->raisesEvent = true;
            (*clip->frames)[1]->eventText = Text(eventText);
        }
        return clip;
    }
    // An animator with the demo's chained pair of clips, its controller beside it and the pop-up text.
    void NewAnimatedDemo()
    {
        fish = CollectionOf("Fish", {Quad("fish", 1, 1, 0.01f, NewMaterial().Get())});
        Ref<skrimSpriteAnimation> library = NewDemo<skrimSpriteAnimation>("Library");
        library->clips = Array<skrimAnimationClip>::New(2);
        (*library->clips)[0] = Clip("wiggle", 3, "boo");
        (*library->clips)[1] = Clip("splash", 2);
        Orvel::GameObject* object = NativeObject("Animated");
        Ref<skrimSprite> sprite = AddKind<skrimSprite>(object);
        sprite->set_collection(fish.Get());
        sprite->Build();
        animator = AddKind<skrimSpriteAnimator>(object);
        animator->library = library;
        popup = NewDemo<skrimTextMesh>("Popup");
        Wrapper(object)->SetActive(false);
        controller = AddKind<skrimDemoAnimController>(object);
        controller->popupText = popup;
        Wrapper(object)->SetActive(true);
        Frames(1, 0.02f);
    }
    void TearDown() override
    {
        animator = nullptr;
        controller = nullptr;
        popup = nullptr;
        fish = nullptr;
        UIDemoTest::TearDown();
    }
    Ref<skrimSpriteAnimator> animator;
    Ref<skrimDemoAnimController> controller;
    Ref<skrimTextMesh> popup;
    Ref<skrimSpriteCollectionData> fish;
};

TEST_F(SpriteDemosTest, TheChainButtonTwiceBeforeTheClipEndsChainsOnce)
{
    NewAnimatedDemo();
    controller->ChainClips();
    animator->UpdateAnimation(0.1f);
    controller->ChainClips();
    animator->UpdateAnimation(1.0f);
    EXPECT_EQ(log.Count("Chain clips"), 1u);
    EXPECT_TRUE(animator->get_CurrentClip()->name->EqualsUtf8("splash"));
    animator->UpdateAnimation(1.0f);
    animator->Play(Text("wiggle").Get());
    animator->UpdateAnimation(1.0f);
    EXPECT_EQ(log.Count("Chain clips"), 1u);
    EXPECT_TRUE(animator->get_CurrentClip()->name->EqualsUtf8("wiggle"));
}

TEST_F(SpriteDemosTest, AnEventPopupStaysOpaqueHalfASecondFadesByOneAndIsThenHidden)
{
    NewAnimatedDemo();
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
    controller->OnAnimationEvent(animator.Get(), (*animator->library->clips)[0].Get(), 1);
    EXPECT_TRUE(popup->get_gameObject()->get_activeSelf());
    EXPECT_EQ(popup->get_text()->ToUtf8(), "Animated: wiggle says boo");
    struct Step
    {
        int frames;
        float alpha;
        bool shown;
    };
    // 0.1 s frames: 0.4 s opaque, 0.7 s at 0.6, 0.9 s at 0.2, hidden from 1 s on.
    for (Step step : {Step{4, 1.0f, true}, Step{3, 0.6f, true}, Step{2, 0.2f, true}, Step{1, 0.2f, false}})
    {
        Frames(step.frames, 0.1f);
        EXPECT_EQ(popup->get_gameObject()->get_activeSelf(), step.shown);
        EXPECT_NEAR(popup->get_color().a, step.alpha, 1e-4f);
        EXPECT_NEAR(popup->get_bottomColor().a, step.alpha, 1e-4f);
    }
}

TEST_F(SpriteDemosTest, TheSpinButtonsTurnFourDegreesASecondOfGameTime)
{
    Ref<skrimDemoButtonController> spinner = NewDemo<skrimDemoButtonController>("Spinner");
    Ref<Transform> place = spinner->get_transform();
    spinner->SpinForward();
    Frames(10, 0.1f);
    EXPECT_NEAR(place->get_localEulerAngles().y, 4.0f, 1e-3f);
    time->SetTimeScale(0.0f);
    Frames(10, 0.1f);
    EXPECT_NEAR(place->get_localEulerAngles().y, 4.0f, 1e-3f);
    time->SetTimeScale(1.0f);
    spinner->SpinBackward();
    Frames(5, 0.1f);
    EXPECT_NEAR(place->get_localEulerAngles().y, 2.0f, 1e-3f);
    spinner->StopSpin();
    Frames(5, 0.1f);
    EXPECT_NEAR(place->get_localEulerAngles().y, 2.0f, 1e-3f);
}

class RuntimeSpriteDemoTest : public SpriteDemosTest
{
protected:
    void SetUp() override
    {
        SpriteDemosTest::SetUp();
        demo = NewDemo<skrimDemoRuntimeSpriteController>();
        demo->sourceTexture = managed::New<OrvelEngine::Texture2D>(512, 256);
        scale = skrimCollectionSize::Explicit(5, 640);
    }
    void TearDown() override
    {
        demo->DestroyCreated();
        demo = nullptr;
        scale = nullptr;
        SpriteDemosTest::TearDown();
    }
    Ref<skrimDemoRuntimeSpriteController> demo;
    Ref<skrimCollectionSize> scale;
};

TEST_F(RuntimeSpriteDemoTest, TheWholeTextureTwiceLeavesOneCollectionAndOneSpriteAnchoredAtItsCentre)
{
    demo->MakeWhole(scale.Get());
    Ref<skrimSprite> first = demo->spriteInstance;
    Ref<skrimSpriteCollectionData> firstCollection = demo->createdCollection;
    demo->MakeWhole(scale.Get());
    Frames(1, 0.02f);
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(first.Get()));
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(firstCollection.Get()));
    ASSERT_TRUE(OrvelEngine::Object::op_Implicit(demo->spriteInstance.Get()));
    ASSERT_TRUE(OrvelEngine::Object::op_Implicit(demo->createdCollection.Get()));
    EXPECT_EQ(demo->spriteInstance->get_collection().Get(), demo->createdCollection.Get());
    // Anchored at (256, 128) of 512 x 256: the sprite's bounds sit centred on its object.
    Ref<skrimSpriteInfo> sprite = (*demo->createdCollection->sprites)[0];
    Vector3 centre = (*sprite->boundsData)[0];
    EXPECT_TRUE(VectorNear(centre, Vector3(0, 0, 0), 1e-4f));
}

TEST_F(RuntimeSpriteDemoTest, ThePackerSpritesHangUnderTheRootAtTheirWorldPlaces)
{
    demo->packerTexture = managed::New<OrvelEngine::Texture2D>(64, 64);
    demo->MakeFromPackerText(scale.Get(), Text("w 64\nh 64\n~\nn hull\ns 0 0 32 32\n~\nn sail\ns 32 0 32 32\n~\nn button_down\ns 0 32 32 32\n~\n"
                                    "n flag\ns 32 32 32 32\n~\n").Get());
    Ref<Transform> root = demo->spriteInstance->get_transform();
    EXPECT_TRUE(VectorNear(root->get_position(), Vector3(-1, 0, 0)));
    ASSERT_EQ(root->get_childCount(), 3);
    const Vector3 places[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, -1, 0)};
    const char* shown[3] = {"sail", "button_down", "flag"};
    for (int i = 0; i < 3; ++i)
    {
        Ref<Transform> child = root->GetChild(i);
        EXPECT_TRUE(VectorNear(child->get_position(), places[i])) << i;
        Ref<skrimSprite> sprite = child->GetComponent<skrimSprite>();
        EXPECT_EQ(sprite->get_spriteId(), demo->createdCollection->FindSpriteId(Text(shown[i]).Get(), -1)) << i;
        // Made on bare objects, each still gets something to draw with.
        EXPECT_NE(child->GetComponent<OrvelEngine::MeshRenderer>(), nullptr) << i;
    }
    EXPECT_EQ(demo->spriteInstance->get_spriteId(), demo->createdCollection->FindSpriteId(Text("hull").Get(), -1));
    EXPECT_NE(root->GetComponent<OrvelEngine::MeshRenderer>(), nullptr);
}

TEST_F(RuntimeSpriteDemoTest, ThreeRegionsShowTheFirstAtTheRootAndTheSecondOnItsChild)
{
    demo->MakeThreeRegions(scale.Get());
    ASSERT_EQ(demo->createdCollection->get_Count(), 3);
    EXPECT_EQ(demo->spriteInstance->get_spriteId(), 0);
    Ref<Transform> child = demo->spriteInstance->get_transform()->GetChild(0);
    EXPECT_EQ(child->GetComponent<skrimSprite>()->get_spriteId(), 1);
    EXPECT_TRUE(VectorNear(child->get_localPosition(), Vector3(2, 0, 0)));
}
} // namespace spritedemostest
