#include "ScriptAPI/WWWPostForm.h"

#include <cstring>
#include <vector>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/WWW.h"
#include "ScriptAPI/WWWUrlCodec.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;
using System::Text::Encoding;

ORVEL_DEFINE_CLASS(WWWPostForm, Object, "OrvelEngine.dll", "OrvelEngine", "WWWPostForm")
{
    c.Sealed();
}

namespace
{
constexpr int32_t kPostFormBoundaryLength = 40;
constexpr uint8_t kPostFormPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// The body grows in a byte buffer the way a memory stream would.
class PostFormStream
{
public:
    PostFormStream() { m_Bytes.reserve(1024); }
    void Write(const managed::Array<uint8_t>* bytes)
    {
        if (bytes->get_Length() > 0)
            m_Bytes.insert(m_Bytes.end(), bytes->Data(), bytes->Data() + bytes->get_Length());
    }
    void WritePlain(const char* text)
    {
        m_Bytes.insert(m_Bytes.end(), text, text + std::strlen(text));
    }
    Ref<managed::Array<uint8_t>> ToArray() const
    {
        Ref<managed::Array<uint8_t>> array = managed::Array<uint8_t>::New(static_cast<int32_t>(m_Bytes.size()));
        if (!m_Bytes.empty())
            std::memcpy(array->Data(), m_Bytes.data(), m_Bytes.size());
        return array;
    }

private:
    std::vector<uint8_t> m_Bytes;
};

bool PostFormIsPng(const managed::Array<uint8_t>* contents)
{
    return contents->get_Length() > 8 && std::memcmp(contents->Data(), kPostFormPngSignature, 8) == 0;
}

bool PostFormHasLineBreak(const String* text)
{
    return text != nullptr && (text->IndexOf(u'\r') >= 0 || text->IndexOf(u'\n') >= 0);
}

// A name goes into its quoted parameter as it is only when it is printable ASCII that neither opens
// an encoded word nor holds the quote that would end the parameter; otherwise as an encoded word.
void PostFormWriteName(PostFormStream& stream, String* name)
{
    Encoding* utf8 = Encoding::get_UTF8();
    Ref<String> wordOpening = String::New("=?");
    if (WWWUrlCodec::SevenBitClean(name, utf8) && !name->Contains(wordOpening) && name->IndexOf(u'"') < 0)
    {
        Ref<managed::Array<uint8_t>> bytes = utf8->GetBytes(name);
        stream.Write(bytes);
        return;
    }
    stream.WritePlain("=?");
    Ref<String> charset = utf8->get_WebName();
    stream.WritePlain(charset->ToUtf8().c_str());
    stream.WritePlain("?Q?");
    Ref<String> encoded = WWWUrlCodec::QPEncode(name, utf8);
    Ref<managed::Array<uint8_t>> encodedBytes = WWW::get_plainEncoding()->GetBytes(encoded);
    stream.Write(encodedBytes);
    stream.WritePlain("?=");
}
} // namespace

void WWWPostForm::Ctor()
{
    fieldData = managed::New<System::Collections::Generic::List<Bytes>>();
    fieldNames = managed::New<System::Collections::Generic::List<String>>();
    fileNames = managed::New<System::Collections::Generic::List<String>>();
    contentTypes = managed::New<System::Collections::Generic::List<String>>();
    boundary = Bytes::New(kPostFormBoundaryLength);
    for (int32_t i = 0; i < kPostFormBoundaryLength; ++i)
    {
        // 62 values spread evenly over '0'-'9', 'A'-'Z' and 'a'-'z'.
        int32_t r = Random::RandomRangeInt(48, 110);
        if (r >= 58)
            r += 7;
        if (r > 90)
            r += 6;
        (*boundary)[i] = static_cast<uint8_t>(r);
    }
}

void WWWPostForm::AddTextField(String* fieldName, String* value)
{
    AddTextField(fieldName, value, Encoding::get_UTF8());
}

