// The table HUD's actions built with the seats: skill counts and price tags, the auto-fire switch, a seat's
// special-gun mark and the screen points coin flights aim at.
#include <gtest/gtest.h>

#include "Game/Data/GameState.h"
#include "Game/Fishing/FillSpriteDriver.h"
#include "Tests/Game/Fishing/FishingSceneTestSupport.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTweenMotion.h"

namespace fishingscenetest
{
using FishingHudTest = FishingSceneTest;

TEST_F(FishingHudTest, ASkillSlotShowsItsCountOrItsPriceTag)
{
    BuildTable(0);
    const int32_t owned[4] = {2, 0, 9, 5};
    for (int32_t slot = 0; slot < 4; ++slot)
        (*state->MyPlayer->ItemCounts)[slot] = owned[slot];
    controller->RefreshSkillSlots();
    struct Case
    {
        int32_t slot;
        const char* count;
        bool labelShown, tagShown;
    };
    for (const Case& c : {Case{0, "2", true, false}, Case{1, "0", false, true}, Case{3, "5", true, false}})
    {
        SCOPED_TRACE(c.slot);
        Ref<UILabel> label = (*controller->skillBar->countLabels)[c.slot];
        EXPECT_EQ(LabelText(label), c.count);
        EXPECT_EQ(label->get_gameObject()->get_activeSelf(), c.labelShown);
        EXPECT_EQ((*controller->skillBar->priceTags)[c.slot]->get_activeSelf(), c.tagShown);
        EXPECT_EQ((*controller->skillBar->counts)[c.slot], owned[c.slot]);
    }
    // The lock slot has no count of its own; slots outside the bar are ignored.
    EXPECT_EQ((*controller->skillBar->counts)[2], 0);
    controller->RefreshSkillSlot(4);
    controller->RefreshSkillSlot(-1);
}

TEST_F(FishingHudTest, AutoFireSwitchesOnlyWhenItDiffers)
{
    BuildTable(0);
    state->set_StateFlags(4);  // the lock's bit stays
    controller->SetAutoFire(true);
    EXPECT_TRUE((*controller->skillActive)[1]);
    EXPECT_EQ(state->get_StateFlags(), 6);
    controller->SetAutoFire(true);
    EXPECT_EQ(state->get_StateFlags(), 6);
    controller->SetAutoFire(false);
    EXPECT_FALSE((*controller->skillActive)[1]);
    EXPECT_EQ(state->get_StateFlags(), 4);
}

TEST_F(FishingHudTest, TheLockSlotTogglesLockModeAndAskForATargetAndBadSlotNamesAreIgnored)
{
    BuildTable(0);
    state->set_StateFlags(2);
    Ref<OrvelEngine::GameObject> lockButton = NewChild(nullptr, "SkillSlot2");
    controller->OnSkillButton(lockButton.Get());
    EXPECT_TRUE((*controller->skillActive)[2]);
    EXPECT_TRUE(controller->lockPending);
    EXPECT_EQ(state->get_StateFlags(), 6);
    controller->OnSkillButton(lockButton.Get());
    EXPECT_FALSE((*controller->skillActive)[2]);
    EXPECT_FALSE(controller->lockPending);
    EXPECT_EQ(state->get_StateFlags(), 2);
    for (const char* name : {"SkillSlot", "SkillSlot9", "SkillSlot-1", "SkillSlot2x", "SkillSlot0002", "Other"})
    {
        SCOPED_TRACE(name);
        controller->OnSkillButton(NewChild(nullptr, name).Get());
        EXPECT_EQ(state->get_StateFlags(), 2);
    }
}

TEST_F(FishingHudTest, ASpecialGunItemStopsTheLockAndEverySkillAndItsEndGivesTheChosenGunBack)
{
    BuildTable(0);
    state->set_StateFlags(0xF | 0x10);  // every slot's bit and one that is not a slot's
    (*controller->skillActive)[2] = true;
    controller->lockPending = true;
    controller->OnItemUsed(21);
    EXPECT_EQ(state->get_StateFlags(), 0x10);
    EXPECT_FALSE((*controller->skillActive)[2]);
    EXPECT_FALSE(controller->lockPending);
    EXPECT_TRUE(controller->specialGunActive);
    EXPECT_EQ(state->get_SpecialGunId(), 21);
    controller->EndSpecialGun();
    EXPECT_FALSE(controller->specialGunActive);
    EXPECT_EQ(state->get_SpecialGunId(), -1);
    controller->EndSpecialGun();  // nothing more to end
    EXPECT_EQ(state->get_SpecialGunId(), -1);
}

TEST_F(FishingHudTest, ASpecialGunShowsTheSeatsMarkAndAnOrdinaryGunItsPanel)
{
    BuildTable(2);
    Ref<OrvelEngine::Transform> mark = controller->SetSeatSpecialGun(1, 21);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark.Get(), View(1)->specialMark->get_transform().Get());
    EXPECT_TRUE(View(1)->specialMark->get_activeSelf());
    EXPECT_FALSE(View(1)->root->get_activeSelf());
    EXPECT_FALSE(View(1)->betLabel->get_gameObject()->get_activeSelf());

