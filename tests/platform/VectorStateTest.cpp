#include "platform/VectorState.h"

#include <gtest/gtest.h>

#if defined(__x86_64__)
#include <cpuid.h>

namespace {

// The processor reports which register states are in use (XGETBV with ECX = 1).
bool reportsStateInUse()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __builtin_cpu_supports("avx") && __get_cpuid_count(0xD, 1, &a, &b, &c, &d) && (a & 4u);
}

constexpr unsigned kAvxUpperHalves = 1u << 2;

unsigned statesInUse()
{
    unsigned low = 0, high = 0;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return low;
}

} // namespace

TEST(VectorState, TheUpperHalvesALibraryLeftInUseAreCleared)
{
    if (!reportsStateInUse())
        GTEST_SKIP() << "the processor has no AVX or does not report the registers in use";
    unsigned low = 0, high = 0;
    // What an AVX routine that returns without clearing leaves behind.
    asm volatile("vinsertf128 $1, %%xmm0, %%ymm0, %%ymm0\n\txgetbv"
                 : "=a"(low), "=d"(high)
                 : "c"(1)
                 : "xmm0");
    if (!(low & kAvxUpperHalves))
        GTEST_SKIP() << "the processor does not track the upper halves";
    plat::ClearUpperVectorState();
    EXPECT_EQ(statesInUse() & kAvxUpperHalves, 0u);
}
#endif
