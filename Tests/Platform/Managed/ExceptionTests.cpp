#include <gtest/gtest.h>

#include <string>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Invoke.h"
#include "Platform/Managed/ScriptFrames.h"
#include "Tests/Platform/Managed/TestClasses.h"

using managed::Ref;
using namespace TestScripts;

TEST(ManagedExceptions, CarryClassMessageAndTheFrameStack)
{
    Ref<Behaviour> behaviour = managed::New<Behaviour>();
    managed::ScriptFrameScope outer(Behaviour::Class(), "Update");
    Ref<System::Object> exception;
    managed::InvokeMethod(Behaviour::Class()->FindMethod("Throw", 0, 0), behaviour, nullptr, &exception);
    ASSERT_NE(exception, nullptr);
    auto* raised = reinterpret_cast<System::Exception*>(exception.Get());
    EXPECT_EQ(raised->m_Class, System::InvalidOperationException::Class());
    EXPECT_EQ(raised->get_Message()->ToUtf8(), "the behaviour refused");
    std::string trace = raised->get_StackTrace()->ToUtf8();
    EXPECT_EQ(trace,
              "  at TestScripts.Behaviour.ThrowInner ()\n"
              "  at TestScripts.Behaviour.Throw ()\n"
              "  at TestScripts.Behaviour.Update ()\n");
    EXPECT_NE(raised->ToString()->ToUtf8().find("System.InvalidOperationException: the behaviour refused"),
              std::string::npos);
}

TEST(ManagedExceptions, StandardTextsAndRaiseByName)
{
    struct Case
    {
        void (*raise)();
        const managed::ClassRecord* klass;
        const char* message;
    } cases[] = {
        {[] { managed::RaiseNullReference(); }, System::NullReferenceException::Class(),
         "Object reference not set to an instance of an object"},
        {[] { managed::RaiseOverflow(); }, System::OverflowException::Class(),
         "Arithmetic operation resulted in an overflow."},
        {[] { managed::RaiseDivideByZero(); }, System::DivideByZeroException::Class(), "Attempted to divide by zero."},
        {[] { managed::RaiseIndexOutOfRange(); }, System::IndexOutOfRangeException::Class(),
         "Index was outside the bounds of the array."},
        {[] { managed::RaiseArgumentNull("value"); }, System::ArgumentNullException::Class(),
         "Value cannot be null.\nParameter name: value"},
        {[] { managed::RaiseByName(managed::GetCorlibImage(), "System", "ArgumentException", "bad %s"); },
         System::ArgumentException::Class(), "bad %s"},
    };
    for (const Case& c : cases)
    {
        try
        {
            c.raise();
            ADD_FAILURE() << "no raise";
        }
        catch (const managed::ManagedException& raised)
        {
            EXPECT_EQ(raised.Object()->m_Class, c.klass);
            EXPECT_EQ(raised.Object()->get_Message()->ToUtf8(), c.message);
        }
    }
}

TEST(ManagedExceptions, LongMessagesAreCutNotRejected)
{
    std::string longText(6000, 'x');
    try
    {
        managed::RaiseWithMessage(System::ArgumentException::Class(), "%s", longText.c_str());
    }
    catch (const managed::ManagedException& raised)
    {
        EXPECT_EQ(raised.Object()->get_Message()->get_Length(), 5119);
    }
}

TEST(ManagedExceptions, NullRefDereferenceRaisesAndCFailuresBecomeManaged)
{
    Ref<Node> nothing;
    EXPECT_THROW(nothing->m_Next = nullptr, managed::ManagedException);
    Ref<System::Object> exception;
    EXPECT_FALSE(managed::CatchManaged([] { throw std::bad_alloc(); }, &exception));
    EXPECT_EQ(exception->m_Class, System::OutOfMemoryException::Class());
    EXPECT_TRUE(managed::CatchManaged([] {}, &exception));
}
