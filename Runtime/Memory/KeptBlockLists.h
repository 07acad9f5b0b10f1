#pragma once
// Freed blocks of a segregated-fit heap kept by size class, to be handed out again without going
// through the heap. A kept block stays used as far as its heap knows; its first two words hold the
// link and the owner its keeper gave (the heap pool), so a pool's blocks can be taken out of the lists
// when the pool goes. The lists are singly linked: taking and keeping touch only the block itself. Sizes are the heap's block sizes (tlsf_block_size); the classes are
// the heap's own list indices, so every block of a class serves every request of that class.
#include <cstddef>
#include <cstdint>

class KeptBlockLists
{
public:
    static const size_t kSizeLimit = 8192; // blocks of this size or more are not kept
    static const int kClasses = 192;
    static const int kPerClass = 16;
    // A request whose class has no block takes one from up to this many classes above (at most a
    // few per cent larger, as the heap's own search rounds up to the next list).
    static const int kReach = 3;

    // The class of a block size, or of a request rounded up to a class boundary; -1 when not kept.
    static int ClassOf(size_t size);

    KeptBlockLists();
    KeptBlockLists(const KeptBlockLists&) = delete;
    KeptBlockLists& operator=(const KeptBlockLists&) = delete;

    // A block of the class (or of one a little above) and its owner, or null when none is kept. The whole block is addressable again.
    void* Take(int sizeClass, void** owner);
    // Keeps the block while its class has room (false: the caller releases it itself).
    bool Keep(void* block, void* owner);
    // Takes every block of the owner out of the lists (their memory is about to go).
    void RemoveOwnedBy(const void* owner);
    // Hands every kept block to release(block, owner, user) and empties the lists.
    void ReleaseAll(void (*release)(void* block, void* owner, void* user), void* user);

    bool IsEmpty() const { return m_Count == 0; }

private:
    struct Link
    {
        Link* next;
        void* owner;
    };
    static void SetAddressable(Link* link, bool addressable);

    void Push(Link* link, int sizeClass);
    Link* Pop(int sizeClass);

    uint64_t m_NonEmpty[(kClasses + 63) / 64]; // bit c set when class c has a block
    Link* m_Heads[kClasses];
    unsigned char m_Depth[kClasses];
    int m_Count;
};
