/*
 * Decides on each navigation tick whether a track segment is drawn from the last track point, and
 * picks the track layer from the fix quality.
 */
#include "navigation/TrackRules.h"

#include <cmath>

namespace nav {

TrackStep TrackState::Step(const GridPoint& t, int trackedSensor, double d0)
{
    // Switching sensors restarts the track from the new point, so no segment joins the positions
    // of two sensors.
    if (trackedSensor != m_lastSensor) {
        m_last = t;
        m_lastSensor = trackedSensor;
    }
    TrackStep step;
    if (!m_started) {
        m_last = t;
        m_started = true;
        return step;
    }
    if (m_last == GridPoint{}) {
        m_last = t;
        return step;
    }
    const double d = std::hypot(t.E - m_last.E, t.N - m_last.N);
    // With d0 = 2, a move of 1.5 m keeps waiting, a move of 2 to 19.99 m adds a point, and a move
    // of 20 m or more leaves L in place.
    if (d0 <= d && d < 10 * d0) {
        step.AddPoint = true;
        step.From = m_last;
        m_last = t;
    }
    return step;
}

TrackLayer TrackLayerFor(int q)
{
    if (q == 4)
        return TrackLayer::Fix;
    if (q == 2 || q == 3 || q == 5)
        return TrackLayer::Float;
    return TrackLayer::NoFix;
}

const char* TrackLayerName(TrackLayer layer)
{
    switch (layer) {
    case TrackLayer::Fix:
        return "track_fix";
    case TrackLayer::Float:
        return "track_float";
    case TrackLayer::NoFix:
        break;
    }
    return "track_nofix";
}

} // namespace nav