    Ref<OrvelEngine::Transform> panel = controller->SetSeatSpecialGun(1, 3);
    EXPECT_EQ(panel.Get(), View(1)->root->get_transform().Get());
    EXPECT_FALSE(View(1)->specialMark->get_activeSelf());
    EXPECT_TRUE(View(1)->root->get_activeSelf());
    EXPECT_TRUE(View(1)->betLabel->get_gameObject()->get_activeSelf());

    EXPECT_EQ(controller->SetSeatSpecialGun(4, 21), nullptr);
    EXPECT_EQ(log.Count(std::string(kTableTestSeatLogLine) + "4"), 1u);
}

TEST_F(FishingHudTest, HudTargetsWithoutAnObjectGiveTheOrigin)
{
    BuildTable(0);
    const OrvelEngine::Vector3 origin{0.0f, 0.0f, 0.0f};
    struct Case
    {
        int32_t kind, index;
    };
    // The reward box and the item toggle are not in this HUD; kinds and indexes outside the lists give no target.
    for (const Case& c : {Case{0, 0}, Case{3, 0}, Case{1, 4}, Case{2, -1}, Case{7, 0}})
    {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.index));
        EXPECT_TRUE(paneltest::Near(controller->GetHudTargetPoint(c.kind, c.index), origin));
    }
}

TEST_F(FishingHudTest, TheBonusButtonCountsWhileTheBonusRunsAndClosesAfterIt)
{
    BuildTable(0);
    controller->bonusCountLabel->get_gameObject()->SetActive(false);
    state->TimedEventClosed = false;
    state->TimedEventValue = 3;  // the deadline has passed: the bonus is ready
    controller->Update();
    EXPECT_TRUE(controller->bonusCountLabel->get_gameObject()->get_activeSelf());
    EXPECT_EQ(LabelText(controller->bonusCountLabel), "3");
    EXPECT_TRUE(controller->bonusButton->get_enabled());
    EXPECT_EQ(LabelText(controller->bonusTimeLabel), "Take bonus");

    state->TimedEventClosed = true;
    controller->Update();
    EXPECT_FALSE(controller->bonusCountLabel->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(controller->bonusButton->get_enabled());
    EXPECT_EQ(LabelText(controller->bonusTimeLabel), "Bonus taken");
}
} // namespace fishingscenetest

namespace fishingscenetest
{
namespace
{
// A notice strip with a label of font size 20 and its scroll tween, and the chat bubble of a seat with its climb.
void AddNoticeStrip(FishingSceneController* controller, GameObject* hud)
{
    controller->noticePanel = FishingSceneTest::Path(hud, TableNames::kNoticePanel);
    Ref<GameObject> label = FishingSceneTest::Path(hud, TableNames::kNoticeLabel);
    controller->noticeLabel = label->AddComponent<UILabel>();
    controller->noticeLabel->set_fontSize(20);
    label->AddComponent<PexaTweenPosition>()->set_enabled(false);
}
} // namespace

TEST_F(FishingHudTest, NoticeTextsCountWideCharactersTwice)
{
    struct Case
    {
        const char16_t* text;
        int32_t units;
    };
    for (const Case& c : {Case{u"\u6f22\u5b57\u30c6ab", 8}, Case{u"", 0}, Case{u"ab", 2}, Case{u"\u00e9", 2}})
    {
        Ref<String> text = String::NewUtf16(c.text, static_cast<int32_t>(std::char_traits<char16_t>::length(c.text)));
        EXPECT_EQ(FishingSceneController::NoticeUnits(text), c.units) << text->ToUtf8();
    }
    EXPECT_EQ(FishingSceneController::NoticeUnits(nullptr), 0);
}

TEST_F(FishingHudTest, ASecondNoticeWaitsForTheFirstsScrollAndTheStripHidesAfterTheLast)
{
    BuildTable(0);
    AddNoticeStrip(controller, hud);
    controller->ShowNotice(String::New("first").Borrow());
    controller->ShowNotice(String::New("second").Borrow());
    EXPECT_TRUE(controller->noticePanel->get_activeSelf());
    EXPECT_EQ(LabelText(controller->noticeLabel), "first");
    EXPECT_EQ(controller->noticeLabel->get_width(), 50);  // 5 units of half the font size
    Ref<PexaTweenPosition> tween = controller->noticeLabel->GetComponent<PexaTweenPosition>();
    EXPECT_FLOAT_EQ(tween->to.x, -350.0f);
    EXPECT_FLOAT_EQ(tween->duration, 550.0f / 150.0f);
    EXPECT_EQ(controller->noticeQueue->get_Count(), 1);

    controller->OnNoticeScrollFinished();
    EXPECT_EQ(LabelText(controller->noticeLabel), "second");
    EXPECT_EQ(controller->noticeQueue->get_Count(), 0);
    EXPECT_FALSE(controller->noticeIdle);
    controller->OnNoticeScrollFinished();
    EXPECT_TRUE(controller->noticeIdle);
    EXPECT_FALSE(controller->noticePanel->get_activeSelf());
    EXPECT_FLOAT_EQ(controller->noticeLabel->get_transform()->get_localPosition().x, 300.0f);
}

TEST_F(FishingHudTest, ABubbleClimbsUntilItsLimitThenHidesAfterASecond)
{
    BuildTable(0);
    Ref<SeatView> view = View(0);
    Ref<GameObject> label = view->bubbleLabel->get_gameObject();
    label->set_name(String::New(std::string(TableNames::kBubbleLabelPrefix) + "0").Borrow());
    Ref<PexaTweenPosition> climb = label->AddComponent<PexaTweenPosition>();
    climb->to = OrvelEngine::Vector3{0.0f, 70.0f, 0.0f};
    view->bubbleLimitY = 95.0f;
    view->bubble->SetActive(true);
    view->bubbleIdle = false;

    label->get_transform()->set_localPosition(OrvelEngine::Vector3{0.0f, 70.0f, 0.0f});
    PexaTweenBase::current = climb;
    controller->OnBubbleTweenFinished();
    EXPECT_FLOAT_EQ(climb->to.y, 95.0f) << "one step of 25 further up";
    EXPECT_TRUE(view->bubble->get_activeSelf());

    label->get_transform()->set_localPosition(OrvelEngine::Vector3{0.0f, 95.0f, 0.0f});
    PexaTweenBase::current = climb;
    controller->OnBubbleTweenFinished();
    PexaTweenBase::current = nullptr;
    RunFrame(0.25);
    RunFrame(0.25);
    EXPECT_TRUE(view->bubble->get_activeSelf());
    for (int i = 0; i < 3; ++i)
        RunFrame(0.25);
    EXPECT_FALSE(view->bubble->get_activeSelf());
    EXPECT_TRUE(view->bubbleIdle);
    EXPECT_EQ(LabelText(view->bubbleLabel), "");
    EXPECT_FLOAT_EQ(label->get_transform()->get_localPosition().y, 45.0f);
}
} // namespace fishingscenetest

