/*
 * Flushes buffered streams, then ends the process without destructors or exit handlers.
 */
#include "platform/ProcessExit.h"

#include <cstdio>
#include <cstdlib>

namespace plat {

void endProcess(int status)
{
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace plat
