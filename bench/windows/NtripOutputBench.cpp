// One block of corrections handed to the NTRIP window while its second output
// port is a terminal that nobody reads: how long the user-interface thread is
// held by the write.
#include "platform/Locations.h"
#include "windows/uNTRIPSettings.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <pty.h>
#include <string>
#include <unistd.h>

namespace {

void CorrectionsToAFullOutputPort(benchmark::State& state)
{
    int master = -1, slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    setenv("OVX_SERIAL_PORTS", name, 1);
    plat::Locations::reload();
    auto window = std::make_unique<TfrmNTRIPSettings>(nullptr);
    window->boxOutputPort->setItemIndex(1);
    window->chkOutputPort->setChecked(true);
    const std::string block(std::size_t(state.range(0)), '\xD3');
    const auto* data = reinterpret_cast<const std::uint8_t*>(block.data());
    // The terminal filled until it takes no more.
    fcntl(slave, F_SETFL, fcntl(slave, F_GETFL) | O_NONBLOCK);
    while (::write(slave, block.data(), block.size()) > 0) {
    }
    for (auto _ : state)
        window->ClientDataReceived(data, int(block.size()));
    window.reset();
    ::close(slave);
    ::close(master);
    unsetenv("OVX_SERIAL_PORTS");
    plat::Locations::reload();
}
BENCHMARK(CorrectionsToAFullOutputPort)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)->MinTime(0.2);

} // namespace