namespace fishingscenetest
{
TEST_F(FishingHudTest, ASkillTimerRunsItsDurationAndASpecialGunEndsItAtTheNextFrame)
{
    BuildTable(0);
    const int32_t seconds = controller->SkillSeconds(0);
    ASSERT_GT(seconds, 0) << "the sample's first gun level gives slot 0 a duration";
    EXPECT_EQ(controller->SkillSeconds(2), 0) << "the lock has no duration";
    controller->OnSkillStarted(0);
    controller->OnSkillStarted(3);
    RunFrame(0.25);
    EXPECT_EQ(state->get_StateFlags(), 1 | 8);
    EXPECT_TRUE((*controller->skillBar->activeSprites)[0]->get_gameObject()->get_activeSelf());
    for (int32_t i = 0; i < seconds * 4 + 1; ++i)
        RunFrame(0.25);
    EXPECT_EQ(state->get_StateFlags() & 1, 0) << "slot 0's time is up";
    EXPECT_FALSE((*controller->skillBar->activeSprites)[0]->get_gameObject()->get_activeSelf());

    controller->OnSkillStarted(0);
    RunFrame(0.25);
    ASSERT_NE(state->get_StateFlags() & 1, 0);
    controller->specialGunActive = true;
    RunFrame(0.02);
    EXPECT_EQ(state->get_StateFlags(), 0) << "a special gun ends every running skill";
}

// The slot's veil shows the time left: its fill driver (the slot's sprite, once the driver has started) runs the
// fill down from full with the frame time.
TEST_F(FishingHudTest, ARunningSkillsFillDriverRunsTheSlotsFillDownWithTheTimeLeft)
{
    BuildTable(0);
    Ref<PexaSprite> veil = (*controller->skillBar->activeSprites)[0];
    Ref<FillSpriteDriver> driver = veil->get_gameObject()->AddComponent<FillSpriteDriver>();
    const float seconds = float(controller->SkillSeconds(0));
    ASSERT_GE(seconds, 1.0f);
    controller->OnSkillStarted(0);
    RunFrame(0.25);
    ASSERT_EQ(driver->sprite.Get(), veil.Get()) << "the driver fills the slot's own sprite";
    RunFrame(0.25);
    RunFrame(0.25);
    EXPECT_NEAR(veil->get_fillAmount(), (seconds - 0.75f) / seconds, 0.26f / seconds);
    EXPECT_GT(veil->get_fillAmount(), 0.0f);
}
} // namespace fishingscenetest

namespace fishingscenetest
{
TEST_F(FishingHudTest, ItemEntriesOutsideTheListAreIgnoredWithOneLogLineAndNoneHeldFiresNothing)
{
    BuildTable(0);
    const size_t before = log.messages.size();
    for (const char* name : {"ItemEntry9", "ItemEntry", "ItemEntryX", "Other"})
        controller->OnItemButton(NewChild(nullptr, name).Get());
    EXPECT_EQ(log.messages.size() - before, 4u);
    controller->OnItemButton(NewChild(nullptr, "ItemEntry0").Get());  // none held: nothing, not even a line
    EXPECT_EQ(log.messages.size() - before, 4u);
}
} // namespace fishingscenetest
