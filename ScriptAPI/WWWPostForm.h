#pragma once
// OrvelEngine.WWWPostForm: named text and file fields turned on demand into a request body and its
// content-type header: URL-encoded pairs, or a multipart body as soon as one file field was added.
// Field i is entry i of each of the four lists, in the order the fields were added.
#include <cstdint>

#include "Platform/Bcl/Collections/Hashtable.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Bcl/Text/Encoding.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
class WWWPostForm : public System::Object
{
    ORVEL_CLASS(WWWPostForm)
public:
    using Bytes = managed::Array<uint8_t>;

    ORVEL_DECLARE_FIELD_WITH(fieldData, (.Private()), managed::Ref<System::Collections::Generic::List<Bytes>>);
    ORVEL_DECLARE_FIELD_WITH(fieldNames, (.Private()), managed::Ref<System::Collections::Generic::List<System::String>>);
    ORVEL_DECLARE_FIELD_WITH(fileNames, (.Private()), managed::Ref<System::Collections::Generic::List<System::String>>);
    ORVEL_DECLARE_FIELD_WITH(contentTypes, (.Private()), managed::Ref<System::Collections::Generic::List<System::String>>);
    ORVEL_DECLARE_FIELD_WITH(boundary, (.Private()), managed::Ref<Bytes>);
    ORVEL_DECLARE_FIELD_WITH(hasFiles, (.Private()), bool);

    void Ctor();

    ORVEL_DECLARE_METHOD(AddTextField, void(System::String* fieldName, System::String* value));
    // ArgumentNullException for a null value, NullReferenceException for a null encoding; either
    // leaves the form as it was.
    void AddTextField(System::String* fieldName, System::String* value, System::Text::Encoding* e);
    ORVEL_EXPOSE_AS(AddTextField, void (WWWPostForm::*)(System::String*, System::String*, System::Text::Encoding*));
    ORVEL_DECLARE_METHOD(AddFileField, void(System::String* fieldName, Bytes* contents));
    // Null file name and content type are chosen by whether the contents are a PNG picture. Null
    // contents raise NullReferenceException (the form is multipart from then on); a content type
    // holding a line break raises ArgumentException. Either leaves the fields as they were.
    void AddFileField(System::String* fieldName, Bytes* contents, System::String* fileName, System::String* mimeType);
    ORVEL_EXPOSE_AS(AddFileField, void (WWWPostForm::*)(System::String*, Bytes*, System::String*, System::String*));

    ORVEL_DECLARE_METHOD(get_requestHeaders, managed::Ref<System::Collections::Hashtable>());
    // Built anew on every call.
    ORVEL_DECLARE_METHOD(get_body, managed::Ref<Bytes>());
    bool get_hasFiles() const { return hasFiles; }
    ORVEL_EXPOSE(get_hasFiles);
};
} // namespace OrvelEngine
