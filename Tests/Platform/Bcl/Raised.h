#pragma once
// What a piece of class-library code raises, as "ExceptionClass: message" ("" when nothing).
#include <string>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/String.h"

template <typename F>
std::string RaisedText(F&& body)
{
    try
    {
        body();
    }
    catch (const managed::ManagedException& e)
    {
        return e.Object()->m_Class->name + ": " + e.Object()->get_Message()->ToUtf8();
    }
    return "";
}
