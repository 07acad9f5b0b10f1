#pragma once
// Addresses the lobby opens: only http(s) ones, and a text handed back by a web page appended as one percent-encoded
// query value, so the page cannot change the address it leads to.
#include "Platform/Managed/String.h"

namespace webaddress
{
// Whether the text is an http:// or https:// address with a host.
bool IsWebAddress(const System::String* address);
// The text percent-encoded as a query value (every byte but the unreserved ones, in UTF-8).
managed::Ref<System::String> QueryValue(const System::String* text);
// The fixed address followed by the encoded value; empty when the fixed address is no web address.
managed::Ref<System::String> WithQueryValue(const System::String* fixedAddress, const System::String* value);
} // namespace webaddress
