#pragma once
// Services over the transfers for objects in memory: an object's layout as a type tree, comparing and
// searching trees, copying the serialized state of one object into another of its class, and collecting the
// instance IDs an object depends on.
#include <cstdint>
#include <set>
#include <vector>

#include "Runtime/Serialize/GenerateIDFunctor.h"

class Object;
class TypeTree;

// Resets the tree, then builds the object's layout under a "Base" node of its class name.
void BuildTypeTree(Object& object, TypeTree& tree, UInt32 transferFlags);
// Byte sizes, names, type names, versions, meta flag 0x4000 and the children (pairwise, in order) agree.
bool TypeTreeEquals(const TypeTree& a, const TypeTree& b);
// Descends one level per '.'-separated name, taking the first child of that exact name; null when missing.
const TypeTree* FindTypeTreeChildByPath(const TypeTree& tree, const char* path);

// Copies the source's serialized state into the destination of the same class, then FinishLoad(4).
void CopySerialized(Object& source, Object& destination);
void WriteObjectToMemory(Object& object, std::vector<UInt8>& bytes, UInt32 transferFlags);
void ReadObjectFromMemory(Object& object, const std::vector<UInt8>& bytes, UInt32 transferFlags);

// Collects an object's ID and, through references flagged kStrongPPtrMask, every object it reaches. Objects
// are visited from a work stack, so deep chains cannot exhaust the call stack; each is visited once.
class IDCollectorFunctor : public GenerateIDFunctor
{
public:
    explicit IDCollectorFunctor(std::set<SInt32>& ids) : m_IDs(ids) {}
    SInt32 GenerateInstanceID(SInt32 instanceID, UInt32 metaFlags) override;
    // Visits the objects queued so far, and those they queue in turn.
    void VisitQueued();

private:
    std::set<SInt32>& m_IDs;
    std::vector<SInt32> m_Stack;
};

void CollectReferencedIDs(Object& object, std::set<SInt32>& ids);
