#pragma once
// Two-level segregated fit heap in one memory area: constant-time allocation and release with
// immediate merging of free neighbours. The heap takes no lock; its owner serialises the calls.
//
// Blocks are 8-aligned with an 8-byte size word in front of the user area; the smallest block
// is 24 bytes and requests must stay below 4 GB. The control structure and the two block
// overheads take 6,552 bytes of the area, so an area needs at least 6,576 bytes.
#include <cstddef>

typedef void* tlsf_t;
// Called for every block in address order: user area, block size, whether it is used.
typedef void (*tlsf_walker)(void* ptr, size_t size, int used, void* user);

// Makes a heap in bytes of memory (8-aligned). Null, with a message on standard output, when the
// area is too small or too large.
tlsf_t tlsf_create(void* mem, size_t bytes);
void* tlsf_allocate(tlsf_t tlsf, size_t size);
void tlsf_release(tlsf_t tlsf, void* ptr);
// The bytes a used block's pointer may reach (its last word becomes the next block's link once it is free).
size_t tlsf_block_size(const void* ptr);
// Grows or shrinks in place when the neighbour allows, else moves the block (null, with the
// old block untouched, when no block fits). Size 0 releases; a null pointer allocates.
void* tlsf_resize(tlsf_t tlsf, void* ptr, size_t size);
// Without a walker every block is printed to standard output.
void tlsf_walk_pool(tlsf_t tlsf, tlsf_walker walker, void* user);
// 0 when the heap is consistent, else minus the number of inconsistencies found.
int tlsf_check_pool(tlsf_t tlsf);
