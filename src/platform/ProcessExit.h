#pragma once
// Ending the process at once with an exit status: no destructor, no exit
// handler and no shut-down step of any window runs. Buffered standard streams
// are flushed first. The parent sees the status modulo 256 (-1 is seen as 255).

namespace plat {

[[noreturn]] void endProcess(int status);

} // namespace plat
