// The UI demonstration controllers: the layout cycler's dropped requests and screen-filling last preset, the
// panels' pop-up and toggle turn, and the two-window controller's progress bar.
#include <gtest/gtest.h>

#include "ScriptAPI/GameObject.h"
#include "Tests/Toolkits/Skrimkit/Demos/UIDemoTestSupport.h"
#include "Toolkits/Skrimkit/Camera/skrimCamera.h"
#include "Toolkits/Skrimkit/Demos/skrimUIDemoController.h"
#include "Toolkits/Skrimkit/Demos/skrimUIDemoLayoutCycler.h"
#include "Toolkits/Skrimkit/Demos/skrimUIDemoPanels.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"
#include "Toolkits/Skrimkit/UI/skrimUILayout.h"
#include "Toolkits/Skrimkit/UI/skrimUIProgressBar.h"
#include "Toolkits/Skrimkit/UI/skrimUIScrollbar.h"
#include "Toolkits/Skrimkit/UI/skrimUIToggleButton.h"

namespace uidemocontrollerstest
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Rect;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using namespace Skrimkit;
using skrimtest::VectorNear;

class UIDemoControllersTest : public uidemotest::UIDemoTest
{
protected:
    void TearDown() override
    {
        skrimCamera::instance = nullptr;
        UIDemoTest::TearDown();
    }
    // A toolkit camera that only reports its visible area (its object stays inactive).
    Ref<skrimCamera> AreaCamera(Rect area)
    {
        Orvel::GameObject* object = NativeObject("Camera");
        Wrapper(object)->SetActive(false);
        Ref<skrimCamera> camera = AddKind<skrimCamera>(object);
        camera->visibleArea = area;
        skrimCamera::instance = camera;
        return camera;
    }
    // A behaviour added to an inactive object, woken once `wire` has set its fields.
    template <typename T, typename Wire>
    Ref<T> Wired(const char* name, Wire wire)
    {
        Orvel::GameObject* object = NativeObject(name);
        Ref<GameObject> owner = Wrapper(object);
        owner->SetActive(false);
        Ref<T> behaviour = AddKind<T>(object);
        wire(behaviour.Get());
        owner->SetActive(true);
        return behaviour;
    }
};

TEST_F(UIDemoControllersTest, TheCyclerDropsARequestDuringATweenAndItsLastPresetFollowsTheScreen)
{
    Ref<skrimCamera> camera = AreaCamera(Rect(-2, -1, 4, 2));
    Ref<skrimUILayout> layout = NewDemo<skrimUILayout>("Layout");
    layout->bMin = Vector3(0.1f, 0.2f, 0);
    layout->bMax = Vector3(0.5f, 0.6f, 0);
    Ref<skrimUIDemoLayoutCycler> cycler = Wired<skrimUIDemoLayoutCycler>("Cycler", [&](skrimUIDemoLayoutCycler* c) { c->layout = layout; });
    Frames(1, 0.05f);
    EXPECT_TRUE(VectorNear((*cycler->minCorners)[0], Vector3(0.1f, 0.2f, 0)));
    EXPECT_TRUE(VectorNear((*cycler->maxCorners)[5], Vector3(2, 1, 0)));

    cycler->StartCoroutine(cycler->NextLayoutRoutine());
    Frames(1, 0.05f);
    cycler->StartCoroutine(cycler->NextLayoutRoutine());
    EXPECT_EQ(cycler->presetIndex, 1);
    EXPECT_FALSE(cycler->ready);
    Frames(3, 0.05f);
    EXPECT_TRUE(cycler->ready);
    EXPECT_EQ(cycler->presetIndex, 1);
    EXPECT_TRUE(VectorNear(layout->GetMinBounds(), Vector3(-0.8f, -0.7f, 0)));
    EXPECT_TRUE(VectorNear(layout->GetMaxBounds(), Vector3(0.8f, 0.7f, 0)));

    camera->visibleArea = Rect(-3, -1.5f, 6, 3);
    Frames(1, 0.05f);
    EXPECT_TRUE(VectorNear((*cycler->minCorners)[5], Vector3(-3, -1.5f, 0)));
    EXPECT_TRUE(VectorNear((*cycler->maxCorners)[5], Vector3(3, 1.5f, 0)));
}

