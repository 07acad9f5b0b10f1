#include "Tests/Runtime/Mono/ScriptSerializationTestSupport.h"

#include <cstring>

#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/Serialization/ScriptFieldTransfer.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"

namespace scriptser
{
CacheRecord::CacheRecord(ScriptingClassPtr klass) : m_Cache(CreateMonoScriptCache(klass))
{
}

CacheRecord::~CacheRecord()
{
    ReleaseMonoScriptCache(m_Cache);
}

std::vector<uint8_t> WriteScript(ScriptingObjectPtr instance, MonoScriptCache* cache, uint32_t flags)
{
    std::vector<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer transfer(flags);
    transfer.GetCacheWriter().InitWrite(sink);
    TransferScriptInstance(transfer, instance, ScriptingObjectGetClass(instance), cache);
    transfer.GetCacheWriter().CompleteWriting();
    return bytes;
}

bool ReadScript(ScriptingObjectPtr instance, const std::vector<uint8_t>& bytes, MonoScriptCache* cache, uint32_t flags)
{
    MemoryCacheReader source(bytes);
    BinaryReadTransfer transfer(flags);
    transfer.GetCacheReader().InitRead(source, 0, bytes.size());
    TransferScriptInstance(transfer, instance, ScriptingObjectGetClass(instance), cache);
    const bool outOfData = transfer.GetCacheReader().IsOutOfData();
    transfer.GetCacheReader().End();
    return outOfData;
}

void BuildScriptTypeTree(TypeTree& tree, ScriptingObjectPtr instance, ScriptingClassPtr klass)
{
    TypeTreeTransfer transfer(tree, 0);
    transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
    TransferScriptInstance(transfer, instance, klass, nullptr);
    transfer.EndTransfer();
}

namespace
{
void Walk(const TypeTree& node, const std::vector<uint8_t>& bytes, size_t& position)
{
    if (node.m_IsArray != 0)
    {
        int32_t count = 0;
        if (position + 4 <= bytes.size())
            memcpy(&count, bytes.data() + position, 4);
        position += 4;
        for (int32_t i = 0; i < count && position <= bytes.size(); ++i)
            Walk(node.GetChild(1), bytes, position);
    }
    else if (node.GetChildCount() == 0)
        position += static_cast<size_t>(node.m_ByteSize > 0 ? node.m_ByteSize : 0);
    else
        for (size_t i = 0; i < node.GetChildCount(); ++i)
            Walk(node.GetChild(i), bytes, position);
    if ((node.m_MetaFlag & kAlignBytesFlag) != 0)
        position = (position + 3) & ~static_cast<size_t>(3);
}
} // namespace

size_t WalkTypeTree(const TypeTree& tree, const std::vector<uint8_t>& bytes)
{
    size_t position = 0;
    Walk(tree, bytes, position);
    return position;
}

std::vector<std::string> FieldNames(const TypeTree& tree)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < tree.GetChildCount(); ++i)
        names.push_back(tree.GetChild(i).m_Name);
    return names;
}
} // namespace scriptser
