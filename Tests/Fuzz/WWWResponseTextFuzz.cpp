// Fuzzes what a download's response and URL texts go through on the script side: the response header
// text parsed and its charset chosen, URL decoding of any text, the hexadecimal pair reader at every
// offset, and escaping followed by unescaping, which must give back the bytes. The first byte picks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Platform/Bcl/Text/Encoding.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/Runtime.h"
#include "ScriptAPI/WWW.h"
#include "ScriptAPI/WWWUrlCodec.h"

namespace
{
using managed::Ref;
using OrvelEngine::WWWUrlCodec;
using Bytes = managed::Array<uint8_t>;

// The log line of an unknown charset goes nowhere.
void WWWFuzzLog(int32_t, System::String*, System::Object*) {}

Ref<Bytes> WWWFuzzBytes(const uint8_t* data, size_t size)
{
    Ref<Bytes> bytes = Bytes::New(static_cast<int32_t>(size));
    if (size > 0)
        std::memcpy(bytes->Data(), data, size);
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    managed::RegisterInternalCallTyped("OrvelEngine.Debug::Internal_Log", &WWWFuzzLog);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1 << 16))
        return 0;
    Ref<Bytes> bytes = WWWFuzzBytes(data + 1, size - 1);
    switch (data[0] % 3)
    {
    case 0:
    {
        // Header text arrives as the engine's UTF-8 text.
        Ref<System::String> text = System::Text::Encoding::get_UTF8()->GetString(bytes);
        Ref<OrvelEngine::WWW::Headers> headers = OrvelEngine::WWW::ParseResponseHeaders(text);
        Ref<System::Text::Encoding> encoding = OrvelEngine::WWW::EncodingFromHeaders(headers);
        if (encoding == nullptr)
            std::abort();
        encoding->GetString(bytes);
        break;
    }
    case 1:
    {
        Ref<System::String> text = System::Text::Encoding::get_Latin1()->GetString(bytes);
        WWWUrlCodec::UrlDecode(text, System::Text::Encoding::get_UTF8());
        for (int32_t offset = 0; offset + 1 < bytes->get_Length(); ++offset)
            WWWUrlCodec::Hex2Byte(bytes, offset);
        break;
    }
    default:
    {
        // Escaping is undone exactly, in both escapings.
        Ref<Bytes> url = WWWUrlCodec::UrlEncode(bytes);
        Ref<Bytes> back = WWWUrlCodec::Decode(url, WWWUrlCodec::urlEscapeChar, WWWUrlCodec::urlSpace);
        Ref<Bytes> q = WWWUrlCodec::Encode(bytes, WWWUrlCodec::qpEscapeChar, WWWUrlCodec::qpSpace,
                                           WWWUrlCodec::qpForbidden(), WWWUrlCodec::ucHexChars());
        Ref<Bytes> qBack = WWWUrlCodec::Decode(q, WWWUrlCodec::qpEscapeChar, WWWUrlCodec::qpSpace);
        for (Bytes* decoded : {back.Get(), qBack.Get()})
            if (decoded->get_Length() != bytes->get_Length() ||
                std::memcmp(decoded->Data(), bytes->Data(), static_cast<size_t>(bytes->get_Length())) != 0)
                std::abort();
        break;
    }
    }
    return 0;
}
