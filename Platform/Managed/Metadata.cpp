// The scripts' metadata file: written from the records registered at start-up, checked at
// start. Layout (little-endian): "OVMD", format version (u32), version hash (u64), three
// counts (u32: types, methods, literals), then each text as a u32 byte length and its bytes.
#include "Platform/Managed/Metadata.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/Startup.h"
#include "Platform/Managed/String.h"

namespace managed
{
namespace
{
constexpr char kMagic[4] = {'O', 'V', 'M', 'D'};
constexpr uint32_t kFormatVersion = 1;
constexpr uint64_t kMaxMetadataBytes = uint64_t(256) << 20;

// The texts are views: of the file's bytes when a file is checked, of one buffer of the program's own texts when
// they are collected. A string apiece cost an allocation apiece, tens of thousands at every start.
struct MetadataContent
{
    MetadataContent() = default;
    MetadataContent(const MetadataContent&) = delete;
    MetadataContent& operator=(const MetadataContent&) = delete;

    std::vector<std::string_view> types;    // "image|Namespace.Name : Parent {field:Type;...}"
    std::vector<std::string_view> methods;  // "Namespace.Name::Method(Type,Type)Return"
    std::vector<std::string_view> literals;

    std::string collected;                  // the collected types' and methods' texts back to back
    std::vector<std::string> collectedLiterals;
};

// Where each text lies in the collected buffer, while the buffer still grows.
struct CollectedSpans
{
    std::string* buffer;
    std::unordered_map<const TypeDescriptor*, std::string>* typeNames;
    std::vector<std::pair<size_t, size_t>> types;
    std::vector<std::pair<size_t, size_t>> methods;
};

// A type's name once per type: the same few hundred types stand in thousands of signatures.
const std::string& TypeNameOf(std::unordered_map<const TypeDescriptor*, std::string>& names, const TypeDescriptor* type)
{
    auto found = names.find(type);
    if (found == names.end())
        found = names.emplace(type, GetTypeName(type)).first;
    return found->second;
}

void CollectContent(MetadataContent& content)
{
    RegisterRuntimeClasses();
    std::unordered_map<const TypeDescriptor*, std::string> typeNames;
    CollectedSpans spans{&content.collected, &typeNames, {}, {}};
    ForEachClass(
        [](const ClassRecord* klass, void* user) {
            if (!klass->registeredAtStartup)
                return;
            auto* c = static_cast<CollectedSpans*>(user);
            std::string& text = *c->buffer;
            size_t start = text.size();
            text.append(klass->image->name).append("|").append(klass->fullName);
            if (klass->parent)
                text.append(" : ").append(klass->parent->fullName);
            text.append(" {");
            for (const FieldRecord* field : klass->fields)
                text.append(field->name).append(":").append(TypeNameOf(*c->typeNames, field->type)).append(";");
            text.append("}");
            c->types.emplace_back(start, text.size() - start);
            for (const MethodRecord* method : klass->methods)
            {
                start = text.size();
                text.append(klass->fullName).append("::").append(method->name).append("(");
                for (size_t i = 0; i < method->parameters.size(); ++i)
                    text.append(i ? "," : "").append(TypeNameOf(*c->typeNames, method->parameters[i]));
                text.append(")").append(TypeNameOf(*c->typeNames, method->returnType));
                c->methods.emplace_back(start, text.size() - start);
            }
        },
        &spans);
    // The buffer is complete: views into it stay valid from here on.
    for (const auto& [start, length] : spans.types)
        content.types.emplace_back(content.collected.data() + start, length);
    for (const auto& [start, length] : spans.methods)
        content.methods.emplace_back(content.collected.data() + start, length);
    std::sort(content.types.begin(), content.types.end());
    std::sort(content.methods.begin(), content.methods.end());
    content.collectedLiterals = RegisteredLiterals();
    content.literals.assign(content.collectedLiterals.begin(), content.collectedLiterals.end());
}

uint64_t HashContent(const MetadataContent& content)
{
    uint64_t hash = 14695981039346656037ull;
    auto add = [&](std::string_view text) {
        for (unsigned char c : text)
        {
            hash ^= c;
            hash *= 1099511628211ull;
        }
        hash ^= 0xff;  // separator
        hash *= 1099511628211ull;
    };
    for (const auto* list : {&content.types, &content.methods, &content.literals})
    {
        for (std::string_view text : *list)
            add(text);
        hash ^= 0x1f;
        hash *= 1099511628211ull;
    }
    return hash;
}

void PutU32(std::vector<unsigned char>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
void PutU64(std::vector<unsigned char>& out, uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

class Reader
{
public:
    Reader(const std::vector<unsigned char>& data) : m_Data(data) {}
    bool U32(uint32_t& value)
    {
        if (m_Data.size() - m_Position < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= uint32_t(m_Data[m_Position + size_t(i)]) << (8 * i);
        m_Position += 4;
        return true;
    }
    bool U64(uint64_t& value)
    {
        if (m_Data.size() - m_Position < 8)
            return false;
        value = 0;
        for (int i = 0; i < 8; ++i)
            value |= uint64_t(m_Data[m_Position + size_t(i)]) << (8 * i);
        m_Position += 8;
        return true;
    }
    // A view of the bytes read, valid while they are.
    bool Text(std::string_view& text)
    {
        uint32_t length;
        if (!U32(length) || uint64_t(length) > uint64_t(m_Data.size() - m_Position))
            return false;
        text = std::string_view(reinterpret_cast<const char*>(m_Data.data() + m_Position), length);
        m_Position += length;
        return true;
    }
    bool Bytes(void* out, size_t count)
    {
        if (m_Data.size() - m_Position < count)
            return false;
        std::memcpy(out, m_Data.data() + m_Position, count);
        m_Position += count;
        return true;
    }
    size_t Remaining() const { return m_Data.size() - m_Position; }

private:
    const std::vector<unsigned char>& m_Data;
    size_t m_Position = 0;
};
} // namespace

uint64_t ComputeMetadataHash()
{
    MetadataContent content;
    CollectContent(content);
    return HashContent(content);
}

bool WriteMetadataFile(const std::string& path)
{
    MetadataContent content;
    CollectContent(content);
    std::vector<unsigned char> out(kMagic, kMagic + 4);
    PutU32(out, kFormatVersion);
    PutU64(out, HashContent(content));
    PutU32(out, static_cast<uint32_t>(content.types.size()));
    PutU32(out, static_cast<uint32_t>(content.methods.size()));
    PutU32(out, static_cast<uint32_t>(content.literals.size()));
    for (const auto* list : {&content.types, &content.methods, &content.literals})
    {
        for (std::string_view text : *list)
        {
            PutU32(out, static_cast<uint32_t>(text.size()));
            out.insert(out.end(), text.begin(), text.end());
        }
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        LogRuntimeMessage(kLogError, "Cannot write the metadata file '%s'", path.c_str());
        return false;
    }
    bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    written = std::fclose(file) == 0 && written;
    if (!written)
        LogRuntimeMessage(kLogError, "Cannot write the metadata file '%s'", path.c_str());
    return written;
}

MetadataCheck CheckMetadataFile(const std::string& path)
{
    std::string reason;
    return CheckMetadataFile(path, reason);
}

MetadataCheck CheckMetadataFile(const std::string& path, std::string& reason)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        reason = std::strerror(errno);
        return MetadataCheck::kMissing;
    }
    std::vector<unsigned char> data;
    unsigned char chunk[65536];
    size_t got;
    bool tooLarge = false;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
    {
        if (data.size() + got > kMaxMetadataBytes)
        {
            tooLarge = true;
            break;
        }
        data.insert(data.end(), chunk, chunk + got);
    }
    std::fclose(file);
    if (tooLarge)
    {
        reason = "larger than " + std::to_string(kMaxMetadataBytes >> 20) + " MiB";
        return MetadataCheck::kCorrupt;
    }
    Reader reader(data);
    char magic[4];
    uint32_t version;
    uint64_t storedHash;
    uint32_t counts[3];
    if (!reader.Bytes(magic, 4) || std::memcmp(magic, kMagic, 4) != 0)
    {
        reason = "no metadata signature at offset 0";
        return MetadataCheck::kCorrupt;
    }
    if (!reader.U32(version) || version != kFormatVersion)
    {
        reason = data.size() < 8 ? "truncated after its signature"
                                 : "format version " + std::to_string(version) + ", this program reads " +
                                       std::to_string(kFormatVersion);
        return MetadataCheck::kCorrupt;
    }
    if (!reader.U64(storedHash) || !reader.U32(counts[0]) || !reader.U32(counts[1]) || !reader.U32(counts[2]))
    {
        reason = "truncated: its header needs 28 bytes, the file has " + std::to_string(data.size());
        return MetadataCheck::kCorrupt;
    }
    // Each text takes at least its four length bytes.
    uint64_t minimum = (uint64_t(counts[0]) + counts[1] + counts[2]) * 4;
    if (minimum > reader.Remaining())
    {
        reason = "its counts of " + std::to_string(counts[0]) + " types, " + std::to_string(counts[1]) + " methods and " +
                 std::to_string(counts[2]) + " texts need at least " + std::to_string(minimum) + " bytes after the header, the file has " +
                 std::to_string(reader.Remaining());
        return MetadataCheck::kCorrupt;
    }
    MetadataContent content;
    std::vector<std::string_view>* lists[3] = {&content.types, &content.methods, &content.literals};
    static const char* const kListNames[3] = {"type", "method", "text"};
    for (int list = 0; list < 3; ++list)
    {
        lists[list]->resize(counts[list]);
        for (size_t index = 0; index < lists[list]->size(); ++index)
        {
            if (!reader.Text((*lists[list])[index]))
            {
                reason = std::string(kListNames[list]) + " name " + std::to_string(index) + " runs past the end of the file";
                return MetadataCheck::kCorrupt;
            }
        }
    }
    if (reader.Remaining() != 0)
    {
        reason = std::to_string(reader.Remaining()) + " bytes follow the last name";
        return MetadataCheck::kCorrupt;
    }
    if (HashContent(content) != storedHash)
    {
        reason = "its names do not give the hash stored in it";
        return MetadataCheck::kCorrupt;
    }
    if (storedHash != ComputeMetadataHash())
    {
        reason = "it was written for another build of the program";
        return MetadataCheck::kMismatch;
    }
    return MetadataCheck::kOk;
}
} // namespace managed
