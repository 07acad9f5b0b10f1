#pragma once
// The serialized layout of one class: one node per field, in the order of the class's transfer routine.
// A node owns its children; nodes are allocated with the TypeTree memory label.
#include <string>
#include <vector>

#include "Runtime/Serialize/SerializeTypes.h"

class TypeTree
{
public:
    TypeTree();
    ~TypeTree();
    TypeTree(const TypeTree&) = delete;
    TypeTree& operator=(const TypeTree&) = delete;

    // Appends a fresh node as the last child.
    TypeTree& AddChild();
    // Frees every child and gives this node its fresh values again.
    void Reset();
    // Makes destination a copy of source: children are assigned pairwise, surplus ones freed,
    // missing ones appended, and every copied child's father is its new parent.
    static void Assign(TypeTree& destination, const TypeTree& source);

    size_t GetChildCount() const { return m_Children.size(); }
    TypeTree& GetChild(size_t index) { return *m_Children[index]; }
    const TypeTree& GetChild(size_t index) const { return *m_Children[index]; }
    TypeTree* GetLastChild() { return m_Children.empty() ? nullptr : m_Children.back(); }
    // The first child of that name, or null.
    const TypeTree* FindChild(const char* name) const;

    std::vector<TypeTree*> m_Children;
    TypeTree* m_Father;
    std::string m_Type;
    std::string m_Name;
    SInt32 m_ByteSize;   // -1 when the serialized size varies
    SInt32 m_Index;      // creation order within the tree, -1 when none
    SInt32 m_IsArray;
    SInt32 m_Version;
    UInt32 m_MetaFlag;
    SInt32 m_ByteOffset; // offset of the field inside the object, -1 when unknown
    void* m_DirectPtr;   // address of the field in the object the tree was built from

private:
    void DestroyChildren();
};

// One line per node, indented two spaces per level: name type byteSize index metaFlags (hex)
// plus " array" for array nodes and " v<version>" when the version is not 1.
std::string DescribeTypeTree(const TypeTree& tree);
