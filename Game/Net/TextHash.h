#pragma once
// TextHash: the digest the account and bank requests send in place of a password or check text:
// the lower-case hexadecimal MD5 digest of the text's UTF-8 bytes.
#include "Platform/Bcl/Security/Cryptography.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class TextHash : public System::Object
{
    ORVEL_CLASS(TextHash)
public:
    // Made on first use, shared by every call (main thread only).
    ORVEL_DECLARE_STATIC_FIELD_WITH(algorithm, (.Private()), managed::Ref<System::Security::Cryptography::MD5>);

    // 32 characters 0-9a-f; ArgumentNullException for a null text.
    static managed::Ref<System::String> ToHexDigest(System::String* text);
    ORVEL_EXPOSE(ToHexDigest);
};
