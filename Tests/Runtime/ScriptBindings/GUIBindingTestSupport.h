#pragma once
// The GUI binding tests call the registered bodies through the registry, as script stubs would: a script
// object whose first field is the record pointer, a content object with the text and image fields the GUI
// reads, and the registered function of a name.
#include <stdexcept>
#include <string>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/Ref.h"
#include "Platform/Managed/String.h"

class GUIRecordOwnerProbe : public System::Object
{
    ORVEL_CLASS(GUIRecordOwnerProbe)
public:
    ORVEL_DECLARE_FIELD(m_Ptr, void*);
};

class GUIContentProbe : public System::Object
{
    ORVEL_CLASS(GUIContentProbe)
public:
    ORVEL_DECLARE_FIELD(m_Text, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(m_Image, managed::Ref<System::Object>);
};

namespace guibindingtest
{
// The body registered under the name; a missing one fails the test instead of being called.
template <typename F>
F Body(const char* name)
{
    const void* function = managed::ResolveInternalCall(name);
    if (function == nullptr)
        throw std::runtime_error(std::string("no internal call ") + name);
    return reinterpret_cast<F>(const_cast<void*>(function));
}

managed::Ref<GUIContentProbe> Content(const char* text);
} // namespace guibindingtest
