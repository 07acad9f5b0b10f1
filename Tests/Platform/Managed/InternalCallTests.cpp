#include <gtest/gtest.h>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/String.h"

namespace
{
int32_t First(int32_t value) { return value + 1; }
int32_t Second(int32_t value) { return value + 2; }

int32_t CallBound(int32_t value)
{
    return ORVEL_ICALL(int32_t (*)(int32_t), "Tests.Calls::Bound(System.Int32)")(value);
}
int32_t CallMissing()
{
    return ORVEL_ICALL(int32_t (*)(), "Tests.Calls::NotThere()")();
}
} // namespace

TEST(InternalCalls, RequestWithSignatureFindsBareNameAndCaseMatters)
{
    managed::RegisterInternalCallTyped("Tests.Calls::Lookup", &First);
    EXPECT_EQ(managed::ResolveInternalCall("Tests.Calls::Lookup"), reinterpret_cast<const void*>(&First));
    EXPECT_EQ(managed::ResolveInternalCall("Tests.Calls::Lookup(System.Int32,OrvelEngine.Vector3&)"),
              reinterpret_cast<const void*>(&First));
    EXPECT_EQ(managed::ResolveInternalCall("Tests.Calls::lookup(System.Int32)"), nullptr);
    EXPECT_EQ(managed::ResolveInternalCall("Tests.calls::Lookup"), nullptr);
    EXPECT_EQ(managed::ResolveInternalCall("Tests.Calls::Look"), nullptr);
    EXPECT_EQ(managed::ResolveInternalCall(nullptr), nullptr);
}

TEST(InternalCalls, SecondRegistrationWins)
{
    managed::RegisterInternalCallTyped("Tests.Calls::Twice", &First);
    managed::RegisterInternalCallTyped("Tests.Calls::Twice", &Second);
    EXPECT_EQ(managed::ResolveInternalCall("Tests.Calls::Twice()"), reinterpret_cast<const void*>(&Second));
}

TEST(InternalCalls, CallSiteBindsOnceAndMissingCallRaisesMissingMethod)
{
    managed::RegisterInternalCallTyped("Tests.Calls::Bound", &First);
    EXPECT_EQ(CallBound(1), 2);
    // The call site keeps the pointer it bound first.
    managed::RegisterInternalCallTyped("Tests.Calls::Bound", &Second);
    EXPECT_EQ(CallBound(1), 2);

    try
    {
        CallMissing();
        FAIL() << "a missing internal call must raise";
    }
    catch (const managed::ManagedException& raised)
    {
        EXPECT_EQ(raised.Object()->m_Class, System::MissingMethodException::Class());
        EXPECT_EQ(raised.Object()->get_Message()->ToUtf8(), "Method not found: 'Tests.Calls::NotThere()'.");
    }
}
