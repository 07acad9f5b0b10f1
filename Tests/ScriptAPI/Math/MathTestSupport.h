#pragma once
// Shared by the script math tests: what a call raised, and float comparisons that say which value
// differed.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/String.h"

namespace mathtest
{
struct Raised
{
    const managed::ClassRecord* klass = nullptr;
    std::string message;
};

// The class and message of the managed exception the call raised; no class when it returned.
template <typename F>
Raised RaisedBy(F&& call)
{
    try
    {
        call();
    }
    catch (const managed::ManagedException& e)
    {
        managed::Ref<System::String> message = e.Object()->get_Message();
        return Raised{e.Object()->m_Class, message != nullptr ? message->ToUtf8() : std::string()};
    }
    return Raised{};
}

template <typename V>
void ExpectComponents(const V& actual, std::initializer_list<float> expected, float tolerance = 0.0f)
{
    const float* values = reinterpret_cast<const float*>(&actual);
    int index = 0;
    for (float e : expected)
    {
        if (tolerance == 0.0f)
            EXPECT_EQ(values[index], e) << "component " << index;
        else
            EXPECT_NEAR(values[index], e, tolerance) << "component " << index;
        ++index;
    }
}
} // namespace mathtest
