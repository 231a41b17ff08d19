// The chunks of small blocks: blocks of every size are whole and apart and lie in the order taken, a
// chunk whose blocks are all freed is not kept (whichever thread took or freed them), and threads
// take and free at once.
#include "toolkit/markup/core/XTPMarkupBlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace
{

using P = CXTPMarkupBlockPool;

struct Block
{
    unsigned char* p;
    size_t nSize;
};

TEST(MarkupBlockPool, BlocksOfEverySizeAreAlignedWholeAndApart)
{
    // Sizes across every class and its edges, and beyond the pools; each block is filled with its
    // own byte, so a block cut across another (or a free list written into a live block) shows.
    std::vector<Block> blocks;
    for (int nRound = 0; nRound < 40; ++nRound)
        for (size_t nSize :
             {size_t(1), size_t(8), size_t(15), size_t(16), size_t(17), size_t(40), size_t(100), size_t(255),
              size_t(256), size_t(257), size_t(511), size_t(512), size_t(513), size_t(4000)})
        {
            auto* p = static_cast<unsigned char*>(P::Allocate(nSize));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << nSize;
            std::memset(p, (int)(blocks.size() & 0xFF), nSize);
            blocks.push_back({p, nSize});
        }
    // Half given back and taken again, so that reused blocks sit among new ones.
    for (size_t i = 0; i < blocks.size(); i += 2)
    {
        P::Free(blocks[i].p, blocks[i].nSize);
        blocks[i].p = static_cast<unsigned char*>(P::Allocate(blocks[i].nSize));
        std::memset(blocks[i].p, (int)(i & 0xFF), blocks[i].nSize);
    }
    std::set<unsigned char*> starts;
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        EXPECT_TRUE(starts.insert(blocks[i].p).second) << "block " << i << " handed out twice";
        for (size_t n = 0; n < blocks[i].nSize; ++n)
            ASSERT_EQ(blocks[i].p[n], (unsigned char)(i & 0xFF)) << "block " << i << " byte " << n;
    }
    for (const Block& block : blocks)
        P::Free(block.p, block.nSize);
    P::Free(nullptr, 16);
}

TEST(MarkupBlockPool, BlocksTakenInTurnLieSideBySide)
{
    // Each block follows the one before, or opens a new chunk (its first block after the header).
    std::vector<void*> taken;
    unsigned char* pPrevious = static_cast<unsigned char*>(P::Allocate(16));
    size_t nPrevious = 16;
    taken.push_back(pPrevious);
    int nNewChunks = 0;
    for (int i = 0; i < 3000; ++i)
    {
        const size_t nSize = 16 * (1 + (size_t)(i * 7 % 32));
        auto* p = static_cast<unsigned char*>(P::Allocate(nSize));
        taken.push_back(p);
        if (p != pPrevious + nPrevious)
        {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % P::kChunkSize, 64u) << "block " << i;
            ++nNewChunks;
        }
        pPrevious = p;
        nPrevious = nSize;
    }
    EXPECT_GT(nNewChunks, 10);
    for (size_t i = 0; i < taken.size(); ++i)
        P::Free(taken[i], i == 0 ? 16 : 16 * (1 + ((i - 1) * 7 % 32)));
}

// Takes nBlocks blocks of 64 bytes.
std::vector<void*> TakeBlocks(int nBlocks)
{
    std::vector<void*> blocks;
    for (int i = 0; i < nBlocks; ++i)
        blocks.push_back(P::Allocate(64));
    return blocks;
}

void FreeBlocks(const std::vector<void*>& blocks)
{
    for (void* p : blocks)
        P::Free(p, 64);
}

// Chunks that may stay taken from the heap when no block is live: the kept empty slabs and the slab
// of the chunk being cut.
size_t KeptChunks(size_t nBefore)
{
    return std::max<size_t>(nBefore, (P::kKeptSlabs + 1) * P::kSlabChunks);
}

TEST(MarkupBlockPool, ChunksWhoseBlocksAreAllFreedAreNotKept)
{
    // Documents of 40 slabs built and released in turn hold about 40 slabs, not 40 a document;
    // once all are released, no more than the kept slabs remain.
    const size_t nBefore = P::GetChunkCount();
    const int nBlocks = 40 * P::kSlabChunks * (P::kChunkSize / 64);
    size_t nMost = 0;
    for (int nRound = 0; nRound < 5; ++nRound)
    {
        const std::vector<void*> blocks = TakeBlocks(nBlocks);
        nMost = std::max(nMost, P::GetChunkCount());
        FreeBlocks(blocks);
    }
    EXPECT_LE(nMost, nBefore + 42 * P::kSlabChunks);
    EXPECT_LE(P::GetChunkCount(), KeptChunks(nBefore));
}

TEST(MarkupBlockPool, BlocksOfAnEndedThreadFreedHereFreeTheirChunks)
{
    const size_t nBefore = P::GetChunkCount();
    std::vector<void*> blocks;
    std::thread worker([&] { blocks = TakeBlocks(40 * P::kSlabChunks * (P::kChunkSize / 64)); });
    worker.join();
    EXPECT_GE(P::GetChunkCount(), nBefore + 40 * P::kSlabChunks - P::kKeptSlabs * P::kSlabChunks);
    FreeBlocks(blocks);
    EXPECT_LE(P::GetChunkCount(), KeptChunks(nBefore));
}

TEST(MarkupBlockPool, ThreadsTakeAndFreeAtOnce)
{
    // Each thread builds and frees lists of blocks, some freed by the next thread; every block
    // stays whole while it is held.
    const int kThreads = 4, kBlocks = 2000;
    std::vector<std::vector<Block>> handed(kThreads);
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&, t]
            {
                std::vector<Block> mine;
                for (int i = 0; i < kBlocks; ++i)
                {
                    const size_t nSize = 16 + (size_t)((i * 37 + t) % 480);
                    auto* p = static_cast<unsigned char*>(P::Allocate(nSize));
                    std::memset(p, t + 1, nSize);
                    mine.push_back({p, nSize});
                }
                for (const Block& block : mine)
                    for (size_t n = 0; n < block.nSize; ++n)
                        failures[t] += block.p[n] != t + 1;
                // Half freed here, half handed to the next thread's list to free after the join.
                for (size_t i = 0; i < mine.size(); ++i)
                    if (i % 2)
                        P::Free(mine[i].p, mine[i].nSize);
                    else
                        handed[t].push_back(mine[i]);
            });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
    {
        EXPECT_EQ(failures[t], 0) << "thread " << t;
        std::thread freer(
            [&, t]
            {
                for (const Block& block : handed[t])
                    P::Free(block.p, block.nSize);
            });
        freer.join();
    }
}

} // namespace
