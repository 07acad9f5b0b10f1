// Calls from native code into script methods, and the log of what they throw.
#include <gtest/gtest.h>

#include "Platform/Managed/Boxing.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Tests/Runtime/Mono/MonoTestSupport.h"
#include "Tests/Runtime/Mono/TestScripts.h"

using monotest::LogCapture;

namespace
{
class ScriptingInvocationTest : public testing::Test
{
protected:
    ScriptingObjectPtr Target() { return reinterpret_cast<ScriptingObjectPtr>(m_Player.Get()); }
    managed::Ref<Game::Player> m_Player = managed::New<Game::Player>();
};

TEST_F(ScriptingInvocationTest, AThrowingMethodIsLoggedOnceAndReturnsNull)
{
    ScriptingInvocation invocation(Game::Player::Class(), "Throw");
    invocation.object = Target();
    invocation.objectInstanceIDContextForException = 1234;
    LogCapture capture;
    ScriptingObjectRef exception;
    EXPECT_FALSE(invocation.Invoke(&exception));
    ASSERT_TRUE(exception);
    EXPECT_EQ(exception, invocation.exception);
    ASSERT_EQ(capture.entries.size(), 1u);
    EXPECT_EQ(capture.entries[0].message, "InvalidOperationException: the player refused");
    EXPECT_EQ(capture.entries[0].logType, 4);  // the exception type
    // The script frames at the raise are the stack trace; the invocation pushed its own.
    EXPECT_NE(capture.entries[0].strippedTrace.find("Game.Player.ThrowInner"), std::string::npos);
    EXPECT_NE(capture.entries[0].strippedTrace.find("Game.Player.Throw"), std::string::npos);
}

TEST_F(ScriptingInvocationTest, WithTheLogFlagClearedTheExceptionIsOnlyReturned)
{
    ScriptingInvocation invocation(Game::Player::Class(), "Throw");
    invocation.object = Target();
    invocation.logException = false;
    LogCapture capture;
    ScriptingObjectRef exception;
    EXPECT_FALSE(invocation.Invoke(&exception));
    EXPECT_TRUE(exception);
    EXPECT_TRUE(capture.entries.empty());
    EXPECT_FALSE(invocation.InvokeBool());
}

TEST_F(ScriptingInvocationTest, APrefixGoesInFrontOfTheMessageOnly)
{
    ScriptingInvocation invocation(Game::Player::Class(), "Throw");
    invocation.object = Target();
    invocation.logException = false;
    invocation.Invoke();
    LogCapture capture;
    LogScriptingException(invocation.exception, 0, "Coroutine couldn't be started: ");
    ASSERT_EQ(capture.entries.size(), 1u);
    EXPECT_EQ(capture.entries[0].message, "Coroutine couldn't be started: InvalidOperationException: the player refused");
    EXPECT_NE(capture.console.find("(Filename: currently not available on velmar Line: -1)"), std::string::npos);
}

TEST_F(ScriptingInvocationTest, ArgumentsOfEveryKind)
{
    ScriptingInvocation add(Game::Player::Class(), "Add");
    add.object = Target();
    add.Arguments().AddInt(2);
    add.Arguments().AddInt(40);
    EXPECT_TRUE(add.Check());
    EXPECT_EQ(managed::Unbox<int32_t>(add.Invoke()), 42);

    ScriptingInvocation ready(Game::Player::Class(), "IsReady");
    ready.object = Target();
    ready.Arguments().AddBoolean(true);
    ready.Arguments().AddFloat(0.75f);
    EXPECT_TRUE(ready.InvokeBool());

    OrvelEngine::Vector3 v{1.0f, 2.0f, 3.5f};
    ScriptingInvocation length(Game::Player::Class(), "Length");
    length.object = Target();
    length.Arguments().AddStruct(&v);
    EXPECT_EQ(managed::Unbox<float>(length.Invoke()), 6.5f);

    // An empty text is an empty managed string, not null.
    ScriptingInvocation count(Game::Player::Class(), "Count");
    count.object = Target();
    count.Arguments().AddString("");
    EXPECT_EQ(managed::Unbox<int32_t>(count.Invoke()), 0);

    ScriptingInvocation twice(Game::Player::Class(), "Twice");  // static: no target
    twice.Arguments().AddInt(21);
    EXPECT_EQ(managed::Unbox<int32_t>(twice.Invoke()), 42);
    EXPECT_EQ(twice.Arguments().GetKind(0), ScriptingArguments::kArgInt);
}

TEST_F(ScriptingInvocationTest, SurplusArgumentsFailTheCheckUntilAdjusted)
{
    ScriptingInvocation invocation(Game::Player::Class(), "TakeOne");
    invocation.object = Target();
    invocation.Arguments().AddInt(5);
    invocation.Arguments().AddInt(6);
    EXPECT_FALSE(invocation.Check());
    EXPECT_FALSE(invocation.InvokeChecked());
    EXPECT_EQ(m_Player->m_Last, -1);  // not called
    invocation.AdjustArgumentCount();
    EXPECT_EQ(invocation.Arguments().GetCount(), 1);
    EXPECT_TRUE(invocation.Check());
    EXPECT_EQ(managed::Unbox<int32_t>(invocation.InvokeChecked()), 5);
    EXPECT_EQ(m_Player->m_Last, 5);

    // The block has room for ten; an eleventh is refused, not written past the block.
    LogCapture capture;
    ScriptingInvocation crowded;
    for (int i = 0; i < 11; ++i)
        crowded.Arguments().AddInt(i);
    EXPECT_EQ(crowded.Arguments().GetCount(), 10);
    EXPECT_EQ(capture.Count("more than 10 arguments"), 1u);
}

TEST_F(ScriptingInvocationTest, LookupsByNameAndTheEmptyMethod)
{
    // By names: that class only, any parameter count.
    ScriptingInvocation byName("OrvelEngine.dll", "OrvelEngine", "UnhandledExceptionHandler", "RegisterUECatcher");
    EXPECT_TRUE(byName.method);
    ScriptingInvocation inBase("Assembly-CSharp.dll", "Game", "Player", "get_transform");
    EXPECT_FALSE(inBase.method);
    ScriptingInvocation byClass(Game::Player::Class(), "get_transform");  // base classes searched
    EXPECT_TRUE(byClass.method);
    ScriptingInvocation missing("Assembly-CSharp.dll", "Game", "Nobody", "Run");
    EXPECT_FALSE(missing.method);
    EXPECT_FALSE(missing.Check());

    ScriptingInvocationNoArgs noArgs(FindMethodByName(Game::Player::Class(), "Throw", 0));
    noArgs.object = Target();
    noArgs.logException = false;
    EXPECT_FALSE(noArgs.Invoke());
    EXPECT_TRUE(noArgs.exception);
}
} // namespace
