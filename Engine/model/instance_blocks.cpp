// The pool of model instances' record blocks (instance_blocks.h).
#include "model/instance_blocks.h"

#include <cstdlib>

#include "model/model_globals.h"
#include "platform/sanitizers.h"
#include "runtime/allocate.h"

#if QVX_ASAN
#include <sanitizer/asan_interface.h>
// Blocks cut from a chunk are not the heap's, so the address checker is told which bytes are free:
// a record read after its instance was disposed is reported as it would be from the heap.
#define QVX_MARK_FREE(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define QVX_MARK_IN_USE(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
#else
#define QVX_MARK_FREE(block, bytes) ((void)(block), (void)(bytes))
#define QVX_MARK_IN_USE(block, bytes) ((void)(block), (void)(bytes))
#endif

namespace {

const size_t kAlign = 64;
// Larger blocks (models with some hundred bones) come from the heap on their own: they would leave
// most of a chunk unused, and the pages of one are few beside what a frame reads of it.
const size_t kLargestCut = kInstanceChunkBytes / 8;

InstanceBlockStack *StackOf(size_t bytes)
{
    for (uint32_t i = 0; i < gNumInstanceBlockStacks; i++)
        if (gInstanceBlockStacks[i].bytes == bytes) return &gInstanceBlockStacks[i];
    gInstanceBlockStacks = qvx7_ReallocateRecords(gInstanceBlockStacks, gNumInstanceBlockStacks + 1,
                                                  "the kept blocks of model instances");
    InstanceBlockStack *stack = &gInstanceBlockStacks[gNumInstanceBlockStacks++];
    *stack = InstanceBlockStack{bytes, nullptr, 0, 0};
    return stack;
}

void *CutFromChunk(size_t bytes)
{
    if (gNumInstanceChunks == 0 || gInstanceChunkCut + bytes > kInstanceChunkBytes) {
        char *chunk = static_cast<char *>(aligned_alloc(kAlign, kInstanceChunkBytes));
        if (!chunk) qvx7_OutOfMemory("a chunk of model instances", kInstanceChunkBytes);
        QVX_MARK_FREE(chunk, kInstanceChunkBytes);
        gInstanceChunks =
            qvx7_ReallocateRecords(gInstanceChunks, gNumInstanceChunks + 1, "the chunks of model instances");
        gInstanceChunks[gNumInstanceChunks++] = chunk;
        gInstanceChunkCut = 0;
    }
    void *block = gInstanceChunks[gNumInstanceChunks - 1] + gInstanceChunkCut;
    gInstanceChunkCut += bytes;
    return block;
}

}  // namespace

void *qvx7_TakeInstanceBlock(size_t bytes)
{
    void *block;
    if (bytes > kLargestCut) {
        block = aligned_alloc(kAlign, bytes);
        if (!block) qvx7_OutOfMemory("a model instance", bytes);
    } else {
        InstanceBlockStack *stack = StackOf(bytes);
        block = stack->count ? stack->blocks[--stack->count] : CutFromChunk(bytes);
        QVX_MARK_IN_USE(block, bytes);
    }
    gInstanceBlocksInUse++;
    return block;
}

void qvx7_GiveBackInstanceBlock(void *block, size_t bytes)
{
    if (!block) return;
    gInstanceBlocksInUse--;
    if (bytes > kLargestCut) {
        free(block);
    } else {
        InstanceBlockStack *stack = StackOf(bytes);
        if (stack->count == stack->room) {
            stack->room = stack->room ? 2 * stack->room : 16;
            stack->blocks = qvx7_ReallocateRecords(stack->blocks, stack->room, "the kept blocks of model instances");
        }
        stack->blocks[stack->count++] = block;
        QVX_MARK_FREE(block, bytes);
    }
    qvx7_ReleaseInstanceBlocks();
}

void qvx7_ReleaseInstanceBlocks(void)
{
    if (gInstanceBlocksInUse) return;
    for (uint32_t i = 0; i < gNumInstanceChunks; i++) {
        QVX_MARK_IN_USE(gInstanceChunks[i], kInstanceChunkBytes);
        free(gInstanceChunks[i]);
    }
    free(gInstanceChunks);
    gInstanceChunks = nullptr;
    gNumInstanceChunks = 0;
    gInstanceChunkCut = 0;
    for (uint32_t i = 0; i < gNumInstanceBlockStacks; i++) free(gInstanceBlockStacks[i].blocks);
    free(gInstanceBlockStacks);
    gInstanceBlockStacks = nullptr;
    gNumInstanceBlockStacks = 0;
}
