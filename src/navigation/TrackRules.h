#pragma once
// When the navigation cycle adds a track point, and on which layer.
//
// The last track point L moves to the tracked point T at the first tick, when it is
// (0, 0), when the tracked point changes (another sensor) and when a point is
// added. A point is added when T lies at least the track distance d0 and less than
// ten times d0 from L; after a jump of ten track distances or more nothing is drawn
// until the vessel comes back within reach of L.
#include "navigation/VesselDrawing.h"

namespace nav {

struct TrackStep {
    bool AddPoint = false;
    GridPoint From; // the last track point the new segment starts at
};

class TrackState {
public:
    // One tick with the tracked point, the tracked sensor index and d0 in metres.
    TrackStep Step(const GridPoint& tracked, int trackedSensor, double trackDistance);

    GridPoint Last() const { return m_last; }

private:
    GridPoint m_last;
    int m_lastSensor = -1;
    bool m_started = false;
};

enum class TrackLayer { Fix, Float, NoFix };

// Fix quality 4 is fixed, 2, 3 and 5 float, every other value no fix.
TrackLayer TrackLayerFor(int fixQuality);
const char* TrackLayerName(TrackLayer layer);

} // namespace nav
