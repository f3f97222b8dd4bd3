#pragma once
// What a survey boat's navigator needs over the map: the measure line, soundings with depth
// labels, numbered event markers, the depth and speed box and the position info box
// coloured by fix quality. They are drawn over the copied back buffer at every paint, so a
// change only invalidates the control and never rebuilds the buffer.
//
// The box and info texts read the program-wide overlay values (font size and colours of
// the readouts, event label font and colour, info text, fix quality, no-position flag) at
// every paint.
#include "canvas/CanvasTypes.h"
#include "canvas/LabelPictureCache.h"
#include "canvas/ViewTransform.h"
#include "platform/Color.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <vector>

class CanvasPainter;

struct TEventMarker {
    double X = 0;
    double Y = 0;
    int32_t Number = 0;
};

// The four texts of the depth and speed box; empty where nothing is shown.
struct DepthSpeedTexts {
    QString BigDepth, SmallDepth, BigSpeed, SmallSpeed;
};
DepthSpeedTexts DepthSpeedTextsFor(double depth, double depth2, bool depthValid, double speed, bool speedValid);

// A laid-out box: the text origin (x, y) and the text block's width and height; the box
// drawn around it reaches 6 pixels further on every side.
struct OverlayBox {
    int X = 0, Y = 0, W = 0, H = 0;
};

// Fonts of the readouts: "Arial Black" bold at the given size.
QFont ReadoutFont(int points);
// Origin and size of the depth and speed texts for the corner mode (0 bottom left,
// 1 bottom right, 2 top right, 3 top left, anything else as 0) on a client of W x H.
OverlayBox DepthSpeedBoxLayout(const DepthSpeedTexts& texts, int bigPoints, int mode, int W, int H);

// The info box font: "Consolas" 12 bold.
QFont InfoBoxFont();
// The text the info box shows: a warning while there is no valid position, else the text.
QString InfoBoxText(bool noValidPosition, const QString& overlayText);
// Origin and size of the info text for the corner position (1 top right, 2 bottom right,
// 3 bottom left, anything else top left).
OverlayBox InfoBoxLayout(const QString& text, int position, int W, int H);
// Box and text colour by the fix quality (red with white text for no valid position).
struct InfoBoxColors {
    TColor Box, Text;
};
InfoBoxColors InfoBoxColorsFor(bool noValidPosition, int fixQuality);

// Distance and bearing (degrees clockwise from grid north, 0..360) from one world point
// to another; the bearing is 0 when the points coincide.
void MeasureDistanceBearing(double x0, double y0, double x1, double y1, double& distance, double& bearing);

// Soundings kept at most; past it the oldest are dropped in one block.
inline constexpr size_t kMaxSoundings = 10000;
inline constexpr size_t kSoundingsDropped = 1000;

// The overlay state and operations of the map control.
class TNavigationOverlays {
public:
    virtual ~TNavigationOverlays() = default;

    // Sounding style.
    bool ShowSoundings = true;
    double SoundingSpacing = 10.0;
    QString SoundingFontName = QStringLiteral("Arial");
    int SoundingFontSize = 12;
    TColor SoundingColor = clBlack;

    // Readouts.
    double Depth = 0, Depth2 = 0;
    bool DepthValid = false;
    double Speed = 0;
    bool SpeedValid = false;
    int32_t DepthSpeedDisplayMode = 0;
    int32_t GGAOverlayPosition = 0;
    bool InfoBoxPlain = true;

    // Measure line.
    bool MeasureOn = false;
    TWorldPoint MeasureStart, MeasureEnd;
    double MeasureDistance = 0;
    double MeasureBearing = 0;

    void BeginMeasure(double x, double y);
    void UpdateMeasure(double x, double y, double distance, double bearing);
    void EndMeasure();

    void AddSounding(double x, double y, double depth);
    void ClearSoundings();
    void SetSoundingStyle(bool show, double spacing, const QString& fontName, int fontSize, TColor color);
    const std::vector<TSoundingPoint>& SoundingPoints() const { return m_soundings; }

    void AddEventMarker(double x, double y, int32_t number);
    void ClearEventMarkers();
    const std::vector<TEventMarker>& EventMarkers() const { return m_markers; }

    void SetDepthReadout(double depth, double depth2, bool valid);
    void SetSpeedReadout(double speed, bool valid);
    void CycleDepthSpeedDisplayMode();
    void CycleGGAOverlayPosition();
    void SetInfoBoxPlain(bool plain);

    // Whether the client point lies in the info box as drawn (edges included).
    bool IsInInfoBox(int px, int py) const;

    // The measure line, soundings, markers, depth and speed box and info box, in order.
    void PaintNavigationOverlays(CanvasPainter& canvas, const ViewTransform& view) const;

protected:
    // The control invalidates itself (without rebuilding its back buffer).
    virtual void OverlaysChanged() = 0;
    virtual QSize OverlayClientSize() const = 0;

private:
    void PaintMeasure(CanvasPainter& canvas, const ViewTransform& view) const;
    void PaintSoundings(CanvasPainter& canvas, const ViewTransform& view) const;
    void PaintEventMarkers(CanvasPainter& canvas, const ViewTransform& view) const;
    void PaintDepthSpeedBox(CanvasPainter& canvas, const ViewTransform& view) const;
    void PaintInfoBox(CanvasPainter& canvas, const ViewTransform& view) const;

    std::vector<TSoundingPoint> m_soundings;
    std::vector<QString> m_soundingTexts; // the depth as its label shows it, one per sounding
    std::vector<TEventMarker> m_markers;
    // The depth labels as drawn at earlier paints.
    mutable LabelPictureCache m_soundingLabels;
};
