// The open generic collection classes and the prime table of the hashed collections.
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/HashSet.h"
#include "Platform/Bcl/Collections/QueueStack.h"
#include "Platform/Bcl/Collections/List.h"

namespace System::Collections::Generic
{
const managed::ClassRecord* ListDefinition()
{
    static managed::ClassSlot slot;
    static constexpr managed::ClassDefinition definition{"mscorlib.dll", "System.Collections.Generic", "List`1"};
    return managed::DefineGenericDefinition(slot, definition, 1);
}

const managed::ClassRecord* DictionaryDefinition()
{
    static managed::ClassSlot slot;
    static constexpr managed::ClassDefinition definition{"mscorlib.dll", "System.Collections.Generic",
                                                          "Dictionary`2"};
    return managed::DefineGenericDefinition(slot, definition, 2);
}

const managed::ClassRecord* IComparerDefinition()
{
    static managed::ClassSlot slot;
    static constexpr managed::ClassDefinition definition{"mscorlib.dll", "System.Collections.Generic",
                                                          "IComparer`1"};
    return managed::DefineGenericDefinition(slot, definition, 1);
}

const managed::ClassRecord* KeyCollectionDefinition()
{
    static managed::ClassSlot slot;
    static constexpr managed::ClassDefinition definition{"mscorlib.dll", "System.Collections.Generic",
                                                          "Dictionary`2+KeyCollection"};
    return managed::DefineGenericDefinition(slot, definition, 2);
}

const managed::ClassRecord* ValueCollectionDefinition()
{
    static managed::ClassSlot slot;
    static constexpr managed::ClassDefinition definition{"mscorlib.dll", "System.Collections.Generic",
                                                          "Dictionary`2+ValueCollection"};
    return managed::DefineGenericDefinition(slot, definition, 2);
}

const managed::ClassRecord* HashSetDefinition()
{
    static managed::ClassSlot slot;
    static constexpr managed::ClassDefinition definition{"System.Core.dll", "System.Collections.Generic", "HashSet`1"};
    return managed::DefineGenericDefinition(slot, definition, 1);
}

const managed::ClassRecord* QueueDefinition()
{
    static managed::ClassSlot slot;
    static constexpr managed::ClassDefinition definition{"System.dll", "System.Collections.Generic", "Queue`1"};
    return managed::DefineGenericDefinition(slot, definition, 1);
}

const managed::ClassRecord* StackDefinition()
{
    static managed::ClassSlot slot;
    static constexpr managed::ClassDefinition definition{"System.dll", "System.Collections.Generic", "Stack`1"};
    return managed::DefineGenericDefinition(slot, definition, 1);
}

static const managed::ClassRegistrar s_ListRegistrar(&ListDefinition);
static const managed::ClassRegistrar s_DictionaryRegistrar(&DictionaryDefinition);
static const managed::ClassRegistrar s_IComparerRegistrar(&IComparerDefinition);
static const managed::ClassRegistrar s_KeyCollectionRegistrar(&KeyCollectionDefinition);
static const managed::ClassRegistrar s_HashSetRegistrar(&HashSetDefinition);
static const managed::ClassRegistrar s_QueueRegistrar(&QueueDefinition);
static const managed::ClassRegistrar s_StackRegistrar(&StackDefinition);
static const managed::ClassRegistrar s_ValueCollectionRegistrar(&ValueCollectionDefinition);
} // namespace System::Collections::Generic

namespace bcl
{
namespace
{
const int32_t kPrimes[] = {3,       7,       11,      17,      23,      29,      37,       47,       59,      71,
                           89,      107,     131,     163,     197,     239,     293,      353,      431,     521,
                           631,     761,     919,     1103,    1327,    1597,    1931,     2333,     2801,    3371,
                           4049,    4861,    5839,    7013,    8419,    10103,   12143,    14591,    17519,   21023,
                           25229,   30293,   36353,   43627,   52361,   62851,   75431,    90523,    108631,  130363,
                           156437,  187751,  225307,  270371,  324449,  389357,  467237,   560689,   672827,  807403,
                           968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249,  3471899,  4166287, 4999559,
                           5999471, 7199369};

bool IsPrime(int32_t candidate)
{
    if ((candidate & 1) == 0)
        return candidate == 2;
    for (int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2)
    {
        if (candidate % divisor == 0)
            return false;
    }
    return true;
}
} // namespace

int32_t GetPrime(int32_t minimum)
{
    if (minimum < 0)
        managed::RaiseArgument("Hashtable's capacity overflowed and went negative. Check load factor, capacity and the current size of the table.");
    for (int32_t prime : kPrimes)
    {
        if (prime >= minimum)
            return prime;
    }
    for (int32_t candidate = minimum | 1; candidate < 0x7fffffff; candidate += 2)
    {
        if (IsPrime(candidate) && (candidate - 1) % 101 != 0)
            return candidate;
    }
    return minimum;
}

int32_t ExpandPrime(int32_t oldSize)
{
    int64_t wanted = int64_t(oldSize) * 2;
    if (wanted > 0x7feffffd && oldSize < 0x7feffffd)
        return 0x7feffffd;
    return GetPrime(static_cast<int32_t>(wanted));
}
} // namespace bcl
