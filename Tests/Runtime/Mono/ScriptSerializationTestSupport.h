#pragma once
// Running the script-field transfers over byte vectors in the tests.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Serialize/TypeTree.h"

struct MonoScriptCache;

namespace scriptser
{
// A command-cache record of the class for the length of a test.
class CacheRecord
{
public:
    explicit CacheRecord(ScriptingClassPtr klass);
    ~CacheRecord();
    CacheRecord(const CacheRecord&) = delete;
    CacheRecord& operator=(const CacheRecord&) = delete;
    MonoScriptCache* Get() const { return m_Cache; }

private:
    MonoScriptCache* m_Cache;
};

std::vector<uint8_t> WriteScript(ScriptingObjectPtr instance, MonoScriptCache* cache = nullptr, uint32_t flags = 0);
// Reads the bytes into the instance; answers whether the reader ran out of data.
bool ReadScript(ScriptingObjectPtr instance, const std::vector<uint8_t>& bytes, MonoScriptCache* cache = nullptr,
                uint32_t flags = 0);
// The script's fields as children of a "Base" root node.
void BuildScriptTypeTree(TypeTree& tree, ScriptingObjectPtr instance, ScriptingClassPtr klass);
// Walks the tree over the bytes from position 0; the position where it ends.
size_t WalkTypeTree(const TypeTree& tree, const std::vector<uint8_t>& bytes);
// Names of the root's children.
std::vector<std::string> FieldNames(const TypeTree& tree);
} // namespace scriptser
