#pragma once
// The JSON mapper: managed values to JSON text and back, driven by the class records. A record
// (a class or a struct) is an object of its public instance fields by name (base fields first);
// an array is a JSON array; a truth value is true or false; numbers keep their type (64-bit
// integers exact; a single-precision value is written through double precision); enums travel
// as their underlying number; a char as a one-character string. Reading accepts members in any
// order, applies duplicates in order (the last wins) and skips members the record does not
// have. Every failure raises a managed exception: InvalidCastException when the JSON kind does
// not fit the type, OverflowException for a number outside the type's range,
// NotSupportedException for values without a JSON form (NaN, infinities, delegates, pointers)
// and for nesting deeper than kMaxDepth. Include only from source files: it brings RapidJSON.
#include <string>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Object.h"

namespace bcl::json
{
using TextWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Nesting limit of values (arrays and records inside each other).
inline constexpr int kMaxDepth = 64;

// Parses JSON text from outside into the document. Integers within 64 bits stay exact; other numbers
// are converted without RapidJSON's floating-point code. False (and a null document) for malformed
// text, nesting deeper than twice kMaxDepth or a number beyond double's range. A zero byte ends the text.
bool ParseText(rapidjson::Document& document, const char* text, size_t length);
// A value's compact JSON text, as RapidJSON's writer makes it.
std::string CompactText(const rapidjson::Value& value);

// True when the text's arrays and objects nest no deeper than maxDepth (strings are skipped);
// a cheap guard before parsing text from outside.
bool NestingWithin(const char* text, size_t length, int maxDepth);

// Writes any object (null, a string, a box, an array, a record) in the mapper's form.
void WriteObject(TextWriter& writer, System::Object* value);
// Reads a value of the class: an object (null for JSON null and a reference type), or a box of
// the value for value types.
managed::Ref<System::Object> ReadObject(const rapidjson::Value& json, const managed::ClassRecord* klass);

// The text form of a JSON value: a string's text; an integer's exact decimal digits; a
// floating number in the general form with up to 15 significant digits (no fraction when
// integral); true and false as "True" and "False"; null as the empty text; arrays and objects
// as their JSON text.
std::string TextForm(const rapidjson::Value& json);
} // namespace bcl::json
