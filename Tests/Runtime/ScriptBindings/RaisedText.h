#pragma once
// What a script call raised, as "Class.Name: message"; "(nothing raised)" when it returned.
#include <string>

#include "Platform/Managed/Exception.h"

namespace bindingtest
{
template <typename F>
std::string RaisedText(F&& call)
{
    try
    {
        call();
    }
    catch (const managed::ManagedException& e)
    {
        return e.Object()->GetClass()->fullName + ": " + e.Object()->m_Message->ToUtf8();
    }
    return "(nothing raised)";
}
} // namespace bindingtest
