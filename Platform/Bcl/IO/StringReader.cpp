#include "Platform/Bcl/IO/StringReader.h"

#include "Platform/Managed/Exception.h"

namespace System::IO
{
ORVEL_DEFINE_CLASS(StringReader, Object, "mscorlib.dll", "System.IO", "StringReader") {}

void StringReader::Ctor(System::String* s)
{
    if (s == nullptr)
        managed::RaiseArgumentNull("s");
    _s = managed::Ref<System::String>(s);
    _pos = 0;
}

managed::Ref<System::String> StringReader::ReadLine()
{
    if (_s == nullptr)
        managed::RaiseInvalidOperation("Cannot read from a closed TextReader.");
    const std::u16string_view text = _s->View();
    const int32_t length = static_cast<int32_t>(text.size());
    if (_pos >= length)
        return nullptr;
    int32_t end = _pos;
    while (end < length && text[end] != u'\n' && text[end] != u'\r')
        ++end;
    managed::Ref<System::String> line = _s->Substring(_pos, end - _pos);
    _pos = end;
    if (end < length)
        _pos = text[end] == u'\r' && end + 1 < length && text[end + 1] == u'\n' ? end + 2 : end + 1;
    return line;
}

managed::Ref<System::String> StringReader::ReadToEnd()
{
    if (_s == nullptr)
        managed::RaiseInvalidOperation("Cannot read from a closed TextReader.");
    const int32_t length = _s->get_Length();
    managed::Ref<System::String> rest = _s->Substring(_pos < length ? _pos : length);
    _pos = length;
    return rest;
}
} // namespace System::IO
