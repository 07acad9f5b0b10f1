// Script events over native event records: keyboard events from key strings, the hash and equality, the modifier
// flags, copying, and the current event before the engine's master event exists.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Managed/Exception.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "Tests/ScriptAPI/IMGUI/IMGUIScriptTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::Event;
using OrvelEngine::EventModifiers;
using OrvelEngine::EventType;
using OrvelEngine::KeyCode;
using OrvelEngine::Vector2;

using EventScriptTest = imguitest::IMGUIScriptTest;

Ref<Event> FromKey(const char* text)
{
    Ref<System::String> key = System::String::New(text);
    return Event::FromKeyString(key);
}

TEST_F(EventScriptTest, KeyStringsSetTheModifiersTheKeyCodeAndTheCharacter)
{
    const struct
    {
        const char* key;
        int32_t modifiers, keyCode;
        char16_t character;
    } cases[] = {
        {"#a", 1, 97, 0},          {"a", 0, 97, u'a'},         {"^&x", 6, 120, 0},      {"A", 0, 97, u'a'},
        {"up", 64, 273, 0},        {"#page down", 65, 281, 0}, {"pgup", 64, 280, 0},    {"[5]", 0, 261, u'5'},
        {"equals", 0, 272, u'='},  {"[enter]", 0, 271, 10},    {"return", 0, 13, 10},   {"space", 0, 32, u' '},
        {"f15", 64, 296, 0},       {"tab", 0, 9, 0},           {"%escape", 8, 27, 0},   {"home", 64, 278, 0},
        {"leftarrow", 0, 276, 0},  {"", 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        Ref<Event> event = FromKey(c.key);
        EXPECT_EQ(event->get_rawType(), EventType::KeyDown) << c.key;
        EXPECT_EQ(int32_t(event->get_modifiers()), c.modifiers) << c.key;
        EXPECT_EQ(int32_t(event->get_keyCode()), c.keyCode) << c.key;
        EXPECT_EQ(event->get_character(), c.character) << c.key;
    }
}

TEST_F(EventScriptTest, ReturnClearsTheFunctionFlagAndUnknownNamesLogOneErrorEach)
{
    Ref<Event> event = FromKey("return");
    EXPECT_FALSE(event->get_functionKey());
    log.messages.clear();
    Ref<Event> prefixesOnly = FromKey("#^");
    EXPECT_EQ(log.Count("Unable to find key name"), 1u);
    EXPECT_EQ(int32_t(prefixesOnly->get_modifiers()), 3);
    Ref<Event> unknown = FromKey("&nosuchkey");
    EXPECT_EQ(log.Count("Unable to find key name that matches 'nosuchkey'"), 1u);
    EXPECT_EQ(unknown->get_rawType(), EventType::KeyDown);
    EXPECT_EQ(int32_t(unknown->get_modifiers()), 4);
    EXPECT_EQ(int32_t(unknown->get_keyCode()), 0);
}

TEST_F(EventScriptTest, HashesOrTheModifiersInAndEqualityFollowsTheKind)
{
    Ref<Event> key = FromKey("a");
    EXPECT_EQ(key->GetHashCode(), 3589);
    key->set_modifiers(EventModifiers::Shift);
    EXPECT_EQ(key->GetHashCode(), 3589);
    Ref<Event> shifted = FromKey("#a");
    EXPECT_TRUE(key->Equals(shifted.Get()));
    EXPECT_FALSE(key->Equals(FromKey("b").Get()));

    Ref<Event> left = managed::New<Event>(), right = managed::New<Event>();
    for (Event* e : {left.Get(), right.Get()})
        e->set_type(EventType::MouseDrag);  // presses and releases outside a pass are filtered away
    left->set_mousePosition(Vector2(10.0f, 20.0f));
    right->set_mousePosition(Vector2(10.000001f, 20.0f));
    EXPECT_TRUE(left->Equals(right.Get()));
    right->set_mousePosition(Vector2(10.1f, 20.0f));
    EXPECT_FALSE(left->Equals(right.Get()));
    EXPECT_FALSE(left->Equals(nullptr));

    for (Event* e : {left.Get(), right.Get()})
        e->set_type(EventType::Repaint);
    right->set_mousePosition(Vector2(10.0f, 20.0f));
    EXPECT_FALSE(left->Equals(right.Get()));
    EXPECT_TRUE(left->Equals(left.Get()));
    EXPECT_EQ(left->ToString()->ToUtf8(), "Repaint");
    EXPECT_EQ(FromKey("#a")->ToString()->ToUtf8(), "Event:KeyDown   Modifiers: Shift   KeyCode: A");
}

TEST_F(EventScriptTest, AFlagWriterTouchesItsOwnBitAndCommandNamesCannotBeSet)
{
    Ref<Event> event = managed::New<Event>();
    event->set_modifiers(EventModifiers::Shift);
    event->set_numeric(true);
    EXPECT_EQ(int32_t(event->get_modifiers()), 17);
    event->set_numeric(false);
    EXPECT_EQ(int32_t(event->get_modifiers()), 1);
    event->set_commandName(ORVEL_STR("Copy"));
    EXPECT_EQ(event->get_commandName()->ToUtf8(), "");
    EXPECT_EQ(event->get_rawType(), EventType::Ignore);
}

TEST_F(EventScriptTest, CopyingNullRaisesAnArgumentErrorAndACopyHasItsOwnRecord)
{
    try
    {
        managed::New<Event>(static_cast<Event*>(nullptr));
        ADD_FAILURE() << "no raise";
    }
    catch (const managed::ManagedException& e)
    {
        EXPECT_NE(std::string(e.what()).find("ArgumentException"), std::string::npos) << e.what();
    }
    Ref<Event> source = FromKey("^x");
    Ref<Event> copy = managed::New<Event>(source.Get());
    EXPECT_NE(copy->m_Ptr, source->m_Ptr);
    EXPECT_EQ(copy->get_keyCode(), KeyCode::X);
    EXPECT_EQ(int32_t(copy->get_modifiers()), 2);
}

// Each test runs in a program of its own, so no GUI pass has made the master event yet.
TEST_F(EventScriptTest, ClearingTheCurrentEventBeforeTheMasterEventExistsRaisesNullReference)
{
    EXPECT_EQ(Event::CurrentEvent(), nullptr);
    try
    {
        Event::set_CurrentEvent(nullptr);
        ADD_FAILURE() << "no raise";
    }
    catch (const managed::ManagedException& e)
    {
        EXPECT_NE(std::string(e.what()).find("NullReferenceException"), std::string::npos) << e.what();
    }
    Repaint();  // the engine makes its master event current
    Ref<Event> master = Event::CurrentEvent();
    ASSERT_NE(master, nullptr);
    Ref<Event> own = managed::New<Event>();
    Event::set_CurrentEvent(own);
    EXPECT_EQ(Event::CurrentEvent().Get(), own.Get());
    Event::set_CurrentEvent(nullptr);
    EXPECT_EQ(Event::CurrentEvent().Get(), master.Get());
}
} // namespace
