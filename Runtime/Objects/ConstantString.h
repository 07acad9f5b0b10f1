#pragma once
// One-word shared text for object names: either an interned text (never freed) or, tagged with
// bit 0, a reference-counted heap copy. Copying a ConstantString never copies characters.
#include <cstdint>

#include "Runtime/Memory/MemoryLabels.h"

class ConstantString
{
public:
    ConstantString(); // the empty interned text
    ConstantString(const char* text, MemLabelId label) : m_Word(0) { Create(text, label); }
    ConstantString(const ConstantString& other) : m_Word(0) { Assign(other); }
    ConstantString& operator=(const ConstantString& other)
    {
        Assign(other);
        return *this;
    }
    ~ConstantString();

    // Takes the other's text; a heap copy gains one reference.
    void Assign(const ConstantString& other);
    // Releases the current text, then points at the interned text equal to the given one, or
    // makes a heap copy with the given label.
    void Create(const char* text, MemLabelId label);

    const char* c_str() const { return reinterpret_cast<const char*>(m_Word & ~uintptr_t(1)); }
    bool IsHeapCopy() const { return (m_Word & 1u) != 0; }
    // References to a heap copy; 0 for an interned text.
    uint32_t GetReferenceCount() const;
    // The label a heap copy was allocated with; -1 for an interned text.
    MemLabelId GetHeapLabel() const;

private:
    void Release();

    uintptr_t m_Word;
};

// The interned texts (the empty text and "TextMesh"), created by a runtime entry.
void CreateInternedConstantStrings();
void DestroyInternedConstantStrings();
