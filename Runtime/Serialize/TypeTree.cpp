#include "Runtime/Serialize/TypeTree.h"

#include <cstring>
#include <utility>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Serialize/SerializeLog.h"

TypeTree::TypeTree()
    : m_Father(nullptr), m_ByteSize(-1), m_Index(-1), m_IsArray(0), m_Version(1), m_MetaFlag(0), m_ByteOffset(-1),
      m_DirectPtr(nullptr)
{
}

TypeTree::~TypeTree() { DestroyChildren(); }

void TypeTree::DestroyChildren()
{
    for (TypeTree* child : m_Children)
        ORVEL_DELETE(child, kMemTypeTree);
    m_Children.clear();
}

TypeTree& TypeTree::AddChild()
{
    TypeTree* child = ORVEL_NEW(TypeTree, kMemTypeTree)();
    child->m_Father = this;
    m_Children.push_back(child);
    return *child;
}

void TypeTree::Assign(TypeTree& destination, const TypeTree& source)
{
    if (&destination == &source)
        return;
    // An explicit work list: trees read from files can be deep.
    std::vector<std::pair<TypeTree*, const TypeTree*>> work{{&destination, &source}};
    while (!work.empty())
    {
        auto [to, from] = work.back();
        work.pop_back();
        to->m_Type = from->m_Type;
        to->m_Name = from->m_Name;
        to->m_ByteSize = from->m_ByteSize;
        to->m_Index = from->m_Index;
        to->m_IsArray = from->m_IsArray;
        to->m_Version = from->m_Version;
        to->m_MetaFlag = from->m_MetaFlag;
        to->m_ByteOffset = from->m_ByteOffset;
        to->m_DirectPtr = from->m_DirectPtr;
        while (to->m_Children.size() > from->m_Children.size())
        {
            ORVEL_DELETE(to->m_Children.back(), kMemTypeTree);
            to->m_Children.pop_back();
        }
        while (to->m_Children.size() < from->m_Children.size())
            to->AddChild();
        for (size_t index = 0; index < from->m_Children.size(); ++index)
        {
            to->m_Children[index]->m_Father = to;
            work.emplace_back(to->m_Children[index], from->m_Children[index]);
        }
    }
}

void TypeTree::Reset()
{
    DestroyChildren();
    m_Father = nullptr;
    m_Type.clear();
    m_Name.clear();
    m_ByteSize = -1;
    m_Index = -1;
    m_IsArray = 0;
    m_Version = 1;
    m_MetaFlag = 0;
    m_ByteOffset = -1;
    m_DirectPtr = nullptr;
}

const TypeTree* TypeTree::FindChild(const char* name) const
{
    for (const TypeTree* child : m_Children)
    {
        if (child->m_Name == name)
            return child;
    }
    return nullptr;
}

namespace
{
void Describe(const TypeTree& node, int depth, std::string& out)
{
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += FormatSerializeMessage("%s %s %d %d 0x%x", node.m_Name.c_str(), node.m_Type.c_str(), node.m_ByteSize,
                                  node.m_Index, node.m_MetaFlag);
    if (node.m_IsArray != 0)
        out += " array";
    if (node.m_Version != 1)
        out += FormatSerializeMessage(" v%d", node.m_Version);
    out += '\n';
    for (size_t i = 0; i < node.GetChildCount(); ++i)
        Describe(node.GetChild(i), depth + 1, out);
}
} // namespace

std::string DescribeTypeTree(const TypeTree& tree)
{
    std::string out;
    Describe(tree, 0, out);
    return out;
}
