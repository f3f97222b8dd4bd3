#include "platform/VectorState.h"

namespace plat {

void ClearUpperVectorState()
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // No value of this program lives in the upper halves: its code uses the SSE registers only.
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        asm volatile("vzeroupper");
#endif
}

} // namespace plat
