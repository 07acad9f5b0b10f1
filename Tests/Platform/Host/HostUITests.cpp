#include <gtest/gtest.h>

#include <vector>

#include "Platform/Host/HostClasses.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostViewController.h"

namespace
{
TEST(HostClassesTest, AddedMethodsKeepAnExistingImplementationAndReachSubclasses)
{
    host::HostClass* base = host::RegisterHostClass("HostClassesTestBase", nullptr);
    host::HostClass* derived = host::RegisterHostClass("HostClassesTestDerived", base);
    EXPECT_EQ(host::RegisterHostClass("HostClassesTestBase", nullptr), base);
    EXPECT_EQ(host::FindHostClass("HostClassesTestDerived"), derived);
    EXPECT_EQ(host::FindHostClass("NoSuchHostClass"), nullptr);

    EXPECT_TRUE(base->AddMethod("answer", [](host::HostObject*, intptr_t) -> intptr_t { return 1; }, "i8@0:4"));
    EXPECT_FALSE(base->AddMethod("answer", [](host::HostObject*, intptr_t) -> intptr_t { return 2; }, "i8@0:4"));
    host::HostObject object(derived);
    EXPECT_EQ(object.Send("answer", 0, -1), 1); // inherited
    // A subclass may add its own although the superclass has one.
    EXPECT_TRUE(derived->AddMethod("answer", [](host::HostObject*, intptr_t) -> intptr_t { return 3; }, "i8@0:4"));
    EXPECT_EQ(object.Send("answer", 0, -1), 3);
    EXPECT_EQ(object.Send("missing", 0, -1), -1);
    EXPECT_FALSE(object.RespondsTo("missing"));

    host::HostBundle& framework = host::RegisterHostFramework("/Test/HostClassesTest.framework");
    framework.AddClass(derived);
    EXPECT_EQ(host::BundleWithPath("/Test/HostClassesTest.framework")->ClassNamed("HostClassesTestDerived"), derived);
    EXPECT_EQ(framework.ClassNamed("HostClassesTestBase"), nullptr);
    EXPECT_EQ(host::BundleWithPath("/Test/Missing.framework"), nullptr);
}

TEST(HostNotificationCenterTest, ObserversMayRemoveThemselvesAndOthersWhilePosted)
{
    host::HostNotificationCenter center;
    std::vector<int> calls;
    int first = 0, second = 0, third = 0;
    center.AddObserver(&first, "Ping", [&](const host::HostNotification&) {
        calls.push_back(1);
        center.RemoveObserver(&second); // not called afterwards
        center.RemoveObserver(&first);
    });
    center.AddObserver(&second, "Ping", [&](const host::HostNotification&) { calls.push_back(2); });
    center.AddObserver(&third, "Ping", [&](const host::HostNotification& n) { calls.push_back(n.object == &third ? 3 : 30); }, &third);
    center.PostNotification("Ping", &third);
    center.PostNotification("Ping", &first); // the third observer wants only notifications from &third
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(center.GetObserverCount("Ping"), 1u);
}

TEST(HostScreenTest, ConnectAndDisconnectPostWithTheScreenAndKeepTheMainScreen)
{
    host::HostScreenDesc desc;
    desc.bounds = {100, 50};
    desc.modes = {{{640, 480}}, {{1920, 1080}}};
    desc.preferredMode = 1;
    auto external = std::make_shared<host::HostScreen>(desc);
    EXPECT_EQ(external->GetPreferredMode().size, (host::HostSize{1920, 1080}));
    external->SetCurrentMode(external->GetPreferredMode());
    EXPECT_EQ(external->GetCurrentMode().size, (host::HostSize{1920, 1080}));

    host::SetHostScreens({});
    host::HostScreen* main = host::GetMainHostScreen();
    std::vector<std::string> posted;
    host::HostNotificationCenter& center = host::HostNotificationCenter::DefaultCenter();
    for (const char* name : {host::kHostScreenDidConnectNotification, host::kHostScreenDidDisconnectNotification})
        center.AddObserver(&posted, name, [&](const host::HostNotification& n) {
            EXPECT_EQ(n.object, external.get());
            posted.push_back(n.name);
        });
    host::ConnectHostScreen(external);
    host::ConnectHostScreen(external); // already there
    EXPECT_EQ(host::GetHostScreens().size(), 2u);
    host::DisconnectHostScreen(main); // the main screen stays
    host::DisconnectHostScreen(external.get());
    center.RemoveObserver(&posted);
    EXPECT_EQ(posted, (std::vector<std::string>{"UIScreenDidConnectNotification", "UIScreenDidDisconnectNotification"}));
    EXPECT_EQ(host::GetHostScreens().size(), 1u);
    EXPECT_EQ(host::GetMainHostScreen(), main);
}

TEST(HostViewControllerTest, BecomingRootAdoptsASupportedOrientation)
{
    host::HostApplication::Shared().Reset();
    host::HostClass* landscapeOnly = host::RegisterHostClass("HostViewControllerTestLandscape", host::HostViewController::StaticClass());
    landscapeOnly->AddMethod("supportedInterfaceOrientations", [](host::HostObject*, intptr_t) -> intptr_t { return 16; }, "I8@0:4");
    auto window = std::make_shared<host::HostWindow>(host::HostSize{10, 10});
    window->MakeKeyAndVisible();
    auto controller = std::make_shared<host::HostViewController>(landscapeOnly);
    controller->SetView(std::make_shared<host::HostView>(host::HostSize{10, 10}));
    window->SetRootViewController(controller);
    EXPECT_EQ(controller->GetInterfaceOrientation(), 4);
    EXPECT_EQ(host::HostApplication::Shared().GetStatusBarOrientation(), 4);
    EXPECT_EQ(controller->GetView()->GetWindow(), window.get());
    window.reset();
    EXPECT_EQ(host::HostApplication::Shared().GetKeyWindow(), nullptr);
}
} // namespace
