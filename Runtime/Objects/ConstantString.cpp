#include "Runtime/Objects/ConstantString.h"

#include <atomic>
#include <cstring>
#include <new>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
// A heap copy: the header (label, then the reference count), the characters and a NUL. The count
// is 32 bits wide, so no number of copies can run into the label.
struct HeapHeader
{
    uint32_t label;
    std::atomic<uint32_t> references;
};
static_assert(sizeof(HeapHeader) == 8, "the characters follow an 8-byte header");

HeapHeader* HeaderOf(uintptr_t word)
{
    return reinterpret_cast<HeapHeader*>((word & ~uintptr_t(1)) - sizeof(HeapHeader));
}

alignas(2) const char kEmptyText[1] = "";

struct InternedStrings
{
    const char** texts;
    int32_t count;
};
InternedStrings* s_Interned = nullptr;

const char* const kInternedTexts[] = {"", "TextMesh"};

const char* FindInterned(const char* text)
{
    if (s_Interned == nullptr)
        return text[0] == '\0' ? kEmptyText : nullptr;
    for (int32_t i = 0; i < s_Interned->count; i++)
        if (strcmp(s_Interned->texts[i], text) == 0)
            return s_Interned->texts[i];
    return nullptr;
}
} // namespace

void CreateInternedConstantStrings()
{
    if (s_Interned != nullptr)
        return;
    const int32_t count = static_cast<int32_t>(sizeof(kInternedTexts) / sizeof(kInternedTexts[0]));
    s_Interned = ORVEL_NEW(InternedStrings, kMemString)();
    s_Interned->texts = static_cast<const char**>(ORVEL_MALLOC(kMemDynamicArray, sizeof(const char*) * count));
    for (int32_t i = 0; i < count; i++)
    {
        size_t length = strlen(kInternedTexts[i]);
        char* copy = static_cast<char*>(ORVEL_MALLOC(kMemStaticString, length + 1));
        memcpy(copy, kInternedTexts[i], length + 1);
        s_Interned->texts[i] = copy;
    }
    s_Interned->count = count;
}

void DestroyInternedConstantStrings()
{
    if (s_Interned == nullptr)
        return;
    for (int32_t i = 0; i < s_Interned->count; i++)
        ORVEL_FREE(kMemStaticString, const_cast<char*>(s_Interned->texts[i]));
    ORVEL_FREE(kMemDynamicArray, s_Interned->texts);
    ORVEL_DELETE(s_Interned, kMemString);
    s_Interned = nullptr;
}
ORVEL_RUNTIME_INITIALIZE_AND_CLEANUP(CreateInternedConstantStrings, DestroyInternedConstantStrings, 0);

ConstantString::ConstantString() : m_Word(reinterpret_cast<uintptr_t>(kEmptyText)) {}

ConstantString::~ConstantString() { Release(); }

void ConstantString::Release()
{
    if (IsHeapCopy())
    {
        HeapHeader* header = HeaderOf(m_Word);
        if (header->references.fetch_sub(1, std::memory_order_seq_cst) == 1)
        {
            const MemLabelId label = static_cast<MemLabelId>(header->label);
            header->~HeapHeader();
            ORVEL_FREE(label, header);
        }
    }
    m_Word = 0;
}

void ConstantString::Assign(const ConstantString& other)
{
    // Take the new reference before dropping the old one, so assigning a text to itself keeps it.
    const uintptr_t word = other.m_Word;
    if ((word & 1u) != 0)
        HeaderOf(word)->references.fetch_add(1, std::memory_order_seq_cst);
    Release();
    m_Word = word;
}

void ConstantString::Create(const char* text, MemLabelId label)
{
    if (text == nullptr)
        text = "";
    if (const char* interned = FindInterned(text))
    {
        Release();
        m_Word = reinterpret_cast<uintptr_t>(interned);
        return;
    }
    const size_t length = strlen(text);
    void* block = ORVEL_MALLOC(label, sizeof(HeapHeader) + length + 1);
    HeapHeader* header = new (block) HeapHeader{static_cast<uint32_t>(label), {1}};
    char* characters = reinterpret_cast<char*>(header + 1);
    memcpy(characters, text, length + 1);
    // The text may be this string's own characters: release only after copying.
    Release();
    m_Word = reinterpret_cast<uintptr_t>(characters) | 1u;
}

uint32_t ConstantString::GetReferenceCount() const
{
    return IsHeapCopy() ? HeaderOf(m_Word)->references.load() : 0;
}

MemLabelId ConstantString::GetHeapLabel() const
{
    return IsHeapCopy() ? static_cast<MemLabelId>(HeaderOf(m_Word)->label) : -1;
}
