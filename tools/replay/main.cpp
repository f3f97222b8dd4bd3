// ovx_replay: plays a recorded NMEA log, or a synthetic survey, into two
// pseudo-terminals that the program opens as its GNSS and sounder ports.
//
//   ovx_replay [options] [log]
//     --gnss NAME       port name of the GNSS receiver (COM1)
//     --sounder NAME    port name of the echo sounder (COM2)
//     --speed X         X times the recorded rate (1); 0 as fast as possible
//     --fast            the same as --speed 0
//     --sounder-lead S  the sounder starts S seconds before the receiver (0)
//     --seconds N       length of the synthetic run (600)
//     --no-wait         start at once instead of waiting for Enter
// Without a log a synthetic run is played.
#include "Replay.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {

int usage()
{
    std::cerr << "usage: ovx_replay [--gnss COM1] [--sounder COM2] [--speed X | --fast] [--sounder-lead S]\n"
                 "                  [--seconds N] [--no-wait] [log]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string gnssName = "COM1";
    std::string sounderName = "COM2";
    std::string logName;
    double speed = 1;
    double lead = 0;
    bool wait = true;
    replay::SyntheticRun run;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--gnss" && hasValue)
            gnssName = argv[++i];
        else if (a == "--sounder" && hasValue)
            sounderName = argv[++i];
        else if (a == "--speed" && hasValue)
            speed = std::atof(argv[++i]);
        else if (a == "--fast")
            speed = 0;
        else if (a == "--sounder-lead" && hasValue)
            lead = std::atof(argv[++i]);
        else if (a == "--seconds" && hasValue)
            run.seconds = std::atof(argv[++i]);
        else if (a == "--no-wait")
            wait = false;
        else if (!a.empty() && a[0] != '-' && logName.empty())
            logName = a;
        else
            return usage();
    }

    replay::Source source;
    if (!logName.empty()) {
        std::ifstream log(logName);
        if (!log) {
            std::cerr << "cannot read " << logName << "\n";
            return 1;
        }
        source = replay::FromRecording(replay::LoadRecording(log, lead));
    } else {
        source = replay::Synthetic(run);
    }

    // A port the program stops reading is reported here and drops what it cannot take.
    replay::PtyPort gnss({gnssName, &std::cout});
    replay::PtyPort sounder({sounderName, &std::cout});
    std::cout << "export OVX_SERIAL_MAP=\"" << replay::SerialMapValue(gnssName, gnss.path(), sounderName, sounder.path())
              << "\"" << std::endl;
    if (wait) {
        std::cout << "Start the program with this variable, then press Enter to play." << std::endl;
        std::string line;
        std::getline(std::cin, line);
    }
    const replay::PlayCounts counts = replay::Play(source, gnss, sounder, speed);
    std::cout << "played " << counts.gnss << " GNSS and " << counts.sounder << " sounder sentences" << std::endl;
    for (const auto* port : {&gnss, &sounder})
        if (port->droppedBytes() > 0)
            std::cout << port->name() << " did not take " << port->droppedBytes() << " bytes" << std::endl;
    if (wait) {
        std::cout << "Press Enter to close the ports." << std::endl;
        std::string line;
        std::getline(std::cin, line);
    }
    return 0;
}
