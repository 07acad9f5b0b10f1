// The small button reactions, their notifications called directly as the event camera sends them: key
// navigation, messages to a target's tree, tweened offsets and scales and the activation of another object.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/PexaButtonActivate.h"
#include "Toolkits/UI/PexaButtonKeys.h"
#include "Toolkits/UI/PexaButtonMessage.h"
#include "Toolkits/UI/PexaButtonMotion.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaTweenMotion.h"
#include "Toolkits/UI/UICamera.h"

namespace pexareactiontest
{
// Records every "Ping" it hears with the sender's name.
class PingListener : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PingListener)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(Ping, void(OrvelEngine::GameObject* from));
};
ORVEL_DEFINE_CLASS(PingListener, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaReactionPingListener") {}

void PingListener::Ping(OrvelEngine::GameObject* from)
{
    scripttest::ScriptCalls().push_back(get_name()->ToUtf8() + " from " + from->get_name()->ToUtf8());
}
} // namespace pexareactiontest

namespace pexareactioncases
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
using Calls = std::vector<std::string>;

class PexaReactionsTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        scripttest::ScriptComponentTest::SetUp();
        screen = std::make_unique<pexatest::PexaScreenScope>(320, 480);
        UICamera::ResetClassState();
    }
    void TearDown() override
    {
        UICamera::ResetClassState();
        scripttest::ScriptComponentTest::TearDown();
        screen.reset();
    }
    static Ref<GameObject> Object(const char* name, Transform* parent = nullptr)
    {
        Ref<GameObject> go = managed::New<GameObject>(String::New(name));
        if (parent != nullptr)
            go->get_transform()->SetParent(parent, false);
        return go;
    }
    // Runs frames until the tween settles (its duration and a margin), on the toolkit's clock.
    void Settle(double seconds = 0.5)
    {
        for (double t = 0.0; t < seconds; t += 0.05)
            RunFrame(0.05);
    }
    std::unique_ptr<pexatest::PexaScreenScope> screen;
};

TEST_F(PexaReactionsTest, KeysMoveTheSelectionOnlyToUsableNeighbours)
{
    Ref<GameObject> a = Object("A"), b = Object("B"), c = Object("C");
    Ref<PexaButtonKeys> ka = a->AddComponent<PexaButtonKeys>(), kb = b->AddComponent<PexaButtonKeys>(),
                        kc = c->AddComponent<PexaButtonKeys>();
    ka->rightTarget = kb;
    ka->downTarget = kc;
    // Tab with no usable neighbour keeps the selection.
    kb->set_enabled(false);
    kc->set_enabled(false);
    UICamera::selectedObject = a;
    ka->OnKey(PexaButtonKeys::kTab);
    EXPECT_EQ(UICamera::pendingSelection, nullptr);
    // Tab takes the first usable one in the order right, down, up, left; an arrow only its own side.
    kc->set_enabled(true);
    ka->OnKey(PexaButtonKeys::kRight);
    EXPECT_EQ(UICamera::pendingSelection, nullptr);
    ka->OnKey(PexaButtonKeys::kTab);
    EXPECT_EQ(UICamera::pendingSelection.Get(), c.Get());

    // Beginning selected does not take the selection from an active selected object.
    UICamera::ResetClassState();
    UICamera::selectedObject = a;
    kb->set_enabled(true);
    kb->beginSelected = true;
    kb->Start();
    EXPECT_EQ(UICamera::pendingSelection, nullptr);
}

TEST_F(PexaReactionsTest, AMessageToChildrenReachesTheTargetFirstThenEachDescendant)
{
    Ref<GameObject> target = Object("Target");
    Ref<GameObject> one = Object("One", target->get_transform().Get());
    Ref<GameObject> two = Object("Two", one->get_transform().Get());
    Ref<GameObject> three = Object("Three", target->get_transform().Get());
    for (GameObject* go : {target.Get(), one.Get(), two.Get(), three.Get()})
        go->AddComponent<pexareactiontest::PingListener>();
    Ref<GameObject> button = Object("Button");
    Ref<PexaButtonMessage> message = button->AddComponent<PexaButtonMessage>();
    message->messageTarget = target;
    message->messageName = String::New("Ping");
    message->toChildren = true;
    scripttest::ScriptCalls().clear();
    message->OnClick();
    const Calls heard = scripttest::ScriptCalls();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0], "Target from Button");
    // Other triggers stay silent, and an empty name sends nothing.
    message->OnPress(true);
    message->messageName = String::New("");
    message->OnClick();
    EXPECT_EQ(scripttest::ScriptCalls().size(), 4u);
}

TEST_F(PexaReactionsTest, AScaledButtonPressesHoversAndRestsAndSnapsBackWhenDisabled)
{
    Ref<GameObject> go = Object("Scaled");
    go->get_transform()->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    Ref<PexaButtonScale> scale = go->AddComponent<PexaButtonScale>();
    RunFrame();
    auto x = [&]() { return go->get_transform()->get_localScale().x; };
    scale->OnPress(true);
    Ref<PexaTweenScale> tween = go->GetComponent<PexaTweenScale>();
    ASSERT_NE(tween, nullptr);
    EXPECT_FLOAT_EQ(tween->duration, 0.2f);
    Settle();
    EXPECT_NEAR(x(), 2.1f, 1e-4f);
    // A mouse still over the button: release goes to the hover scale; a touch release goes to rest.
    UICamera::inputKind = UICamera::InputKind::Mouse;
    UICamera::hitObject = go;
    scale->OnPress(false);
    Settle();
    EXPECT_NEAR(x(), 2.2f, 1e-4f);
    UICamera::inputKind = UICamera::InputKind::Touch;
    scale->OnPress(true);
    Settle();
    scale->OnPress(false);
    Settle();
    EXPECT_NEAR(x(), 2.0f, 1e-4f);
    // Disabled halfway through a press: at rest at once.
    scale->OnPress(true);
    RunFrame(0.05);
    scale->set_enabled(false);
    EXPECT_FLOAT_EQ(x(), 2.0f);
}

TEST_F(PexaReactionsTest, OffsetsIgnoreValuesThatAreNotFiniteAndActivationFollowsTheClick)
{
    Ref<GameObject> go = Object("Moved");
    Ref<PexaButtonOffset> offset = go->AddComponent<PexaButtonOffset>();
    offset->pressedOffset = Vector3(std::numeric_limits<float>::quiet_NaN(), -2.0f, 0.0f);
    RunFrame();
    offset->OnPress(true);
    Settle();
    const Vector3 p = go->get_transform()->get_localPosition();
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_NEAR(p.y, -2.0f, 1e-4f);

    Ref<GameObject> shown = Object("Shown");
    shown->SetActive(false);
    Ref<PexaButtonActivate> activate = go->AddComponent<PexaButtonActivate>();
    activate->activationTarget = shown;
    activate->OnClick();
    EXPECT_TRUE(shown->get_activeSelf());
}
} // namespace pexareactioncases
