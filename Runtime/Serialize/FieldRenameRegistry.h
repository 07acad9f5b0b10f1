#pragma once
// Process-wide registry of renamed serialized fields: (class name, current field name) -> older names.
// The texts are kept by address, so callers pass strings that live for the whole run (literals).
// Filled on the main thread at start-up; not locked.
#include <cstring>
#include <set>

struct FieldNameLess
{
    bool operator()(const char* a, const char* b) const { return strcmp(a, b) < 0; }
};
typedef std::set<const char*, FieldNameLess> OldFieldNames;

void RegisterFieldRename(const char* className, const char* oldFieldName, const char* newFieldName);
// The older names a current field may carry in stored data, or null when it has none.
const OldFieldNames* GetFieldRenames(const char* className, const char* fieldName);
// Registers the renames of the engine's built-in classes.
void RegisterBuiltinFieldRenames();
// Empties the registry (shutdown).
void ClearFieldRenames();
