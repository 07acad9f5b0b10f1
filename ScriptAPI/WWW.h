#pragma once
// OrvelEngine.WWW: one HTTP request per object, started by the constructor and polled through
// isDone (a coroutine may yield the object and resumes once it is done). The body, error and header
// properties read the native request; Dispose cancels and releases it, the finalizer releases it.
// The first instance field is the native request: the coroutine scheduler reads it.
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/Hashtable.h"
#include "Platform/Bcl/Text/Encoding.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
class AssetBundle;
class Texture2D;
class WWWPostForm;

class WWW : public System::Object
{
    ORVEL_CLASS(WWW)
public:
    using Headers = System::Collections::Generic::Dictionary<System::String, System::String>;
    using Bytes = managed::Array<uint8_t>;
    using Strings = managed::Array<System::String>;

    ORVEL_DECLARE_FIELD_WITH(nativeRequest, (.Private()), void*);

    // A GET without extra headers.
    ORVEL_DECLARE_CONSTRUCTOR(void(System::String* url));
    // The form's body and headers; a null form raises NullReferenceException before any request.
    ORVEL_DECLARE_CONSTRUCTOR(void(System::String* url, WWWPostForm* form));
    // Post data (a POST when it has bytes) and extra headers.
    ORVEL_DECLARE_CONSTRUCTOR(void(System::String* url, Bytes* postData, Headers* headers));
    // A cached download of a container: its content is kept in the download cache under the URL and the
    // version, and read from there by later requests; a non-zero CRC is checked on a download kept in
    // memory. Its bytes are not handed out: the content is reached through assetBundle.
    ORVEL_DECLARE_CONSTRUCTOR(void(System::String* url, int32_t version, uint32_t crc));
    ORVEL_DECLARE_STATIC_METHOD(LoadFromCacheOrDownload,
                                managed::Ref<WWW>(System::String* url, int32_t version, uint32_t crc));

    ORVEL_DECLARE_METHOD(Dispose, void());
    void Finalize();

    ORVEL_DECLARE_METHOD(get_isDone, bool());
    // Null when there is no error.
    ORVEL_DECLARE_METHOD(get_error, managed::Ref<System::String>());
    // Empty until the download is done.
    ORVEL_DECLARE_METHOD(get_bytes, managed::Ref<Bytes>());
    ORVEL_DECLARE_METHOD(get_responseHeadersString, managed::Ref<System::String>());
    // Names upper-cased; a new dictionary on every read. OrvelException before the download is done.
    ORVEL_DECLARE_METHOD(get_responseHeaders, managed::Ref<Headers>());
    // The body decoded by the response's charset (UTF-8 when none or unknown). OrvelException before
    // the download is done.
    ORVEL_DECLARE_METHOD(get_bodyText, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(GetTexture, managed::Ref<Texture2D>(bool markNonReadable));
    ORVEL_DECLARE_METHOD(get_imageTexture, managed::Ref<Texture2D>());
    // The bundle made from the finished download's container, made once per request; null (logged) before
    // the download is done or when it holds no bundle.
    ORVEL_DECLARE_METHOD(get_assetBundle, managed::Ref<AssetBundle>());
    ORVEL_DECLARE_FIELD_WITH(m_AssetBundle, (.Private()), managed::Ref<AssetBundle>);

    ORVEL_DECLARE_STATIC_METHOD(EscapeUrlText, managed::Ref<System::String>(System::String* s));
    static managed::Ref<System::String> EscapeUrlText(System::String* s, System::Text::Encoding* e);
    ORVEL_EXPOSE_AS(EscapeUrlText, managed::Ref<System::String> (*)(System::String*, System::Text::Encoding*));
    ORVEL_DECLARE_STATIC_METHOD(UnescapeUrlText, managed::Ref<System::String>(System::String* s));
    static managed::Ref<System::String> UnescapeUrlText(System::String* s, System::Text::Encoding* e);
    ORVEL_EXPOSE_AS(UnescapeUrlText, managed::Ref<System::String> (*)(System::String*, System::Text::Encoding*));

    // ASCII: fixed protocol bytes and escaped bytes turned back into text.
    static System::Text::Encoding* get_plainEncoding();

    // [name0, value0, name1, value1, ...] in the dictionary's order; null for null.
    static managed::Ref<Strings> HeadersToArray(System::Collections::Hashtable* headers);
    static managed::Ref<Strings> HeadersToArray(Headers* headers);
    // ArgumentException for a null text. A repeated name (after upper-casing) keeps the later value.
    static managed::Ref<Headers> ParseResponseHeaders(System::String* text);
    // From the content-type header's charset parameter.
    managed::Ref<System::Text::Encoding> GetResponseEncoding();
    // The same choice over parsed headers: UTF-8 without a charset; an unknown one is logged.
    static managed::Ref<System::Text::Encoding> EncodingFromHeaders(Headers* headers);

private:
    void InitWWW(System::String* url, Bytes* postData, Strings* iHeaders);
    void InitCachedWWW(System::String* url, int32_t version, uint32_t crc);
    managed::Ref<AssetBundle> INTERNAL_get_assetBundle();
    void DestroyWWW(bool cancel);
};
} // namespace OrvelEngine
