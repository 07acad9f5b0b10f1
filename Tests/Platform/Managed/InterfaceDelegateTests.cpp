#include <gtest/gtest.h>

#include <string>

#include "Platform/Managed/InterfaceCall.h"
#include "Platform/Managed/MethodDelegate.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/String.h"
#include "Tests/Platform/Bcl/Raised.h"

using managed::Ref;
using System::String;

namespace HandlerScripts
{
// A handler interface, as the UI toolkit declares its event handlers.
class IClickHandler : public System::Object
{
    ORVEL_CLASS(IClickHandler)
public:
    void OnClick(int32_t count) { ORVEL_INTERFACE_CALL(void, OnClick, count); }
    ORVEL_EXPOSE(OnClick);
    Ref<String> Describe(String* prefix) { ORVEL_INTERFACE_CALL(Ref<String>, Describe, prefix); }
    ORVEL_EXPOSE(Describe);
};
ORVEL_DEFINE_CLASS(IClickHandler, System::Object, "Assembly-CSharp.dll", "HandlerScripts", "IClickHandler")
{
    c.Interface();
}

class Button : public System::Object
{
    ORVEL_CLASS(Button)
public:
    ORVEL_DECLARE_FIELD(m_Clicks, int32_t);
    ORVEL_DECLARE_FIELD(m_Name, Ref<String>);
    ORVEL_DECLARE_STATIC_FIELD(s_Only, Ref<Button>);  // an owner that a click may drop

    void OnClick(int32_t count)
    {
        s_Only = nullptr;  // this may have been the last reference to the button
        m_Clicks += count;
    }
    ORVEL_EXPOSE(OnClick);
    Ref<String> Describe(String* prefix) { return String::Concat(prefix, m_Name); }
    ORVEL_EXPOSE(Describe);
    int32_t Score() { return ORVEL_VIRTUAL_CALL(Score); }
    int32_t Score_Impl() { return m_Clicks; }
    ORVEL_EXPOSE_OVERRIDE(Score);
    static int32_t Double(int32_t value) { return value * 2; }
    ORVEL_EXPOSE(Double);
};
ORVEL_DEFINE_CLASS(Button, System::Object, "Assembly-CSharp.dll", "HandlerScripts", "Button")
{
    c.Implements(IClickHandler::Class());
}

class BigButton : public Button
{
    ORVEL_CLASS(BigButton)
public:
    int32_t Score_Impl() { return m_Clicks * 100; }
    ORVEL_EXPOSE_OVERRIDE(Score);
};
ORVEL_DEFINE_CLASS(BigButton, Button, "Assembly-CSharp.dll", "HandlerScripts", "BigButton")
{
}

// Claims the interface with a method whose parameter is of another type.
class OddButton : public System::Object
{
    ORVEL_CLASS(OddButton)
public:
    void OnClick(double) {}
    ORVEL_EXPOSE(OnClick);
};
ORVEL_DEFINE_CLASS(OddButton, System::Object, "Assembly-CSharp.dll", "HandlerScripts", "OddButton")
{
    c.Implements(IClickHandler::Class());
}
} // namespace HandlerScripts

using HandlerScripts::BigButton;
using HandlerScripts::Button;
using HandlerScripts::IClickHandler;

TEST(ManagedInterfaceCall, HandlerCallsReachTheImplementationAndKeepItAlive)
{
    Ref<Button> button = managed::New<Button>();
    button->m_Name = String::New("ok");
    IClickHandler* handler = managed::Cast<IClickHandler>(button);
    handler->OnClick(2);
    EXPECT_EQ(button->m_Clicks, 2);
    EXPECT_EQ(handler->Describe(String::New("button ").Borrow())->ToUtf8(), "button ok");

    // The handler drops its own last reference in the call and goes on using its fields.
    managed::WeakRef<Button> weak;
    {
        Button::s_Only = managed::New<Button>();
        weak = Button::s_Only;
    }
    reinterpret_cast<IClickHandler*>(Button::s_Only.Get())->OnClick(1);
    EXPECT_FALSE(weak.IsAlive());

    Ref<System::Object> plain = managed::New<System::Object>();
    EXPECT_EQ(RaisedText([&] { reinterpret_cast<IClickHandler*>(plain.Get())->OnClick(1); }),
              "InvalidCastException: Unable to cast object of type 'System.Object' to type "
              "'HandlerScripts.IClickHandler'.");
    // A method that does not take the interface's parameters is refused, never called.
    Ref<HandlerScripts::OddButton> odd = managed::New<HandlerScripts::OddButton>();
    EXPECT_EQ(RaisedText([&] { reinterpret_cast<IClickHandler*>(odd.Get())->OnClick(1); }).rfind("InvalidCastException", 0),
              0u);
}

TEST(ManagedMethodDelegate, BoundFromRecordsAndNames)
{
    using Clicked = managed::Delegate<void(int32_t)>;
    using Scored = managed::Delegate<int32_t()>;
    Ref<Button> button = managed::New<BigButton>();
    Ref<Clicked> click = managed::DelegateFromMethodName<void(int32_t)>(button, "OnClick");
    click->Invoke(3);
    EXPECT_EQ(button->m_Clicks, 3);
    EXPECT_EQ(click->get_Target(), reinterpret_cast<System::Object*>(button.Get()));
    EXPECT_TRUE(click->Equals(managed::DelegateFromMethodName<void(int32_t)>(button, "OnClick").Get()));

    // A virtual method binds to the target's override.
    const managed::MethodRecord* score = Button::Class()->FindMethod("Score", 0, 0);
    Ref<Scored> scored = managed::DelegateFromMethod<int32_t()>(score, button);
    EXPECT_EQ(scored->Invoke(), 300);

    Ref<managed::Delegate<int32_t(int32_t)>> twice =
        managed::DelegateFromStaticMethodName<int32_t(int32_t)>(Button::Class(), "Double");
    EXPECT_EQ(twice->Invoke(21), 42);

    const char* binding = "ArgumentException: Error binding to target method.";
    EXPECT_EQ(RaisedText([&] { managed::DelegateFromMethodName<void(double)>(button, "OnClick"); }), binding);
    EXPECT_EQ(RaisedText([&] { managed::DelegateFromMethodName<void(int32_t)>(button, "Missing"); }), binding);
    EXPECT_EQ(RaisedText([&] { managed::DelegateFromMethodName<int32_t(int32_t)>(button, "OnClick"); }), binding);
    EXPECT_EQ(RaisedText([&] { managed::DelegateFromMethod<int32_t()>(score, nullptr); }), binding);
}
