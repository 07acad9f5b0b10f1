// The event sink: one per object, and each engine message reaching the matching handler field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Managed/Boxing.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Toolkits/UI/PexaEventSink.h"

namespace pexaeventsinktest
{
std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}
void ClickFirst(OrvelEngine::GameObject* go)
{
    Heard().push_back("first " + go->get_name()->ToUtf8());
}
void ClickSecond(OrvelEngine::GameObject* go)
{
    Heard().push_back("second " + go->get_name()->ToUtf8());
}
void Pressed(OrvelEngine::GameObject* go, bool state)
{
    Heard().push_back(go->get_name()->ToUtf8() + (state ? " down" : " up"));
}
} // namespace pexaeventsinktest

namespace pexaeventsinkcases
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::SendMessageOptions;
using Strings = std::vector<std::string>;
using namespace pexaeventsinktest;

class PexaEventSinkTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        scripttest::ScriptComponentTest::SetUp();
        Heard().clear();
        go = managed::New<GameObject>(System::String::New("Button"));
    }
    void Send(const char* message, const Ref<System::Object>& value = nullptr)
    {
        go->SendMessage(System::String::New(message).Borrow(), value.Get(), SendMessageOptions::DontRequireReceiver);
    }
    Ref<GameObject> go;
};

TEST_F(PexaEventSinkTest, ForGivesTheObjectsOneSink)
{
    Ref<PexaEventSink> sink = PexaEventSink::For(go.Get());
    EXPECT_EQ(PexaEventSink::For(go.Get()).Get(), sink.Get());
    Ref<managed::Array<OrvelEngine::Component>> sinks =
        go->GetComponents(managed::TypeOfClass<PexaEventSink>());
    EXPECT_EQ(sinks->get_Length(), 1);
}

TEST_F(PexaEventSinkTest, MessagesReachTheirHandlersInOrderAndOthersAreIgnored)
{
    Ref<PexaEventSink> sink = PexaEventSink::For(go.Get());
    Ref<System::Object> slot = managed::Box(7);
    sink->parameter = slot;
    Ref<PexaEventSink::Handler> first = PexaEventSink::Handler::Create<&ClickFirst>();
    sink->onClick = PexaEventSink::Handler::Combine(sink->onClick, first);
    sink->onClick = PexaEventSink::Handler::Combine(sink->onClick, PexaEventSink::Handler::Create<&ClickSecond>().Borrow());

    // Only a click handler yet: hover, press, drag and key messages go nowhere.
    Send("OnHover", managed::Box(true));
    Send("OnPress", managed::Box(true));
    Send("OnDrag", managed::Box(OrvelEngine::Vector2(1.0f, 2.0f)));
    Send("OnKey", managed::Box(int32_t{13}));
    Send("OnClick");
    EXPECT_EQ(Heard(), (Strings{"first Button", "second Button"}));

    sink->onClick = PexaEventSink::Handler::Remove(sink->onClick, first);
    sink->onPress = PexaEventSink::FlagHandler::Create<&Pressed>();
    Send("OnPress", managed::Box(true));
    Send("OnPress", managed::Box(false));
    Send("OnClick");
    EXPECT_EQ(Heard(), (Strings{"first Button", "second Button", "Button down", "Button up", "second Button"}));
    EXPECT_EQ(sink->parameter.Get(), slot.Get());
}
} // namespace pexaeventsinkcases
