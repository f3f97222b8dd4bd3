// The navigation cycle's work on the map: the vessel layer with the arrow, the
// range rings, the antenna and the sensors; track points coloured by the fix
// quality; the sounding and the depth and speed readouts.
#include "windows/unavigation.h"

#include "canvas/VarnekCanvas.h"
#include "devices/VarnekSerialGPS.h"
#include "values/Shared.h"
#include "widgets/Controls.h"
#include "windows/Forms.h"
#include "windows/RealtimeData.h"

// Step 11. The layer-wide colour and width are set while the layer is empty, so
// that they give the arrow and rings their look; the markers get theirs one shape
// at a time.
void TFNav::DrawVessel(const nav::CycleSettings& settings, const nav::GridPoint& t)
{
    if (VesselLayer < 0 || !fcad->FindLayer(VesselLayer))
        EnsureNavLayers();
    // Drawn anew in this step: the vessel's old and new place show in one paint.
    fcad->DeleteLayerShapes(VesselLayer, TVDrawing::Repaint::Dirty);
    if (VesselEasting == 0 && VesselNorthing == 0)
        return;
    fcad->SetLayerColor(VesselLayer, settings.VesselColor);
    fcad->SetLayerWidth(VesselLayer, m_vesselWidth);
    for (const nav::GridLine& l : nav::VesselArrow(t, VesselHeading, m_vesselSizes))
        fcad->AddLine(l.From.E, l.From.N, l.To.E, l.To.N, VesselLayer);
    for (double r : nav::RingRadii(m_vesselSizes))
        fcad->AddCircle(t.E, t.N, r, VesselLayer);

    const nav::GridPoint antenna{VesselEasting, VesselNorthing};
    if (ActiveTrackingSensor >= 0)
        DrawMarker(antenna, 6, "GPS", settings.VesselColor);
    for (int i = 0; i < int(VesselSensors.size()); ++i) {
        const TVesselSensor& s = VesselSensors[i];
        if (s.Visible && i != ActiveTrackingSensor)
            DrawMarker(nav::RotateOffset(antenna, VesselHeading, s.OffsetX, s.OffsetY), s.MarkerSize,
                       nav::ShortName(s.Name), s.Color);
    }
}

// A circle with a cross in the colour with width 2, and the label when sensor
// labels are shown.
void TFNav::DrawMarker(const nav::GridPoint& at, double size, const std::string& label, TColor color)
{
    const nav::PointMarker m = nav::MarkerAt(at, size);
    std::vector<int> shapes{
        fcad->AddCircle(m.Centre.E, m.Centre.N, m.Radius, VesselLayer),
        fcad->AddLine(m.Horizontal.From.E, m.Horizontal.From.N, m.Horizontal.To.E, m.Horizontal.To.N, VesselLayer),
        fcad->AddLine(m.Vertical.From.E, m.Vertical.From.N, m.Vertical.To.E, m.Vertical.To.N, VesselLayer),
    };
    if (ShowSensorLabels)
        shapes.push_back(fcad->AddText(VesselLayer, QString::fromStdString(label), m.LabelAt.E, m.LabelAt.N, 0));
    for (int shape : shapes) {
        fcad->SetShapeColor(shape, color);
        fcad->SetShapeWidth(shape, 2);
    }
}

// Step 13. The last track point moves even when the layer is missing.
void TFNav::AddTrackPoint(const nav::CycleSettings& settings, const nav::GridPoint& t)
{
    const nav::TrackStep step = m_track.Step(t, ActiveTrackingSensor, m_trackDistance);
    if (!step.AddPoint)
        return;
    const nav::TrackLayer kind = nav::TrackLayerFor(ZGPS1->GetFixQuality());
    const int layer = fcad->LayerByName(nav::TrackLayerName(kind));
    if (layer < 0)
        return;
    const TColor color = kind == nav::TrackLayer::Fix ? settings.FixTrackColor
        : kind == nav::TrackLayer::Float             ? settings.FloatTrackColor
                                                     : clRed;
    fcad->SetLayerColor(layer, color);
    fcad->SetLayerWidth(layer, m_trackWidth);
    if (settings.DrawTrackAsLine)
        fcad->AddLine(t.E, t.N, step.From.E, step.From.N, layer);
    else
        fcad->AddPoint(t.E, t.N, layer);
}

// Steps 14 and 15: the sounding at the antenna's grid position, the readouts.
void TFNav::ShowSoundingAndReadouts(const nav::CycleSettings& settings)
{
    if (ShowDepthLabels && HighDepth > 0 && (VesselEasting != 0 || VesselNorthing != 0)) {
        fcad->SetSoundingStyle(true, DepthLabelSpacing, QString::fromStdString(DepthLabelFontName),
                               DepthLabelFontSize, DepthLabelColor);
        fcad->AddSounding(VesselEasting, VesselNorthing, HighDepth);
    }
    if (settings.SensorEnabled) {
        const bool lowShown = fRealtime && !fRealtime->DepthFrameLo->isHidden();
        fcad->SetDepthReadout(HighDepth, lowShown ? LowDepth : 0, true);
    }
    fcad->SetSpeedReadout(SpeedKnots, true);
}
