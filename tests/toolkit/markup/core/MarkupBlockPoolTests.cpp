// The pools of small blocks: blocks of every size are whole and apart, a freed block is taken again,
// and blocks freed on another thread or left by an ended thread are not lost.
#include "toolkit/markup/core/XTPMarkupBlockPool.h"

#include <gtest/gtest.h>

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

// Allocates nSize bytes until the block pTarget comes back (or nLimit tries), keeping the others;
// answers whether it came back, and frees everything taken.
bool ComesBack(void* pTarget, size_t nSize, int nLimit)
{
    std::vector<void*> taken;
    bool bFound = false;
    for (int i = 0; i < nLimit && !bFound; ++i)
    {
        taken.push_back(P::Allocate(nSize));
        bFound = taken.back() == pTarget;
    }
    for (void* p : taken)
        P::Free(p, nSize);
    return bFound;
}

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

TEST(MarkupBlockPool, AFreedBlockIsTakenAgainForItsSize)
{
    // Sizes of one class share blocks; the most recently freed block comes first.
    void* p = P::Allocate(40);
    P::Free(p, 40);
    void* q = P::Allocate(33);
    EXPECT_EQ(q, p);
    P::Free(q, 33);
    void* r = P::Allocate(48);
    EXPECT_EQ(r, p);
    P::Free(r, 48);
}

TEST(MarkupBlockPool, BlocksFreedOnOtherThreadsAreNotLost)
{
    // A block taken here and freed on a thread that then ends, and a block a thread took and left
    // on its free list when it ended: both come back to this thread.
    void* pFreedThere = P::Allocate(96);
    void* pLeftThere = nullptr;
    std::thread worker(
        [&]
        {
            P::Free(pFreedThere, 96);
            pLeftThere = P::Allocate(160);
            P::Free(pLeftThere, 160);
        });
    worker.join();
    EXPECT_TRUE(ComesBack(pFreedThere, 96, 1 << 20));
    EXPECT_TRUE(ComesBack(pLeftThere, 160, 1 << 20));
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
