#pragma once
// The first position of each id in a list, for merges that look up every incoming record: a search from the front
// per record costs the list's length each time. Open addressing over a table kept between uses, so a merge
// allocates nothing once the table has grown to the list's size. Main thread only, like the models using it.
#include <cstdint>
#include <vector>

class FirstIndexOfId
{
public:
    // Empties the table, sized for about `count` ids.
    void Reset(int32_t count)
    {
        size_t capacity = 16;
        while (capacity < static_cast<size_t>(count) * 2)
            capacity *= 2;
        slots.assign(capacity, Slot{0, -1});
        mask = capacity - 1;
        used = 0;
    }
    // Records `index` for `id` unless the id already has an earlier one.
    void Add(int32_t id, int32_t index)
    {
        if ((used + 1) * 2 > slots.size())
            Grow();
        Slot& slot = SlotOf(id);
        if (slot.index < 0)
        {
            slot = Slot{id, index};
            ++used;
        }
    }
    // The first index recorded for `id`, or -1.
    int32_t Find(int32_t id) const { return SlotOf(id).index; }

private:
    struct Slot
    {
        int32_t id;
        int32_t index;
    };
    Slot& SlotOf(int32_t id) const
    {
        size_t at = (static_cast<uint32_t>(id) * 2654435761u) & mask;
        while (slots[at].index >= 0 && slots[at].id != id)
            at = (at + 1) & mask;
        return const_cast<Slot&>(slots[at]);
    }
    void Grow()
    {
        std::vector<Slot> old;
        old.swap(slots);
        Reset(static_cast<int32_t>(old.size()));
        for (const Slot& slot : old)
            if (slot.index >= 0)
                Add(slot.id, slot.index);
    }

    std::vector<Slot> slots = std::vector<Slot>(16, Slot{0, -1});
    size_t mask = 15;
    size_t used = 0;
};