void WWWPostForm::AddTextField(String* fieldName, String* value, Encoding* e)
{
    // The value is encoded before anything is added, so a refused field leaves the lists in step.
    if (e == nullptr)
        managed::RaiseNullReference();
    Ref<Bytes> bytes = e->GetBytes(value);
    Ref<String> charset = e->get_WebName();
    Ref<String> contentType =
        String::Concat(String::New("text/plain; charset=\"").Borrow(), charset, String::New("\"").Borrow());
    fieldNames->Add(Ref<String>(fieldName));
    fileNames->Add(nullptr);
    fieldData->Add(bytes);
    contentTypes->Add(contentType);
}

void WWWPostForm::AddFileField(String* fieldName, Bytes* contents)
{
    AddFileField(fieldName, contents, nullptr, nullptr);
}

void WWWPostForm::AddFileField(String* fieldName, Bytes* contents, String* fileName, String* mimeType)
{
    hasFiles = true;
    managed::NullCheck(contents);
    if (PostFormHasLineBreak(mimeType))
        managed::RaiseArgument("The content type of a form field cannot hold a line break.");
    const bool png = PostFormIsPng(contents);
    Ref<String> name(fileName);
    if (name == nullptr)
        name = String::Concat(fieldName, String::New(png ? ".png" : ".dat").Borrow());
    Ref<String> type(mimeType);
    if (type == nullptr)
        type = String::New(png ? "image/png" : "application/octet-stream");
    fieldNames->Add(Ref<String>(fieldName));
    fileNames->Add(name);
    fieldData->Add(Ref<Bytes>(contents));
    contentTypes->Add(type);
}

Ref<System::Collections::Hashtable> WWWPostForm::get_requestHeaders()
{
    Ref<System::Collections::Hashtable> headers = managed::New<System::Collections::Hashtable>();
    Ref<String> value;
    if (hasFiles)
    {
        Ref<String> boundaryText = Encoding::get_UTF8()->GetString(boundary);
        value = String::Concat(String::New("multipart/form-data; boundary=\"").Borrow(), boundaryText,
                               String::New("\"").Borrow());
    }
    else
        value = String::New("application/x-www-form-urlencoded");
    headers->set_Item(String::New("Content-Type").Borrow(), value);
    return headers;
}

Ref<WWWPostForm::Bytes> WWWPostForm::get_body()
{
    PostFormStream stream;
    Encoding* utf8 = Encoding::get_UTF8();
    const int32_t count = fieldNames->get_Count();
    if (!hasFiles)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            if (i > 0)
                stream.WritePlain("&");
            Ref<String> name = fieldNames->get_Item(i);
            Ref<Bytes> nameBytes = utf8->GetBytes(name);
            Ref<Bytes> escapedName = WWWUrlCodec::UrlEncode(nameBytes);
            stream.Write(escapedName);
            stream.WritePlain("=");
            Ref<Bytes> value = fieldData->get_Item(i);
            Ref<Bytes> escapedValue = WWWUrlCodec::UrlEncode(value);
            stream.Write(escapedValue);
        }
        return stream.ToArray();
    }
    for (int32_t i = 0; i < count; ++i)
    {
        stream.WritePlain("\r\n--");
        stream.Write(boundary);
        stream.WritePlain("\r\n");
        stream.WritePlain("Content-Type: ");
        Ref<String> contentType = contentTypes->get_Item(i);
        Ref<Bytes> contentTypeBytes = utf8->GetBytes(contentType);
        stream.Write(contentTypeBytes);
        stream.WritePlain("\r\n");
        stream.WritePlain("Content-Disposition: form-data; name=\"");
        Ref<String> name = fieldNames->get_Item(i);
        PostFormWriteName(stream, name);
        stream.WritePlain("\"");
        Ref<String> fileName = fileNames->get_Item(i);
        if (fileName != nullptr)
        {
            stream.WritePlain("; filename=\"");
            PostFormWriteName(stream, fileName);
            stream.WritePlain("\"");
        }
        stream.WritePlain("\r\n\r\n");
        Ref<Bytes> data = fieldData->get_Item(i);
        stream.Write(data);
    }
    stream.WritePlain("\r\n--");
    stream.Write(boundary);
    stream.WritePlain("--\r\n");
    return stream.ToArray();
}
} // namespace OrvelEngine
