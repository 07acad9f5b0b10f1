#pragma once
// A script behaviour's serialized fields, laid out from its class record as the player reads them: every field
// the runtime serializes (public or marked, not static, not excluded, of a serializable kind), the base classes'
// first, each aligned after. A field takes the value given for its name, else its empty value (zero, false, an
// empty text, array or list, a null reference), so the data follows the game's classes as they change.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class ObjectBodyWriter;

namespace samplescript
{
// Writes one field's value (its alignment follows by itself).
using FieldValue = std::function<void(ObjectBodyWriter& body)>;
using FieldValues = std::map<std::string, FieldValue>;

// Writes the fields of the class (by its full name) after the behaviour's header;
// false with a message when a value is given for a field it does not serialize. A class the program lacks
// gets no fields, with a warning.
bool WriteScriptFields(ObjectBodyWriter& body, const char* fullName, const FieldValues& values);

// Common values: an array of count copies of one value, and a float, an int and a bool.
FieldValue IntArray(int32_t count, int32_t value);
FieldValue BoolArray(int32_t count, bool value);
FieldValue TextArray(const std::vector<std::string>& texts);
FieldValue Float(float value);
FieldValue Int(int32_t value);
FieldValue Flag(bool value);
FieldValue Text(const std::string& text);
// A reference to an object by local ID, of this file (0) or of an external file by its index.
FieldValue Reference(int32_t localID, int32_t file = 0);
// A Vector3, a Vector2, and an opaque colour from 8-bit channels.
FieldValue Vector(float x, float y, float z);
FieldValue Pair(float x, float y);
FieldValue Colour(const uint8_t (&c)[3]);
// One record of the serializable class or structure (by its full name) with its given values; the others empty.
FieldValue Record(const char* fullName, const FieldValues& values);
// An array of records of the serializable class (by its full name), each with its given values.
FieldValue RecordArray(const char* fullName, const std::vector<FieldValues>& records);
// An array of references to objects of this file, by local ID (0 for none).
FieldValue ReferenceArray(const std::vector<int32_t>& localIDs);
} // namespace samplescript