TEST_F(UIDemoControllersTest, AShakeAndPopBeforeAnySlidePopsThePopupToTheDefaultRest)
{
    Ref<Transform> target = NewTransform("Target"), popup = NewTransform("Popup");
    popup->set_position(Vector3(3, 4, 5));
    Ref<skrimUIDemoPanels> panels = NewDemo<skrimUIDemoPanels>();
    panels->shakeTarget = target;
    panels->popup = popup;
    panels->StartCoroutine(panels->ShakeAndPopRoutine());
    Frames(20, 0.05f);
    EXPECT_TRUE(popup->get_gameObject()->get_activeSelf());
    EXPECT_EQ(popup->get_position(), Vector3(0, 0, 0));
    EXPECT_EQ(target->get_position(), Vector3(0, 0, 0));
}

TEST_F(UIDemoControllersTest, TheToggleTurnsToMinus66AboutXInHalfASecondAndBackWhenOff)
{
    Ref<skrimUIToggleButton> toggle = NewDemo<skrimUIToggleButton>("Toggle");
    Ref<skrimUIDemoPanels> panels = NewDemo<skrimUIDemoPanels>();
    Ref<Transform> place = toggle->get_transform();
    toggle->isOn = true;
    panels->OnToggleChanged(toggle.Get());
    Frames(2, 0.125f);
    // Half way along the smooth step: -33 degrees.
    EXPECT_NEAR(place->get_localEulerAngles().x, 327.0f, 1e-2f);
    Frames(2, 0.125f);
    EXPECT_NEAR(place->get_localEulerAngles().x, 294.0f, 1e-3f);
    toggle->isOn = false;
    panels->OnToggleChanged(toggle.Get());
    Frames(4, 0.125f);
    EXPECT_NEAR(place->get_localEulerAngles().x, 0.0f, 1e-3f);
}

class UIDemoWindowsTest : public UIDemoControllersTest
{
protected:
    void SetUp() override
    {
        UIDemoControllersTest::SetUp();
        first = NewDemo<skrimUIItem>("First");
        second = NewDemo<skrimUIItem>("Second");
        bar = NewDemo<skrimUIProgressBar>("Bar");
        slider = NewDemo<skrimUIScrollbar>("Slider");
        Ref<GameObject> one = Wrapper(NativeObject("Window1")), two = Wrapper(NativeObject("Window2"));
        controller = Wired<skrimUIDemoController>("Controller", [&](skrimUIDemoController* c) {
            c->firstButton = first;
            c->secondButton = second;
            c->firstWindow = one;
            c->secondWindow = two;
            c->progressBar = bar;
            c->slider = slider;
        });
        Frames(1, 0.05f);
    }
    void TearDown() override
    {
        controller = nullptr;
        first = second = nullptr;
        bar = nullptr;
        slider = nullptr;
        UIDemoControllersTest::TearDown();
    }
    Ref<skrimUIDemoController> controller;
    Ref<skrimUIItem> first, second;
    Ref<skrimUIProgressBar> bar;
    Ref<skrimUIScrollbar> slider;
};

TEST_F(UIDemoWindowsTest, TheBarFillsInTwoSecondsOfUITimeThenFollowsTheSlider)
{
    EXPECT_TRUE(controller->firstWindow->get_activeSelf());
    EXPECT_FALSE(controller->secondWindow->get_activeSelf());
    second->OnClick.Raise();
    Frames(10, 0.1f);
    EXPECT_NEAR(bar->get_Value(), 0.5f, 1e-4f);
    Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(bar->get_Value(), 1.0f);
    for (float target : {0.25f, 0.8f, 0.1f})
    {
        slider->set_Value(target);
        Frames(100, 0.05f);
        EXPECT_NEAR(bar->get_Value(), target, 1e-3f);
    }
}

TEST_F(UIDemoWindowsTest, TheSecondWindowTwiceRestartsNothingAndFirstThenSecondRefillsFromZero)
{
    slider->set_Value(1.0f);
    second->OnClick.Raise();
    Frames(25, 0.1f);
    second->OnClick.Raise();
    Frames(1, 0.1f);
    // Still following the slider: no second fill from 0.
    EXPECT_FLOAT_EQ(bar->get_Value(), 1.0f);
    first->OnClick.Raise();
    Frames(5, 0.1f);
    EXPECT_FALSE(controller->secondWindow->get_activeSelf());
    second->OnClick.Raise();
    EXPECT_FLOAT_EQ(bar->get_Value(), 0.0f);
    Frames(4, 0.1f);
    EXPECT_NEAR(bar->get_Value(), 0.2f, 1e-4f);
    EXPECT_TRUE(controller->secondWindow->get_activeSelf());
}
} // namespace uidemocontrollerstest
