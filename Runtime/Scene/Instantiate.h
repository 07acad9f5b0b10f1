#pragma once
// Deep copies of engine objects. Copying a game object, or any of its components, copies the game
// object with all its components and its whole transform subtree; any other object is copied alone.
// Every source is written with the binary transfer and read back into a fresh object of its class;
// references among the copies are then redirected to the copies through a table of instance IDs,
// while references to objects outside the copied set stay as they are.
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Memory/StlAllocator.h"

class Object;
struct Vector3f;
struct Quaternionf;

namespace Orvel
{
// Pairs (source instance ID, copy instance ID) of one instantiation, sorted by source once complete.
class TempRemapTable
{
public:
    typedef std::pair<int32_t, int32_t> Pair;
    typedef std::vector<Pair, StlAllocator<Pair, kMemTempAlloc>> Pairs;

    TempRemapTable();

    void Add(int32_t sourceID, int32_t copyID);
    // Sorts by source ID; of two pairs with one source the first added stays.
    void Sort();
    // The copy of the source, or 0 when the source was not copied. The table must be sorted.
    int32_t Find(int32_t sourceID) const;
    const Pairs& GetPairs() const { return m_Pairs; }

private:
    Pairs m_Pairs;
    bool m_Sorted;
};

// The copy of source with "(Clone)" appended to its name and its copies finished (FinishLoad 4);
// null for no source or a class that cannot be created.
Object* Instantiate(Object& source);
// The copy, named, with its root transform placed at the world position and rotation; the caller
// runs FinishCopies on the table afterwards.
Object* InstantiateAt(Object& source, const Vector3f& position, const Quaternionf& rotation, TempRemapTable& table);
Object* InstantiateAtAndFinish(Object& source, const Vector3f& position, const Quaternionf& rotation);

// The copying core: creates the copies, fills and sorts the table, transfers every source into its
// copy and redirects references. Answers the copy of source.
Object* CopyObjectTree(Object& source, TempRemapTable& table);
// Clears the copies' hide flags and runs their after-load step (mode 4) in class-priority order.
void FinishCopies(const TempRemapTable& table);

// Gives a fresh copy of a script component its source's script before anything is copied; filled
// by the scripting bridge.
typedef void (*CopyScriptFunction)(Object& source, Object& copy);
void SetInstantiateCopyScriptFunction(CopyScriptFunction function);
CopyScriptFunction GetInstantiateCopyScriptFunction();
} // namespace Orvel
