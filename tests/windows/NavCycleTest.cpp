// The navigation cycle in the main window: projection, parameters built at the
// session start, the vessel layer, the view, the status bar, the track, soundings,
// and the faults it reports once.
#include "NavCycleSupport.h"

#include "geodesy/LambertConformalConic.h"
#include "navigation/NavigationTexts.h"
#include "widgets/ColorBox.h"
#include "widgets/Controls.h"
#include "widgets/QtColor.h"
#include "windows/Latency.h"
#include "windows/UGPS.h"
#include "windows/UShape.h"
#include "windows/unavset.h"

#include <cmath>

using namespace navtest;

namespace {

// A position two degrees east of the central meridian 27 that tmEdits uses by default; k25m works
// out to about 0.000225 degrees, so each step of it moves the vessel 25 m north.
const double kLat = 41.0, kLon = 29.0;
// About this many degrees of latitude make 25 m.
const double k25m = 25.0 / 111000;

} // namespace

// Projecting through the window must give the same easting and northing as
// geodesy::transverseMercatorForward for the same set-up. It must also give the grid convergence
// at central meridian 27. The parameter strings are kept as parsed, and the panels show grid text
// and DMS text.
TEST_F(CycleWindow, TransverseMercatorPutsTheVesselWhereTheProjectionDoes)
{
    nav->BuildNavigationParameters(tmEdits("27"));
    at(kLat, kLon);
    tick();
    const geodesy::GridPoint g = tmGrid(kLat, kLon);
    EXPECT_NEAR(VesselEasting, g.easting, 1e-3);
    EXPECT_NEAR(VesselNorthing, g.northing, 1e-3);
    EXPECT_NEAR(GridConvergence, geodesy::gridConvergence({6378137.0, 0.0033528106647474}, kLat, kLon, 27), 1e-9);
    // The expected string has the axis and flattening twice: once followed by seven 0.0 values,
    // once followed by the edits' own "0" texts.
    EXPECT_EQ(nav->DatumParameters, "6378137.0  0.0033528106647474  0.0  0.0  0.0  0.0  0.0  0.0  0.0 6378137.0 "
                                    "0.0033528106647474 0 0 0 0 0 0 0");
    // TMParameters are ordered central meridian, reference latitude, scale factor, false easting,
    // false northing.
    EXPECT_EQ(TMParameters, "27 0 0.9996 500000 0");
    EXPECT_EQ(panelText(1), QString::fromStdString(nav::GridText(VesselEasting, VesselNorthing)));
    EXPECT_EQ(panelText(0), nav::DmsText(kLat, true) + ", " + nav::DmsText(kLon, false));
    EXPECT_GT(shapes("~~Varnek Vessel"), 0);
}

// A second LambertConformalConic is set up the way lambertEdits describes it. It serves as the
// reference for the window's two-parallel projection.
TEST_F(CycleWindow, LambertWithTwoParallelsGivesTheConeConvergence)
{
    nav->BuildNavigationParameters(lambertEdits(false));
    at(40.2, 30.0, 0);
    tick();
    geodesy::LambertConformalConic own;
    // r converts degrees to radians, which setup2SP and forward2SP take.
    const double r = geodesy::kPi / 180;
    // setup2SP returns the cone constant n, which the convergence check below needs.
    const double n = own.setup2SP(6378137.0, 0.0033528106647474, 39 * r, 33 * r, 36 * r, 42 * r, 500000, 300000);
    double e = 0, north = 0;
    // forward2SP returns 0 when it projects the point.
    ASSERT_EQ(own.forward2SP(40.2 * r, 30.0 * r, e, north), 0);
    EXPECT_NEAR(VesselEasting, e, 1e-3);
    EXPECT_NEAR(VesselNorthing, north, 1e-3);
    // Cone convergence is -n·(λ − λ0). At 30°E against central meridian 33° this is 3n, a positive
    // value.
    EXPECT_NEAR(GridConvergence, -n * (30.0 - 33.0), 1e-7);
}

// Rebuilding the parameters stands for a new session. The vessel has not moved, yet the next tick
// must re-project it on central meridian 30.
TEST_F(CycleWindow, ParametersEditedBeforeANewSessionReachTheNextPositions)
{
    nav->BuildNavigationParameters(tmEdits("27"));
    at(kLat, kLon);
    tick();
    // The operator moves to another zone and starts a new session.
    nav->BuildNavigationParameters(tmEdits("30"));
    tick();
    EXPECT_NEAR(VesselEasting, tmGrid(kLat, kLon, 30).easting, 1e-3) << "the same position projects anew";
    at(kLat + k25m, kLon);
    tick();
    EXPECT_NEAR(VesselEasting, tmGrid(kLat + k25m, kLon, 30).easting, 1e-3);
    EXPECT_EQ(TMParameters, "30 0 0.9996 500000 0");
}

TEST_F(CycleWindow, OnlyTheSelectedProjectionNeedsNumbers)
{
    // tmEdits leaves the Lambert fields unset and lambertEdits leaves the TM fields unset. A
    // "Geodetic parameters" report here would mean the unselected projection's fields were read.
    for (bool lambert : {false, true}) {
        nav->BuildNavigationParameters(lambert ? lambertEdits(true) : tmEdits());
        at(kLat + (lambert ? 0.01 : 0), kLon);
        tick();
        EXPECT_NE(VesselEasting, 0) << lambert;
    }
    EXPECT_EQ(timesLogged("Geodetic parameters"), 0);
}

// An empty scale factor cannot be read. Four ticks at new positions must log the report once,
// leave VesselEasting at 0 and draw no vessel.
TEST_F(CycleWindow, UnreadableParametersAreReportedOnceAndTriedAgainAtTheNextStart)
{
    nav::GeodesyEdits bad = tmEdits();
    bad.TmScaleFactor = "";
    nav->BuildNavigationParameters(bad);
    for (int i = 0; i < 4; ++i) {
        at(kLat + i * k25m, kLon);
        tick();
    }
    EXPECT_EQ(timesLogged("Geodetic parameters are not numbers (Godetic Parameters > TM Parameters > Scale Factor)"), 1);
    EXPECT_EQ(VesselEasting, 0);
    EXPECT_EQ(shapes("~~Varnek Vessel"), 0);
    EXPECT_FALSE(GgaOverlayText.empty()) << "the info box is still written";

    // Building the parameters again resets the once-only report, so the same fault in a new
    // session is logged a second time.
    nav->BuildNavigationParameters(bad); // the next session, still unreadable
    tick();
    EXPECT_EQ(timesLogged("Geodetic parameters are not numbers (Godetic Parameters > TM Parameters > Scale Factor)"), 2);

    nav->BuildNavigationParameters(tmEdits());
    tick();
    // GnssLatitude is still kLat + 3·k25m from the loop. Good edits project that last position
    // without a new one being given.
    EXPECT_NEAR(VesselEasting, tmGrid(GnssLatitude, kLon).easting, 1e-3);
}

// Size texts are read on every tick. A text that cannot be read keeps the last value read well and
// is reported once, until it has been read well again.
TEST_F(CycleWindow, UnreadableSizesKeepTheLastGoodValueAndTheTickGoesOn)
{
    nav->BuildNavigationParameters(tmEdits());
    settings.VesselWidth = "5";
    at(kLat, kLon);
    tick();
    EXPECT_EQ(nav->fcad->GetLayerWidth(VesselLayer), 5);

    settings.VesselWidth = "x";
    settings.TrackWidth = "";
    // "2O" ends in a letter O, so it is not a number. The 20 m distance is kept, and the three 25
    // m steps each add a track point.
    settings.TrackDistance = "2O";
    settings.VesselSizes.Radius = "ten";
    settings.VesselSizes.Amount = "2,5";
    new TFShape(nav.get()); // the vessel geometry window, whose boxes the sizes come from
    for (int i = 1; i <= 3; ++i) {
        at(kLat + i * k25m, kLon);
        tick();
    }
    EXPECT_EQ(nav->fcad->GetLayerWidth(VesselLayer), 5);
    // No GGA has been received, so the points go to the track_nofix layer.
    EXPECT_EQ(shapes("track_nofix"), 3) << "20 m still applies";
    EXPECT_EQ(nav->fcad->GetLayerWidth(nav->fcad->LayerByName("track_nofix")), 2);
    EXPECT_EQ(panelText(1), QString::fromStdString(nav::GridText(VesselEasting, VesselNorthing)));
    // Each box named as its window shows it.
    for (const char* report :
         {"Vessel Color & Width: the text is not a whole number; 5 is used until it can be read.",
          "Track Lines (Fixed/Float) > Wid.: the text is not a whole number; 2 is used until it can be read.",
          "Track Lines (Fixed/Float) > Dist (m): the text is not a whole number; 20 is used until it can be read.",
          "Vessel shape sizes are not numbers (Vessel Shape > Total number of circles; Vessel Shape > Radious of "
          "first circle); the last good sizes are used."})
        EXPECT_EQ(timesLogged(report), 1) << report;

    // Reading 3 makes it the new last good width. Turning bad again is reported a second time, and
    // the width stays at 3.
    settings.VesselWidth = "3"; // good again, then bad again: told again
    tick();
    settings.VesselWidth = "x";
    tick();
    EXPECT_EQ(timesLogged("Vessel Color & Width: the text"), 2);
    EXPECT_EQ(nav->fcad->GetLayerWidth(VesselLayer), 3);
}

// In Turkish the shape boxes are named as the Turkish vessel geometry window shows them.
TEST_F(CycleWindow, UnreadableSizesAreNamedInTheLanguageShown)
{
    // After switching to Turkish, the comma-decimal text "1,5" for the circle interval is reported
    // with the Turkish box names.
    installTurkish();
    new TFShape(nav.get());
    nav->Turkish1->trigger();
    nav->BuildNavigationParameters(tmEdits());
    settings.VesselSizes.Interval = "1,5";
    at(kLat, kLon);
    tick();
    EXPECT_EQ(timesLogged(QString::fromUtf8("Tekne şekli ölçüleri sayı değil (Tekne Şekli > Sonraki daireye uzaklık); "
                                            "son geçerli ölçüler kullanılıyor.")),
              1)
        << eventsLog().toStdString();
}

// At the position 0,0 the vessel keeps its last projected place instead of being projected to the
// origin.
TEST_F(CycleWindow, ClearedPositionKeepsTheLastProjection)
{
    nav->BuildNavigationParameters(tmEdits());
    at(kLat, kLon);
    tick();
    const double e = VesselEasting, n = VesselNorthing;
    at(0, 0, 0); // the GNSS idle report cleared the position
    tick();
    EXPECT_EQ(VesselEasting, e);
    EXPECT_EQ(VesselNorthing, n);
    at(kLat + k25m, kLon);
    tick();
    // A single shape shows that the cleared tick added no track point at 0,0. It also shows the 25
    // m step was measured from the kept point.
    EXPECT_EQ(shapes("track_nofix"), 1) << "the track goes on from the last point";
}

// A scale factor of 0.1 makes the Lambert set-up fail. Over three ticks this counts as a failed
// projection: no easting, no vessel, one report.
TEST_F(CycleWindow, RefusedLambertSetUpIsAFailedProjectionToldOnce)
{
    nav::GeodesyEdits e = lambertEdits(true);
    e.LccScaleFactor = "0.1";
    nav->BuildNavigationParameters(e);
    for (int i = 0; i < 3; ++i) {
        at(40 + i * k25m, 30);
        tick();
    }
    EXPECT_EQ(VesselEasting, 0);
    EXPECT_EQ(shapes("~~Varnek Vessel"), 0);
    EXPECT_EQ(timesLogged("The Lambert projection refuses its parameters"), 1);
}

// A VesselLayer of -1 means the layer is lost. The tick must make the layer again by name and
// leave the user shape line where it is.
TEST_F(CycleWindow, MissingVesselLayerIsMadeInsteadOfEmptyingTheMap)
{
    nav->BuildNavigationParameters(tmEdits());
    nav->fcad->AddLine(0, 0, 100, 100, UserShapeLayer);
    VesselLayer = -1;
    at(kLat, kLon);
    tick();
    EXPECT_EQ(shapes("varnek_usershape"), 1);
    EXPECT_EQ(VesselLayer, nav->fcad->LayerByName("~~Varnek Vessel"));
    EXPECT_GT(shapes("~~Varnek Vessel"), 0);
}

// At 60°N, three degrees west of meridian 27, the convergence is roughly 3·sin 60° ≈ 2.6°. Adding
// a gyro heading of 359 must give more than 360, because the sum is not reduced.
TEST_F(CycleWindow, HeadingIsConvergencePlusGyroOrCourseNotReduced)
{
    nav->BuildNavigationParameters(tmEdits("27"));
    at(60, 24); // west of the central meridian: positive convergence
    GyroHeading = 359;
    settings.GyroEnabled = true;
    tick();
    EXPECT_GT(GridConvergence, 1);
    EXPECT_DOUBLE_EQ(VesselHeading, GridConvergence + 359);
    EXPECT_GT(VesselHeading, 360);

    settings.GyroEnabled = false; // the GNSS course, 0 before any RMC or VTG
    tick();
    // With the gyro off, the GNSS course takes the gyro heading's place in the same sum.
    EXPECT_DOUBLE_EQ(VesselHeading, GridConvergence + nav->ZGPS1->GetCourse());
}

// When following, the view centre is the tracked sensor. That is the vessel point with the sensor
// offset (3, −4) turned by the heading through RotateOffset.
TEST_F(CycleWindow, FollowedVesselMovesTheViewToTheTrackedPoint)
{
    nav->BuildNavigationParameters(tmEdits());
    VesselSensors = {{"Transducer", 3, -4, clBlue, true, 6}};
    ActiveTrackingSensor = 0;
    FollowVesselEnabled = true;
    GyroHeading = 45;
    at(kLat, kLon);
    tick();
    const nav::GridPoint t = nav::RotateOffset({VesselEasting, VesselNorthing}, VesselHeading, 3, -4);
    EXPECT_NEAR((nav->fcad->WorldLeft + nav->fcad->WorldRight) / 2, t.E, 1e-6);
    EXPECT_NEAR((nav->fcad->WorldTop + nav->fcad->WorldBottom) / 2, t.N, 1e-6);

    // With follow turned off, a move of 250 m must leave the view's corners where they were.
    FollowVesselEnabled = false;
    const double left = nav->fcad->WorldLeft, top = nav->fcad->WorldTop;
    at(kLat + 10 * k25m, kLon);
    tick();
    EXPECT_EQ(nav->fcad->WorldLeft, left);
    EXPECT_EQ(nav->fcad->WorldTop, top);
}

// The vessel is taken off the map and drawn in its new place within one tick: the map is
// painted once for it, and that paint shows the vessel (never a frame without it).
TEST_F(CycleWindow, ATickPaintsTheMapOnceWithTheVesselInItsNewPlace)
{
    nav->BuildNavigationParameters(tmEdits());
    FollowVesselEnabled = true;
    at(kLat, kLon);
    tick();
    QCoreApplication::processEvents();
    // Each step counts paint events on the map alone. It then counts pixels of the vessel colour
    // in a 41×41 square at the centre of the followed view.
    for (int step = 1; step <= 3; ++step) {
        EventCounter paints(nav->fcad, QEvent::Paint);
        at(kLat + step * k25m, kLon);
        tick();
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.count, 1) << step;
        const QImage map = nav->fcad->grab().toImage();
        int vessel = 0;
        for (int y = map.height() / 2 - 20; y <= map.height() / 2 + 20; ++y)
            for (int x = map.width() / 2 - 20; x <= map.width() / 2 + 20; ++x)
                vessel += map.pixelColor(x, y) == plat::toQColor(settings.VesselColor);
        EXPECT_GT(vessel, 10) << "the vessel at the middle of the followed view, step " << step;
    }
}

TEST_F(CycleWindow, TrackPointsGoToTheLayerOfTheFixQuality)
{
    nav->BuildNavigationParameters(tmEdits());
    struct Case {
        int quality;
        const char* layer;
        TColor color;
    };
    // Quality 4 goes to track_fix and 3 to track_float, each in its settings colour. Quality 7
    // goes to track_nofix in red.
    const Case cases[] = {{4, "track_fix", settings.FixTrackColor},
                          {3, "track_float", settings.FloatTrackColor},
                          {7, "track_nofix", clRed}};
    at(kLat, kLon);
    tick();
    int step = 0;
    for (const Case& c : cases) {
        // The GGA is fed straight to the receiver, and its quality is checked before the tick uses
        // it.
        nav->ZGPS1->DataReceived(ggaLine(c.quality));
        ASSERT_EQ(nav->ZGPS1->GetFixQuality(), c.quality);
        at(kLat + ++step * k25m, kLon);
        tick();
        EXPECT_EQ(shapes(c.layer), 1) << c.quality;
        EXPECT_EQ(nav->fcad->GetLayerColor(nav->fcad->LayerByName(c.layer)), c.color) << c.quality;
    }
}

TEST_F(CycleWindow, VesselLayerHoldsArrowRingsAntennaAndSensors)
{
    nav->BuildNavigationParameters(tmEdits());
    // Hidden has its show flag false and adds no shapes. Only the antenna and Echo markers are
    // counted below.
    VesselSensors = {{"Transducer", 2, 5, clBlue, true, 6}, {"Echo", -2, -5, clFuchsia, true, 4},
                     {"Hidden", 0, 8, clLime, false, 6}};
    ActiveTrackingSensor = 0;
    ShowSensorLabels = true;
    settings.VesselSizes = {"3", "10", "10", "10", "100"};
    at(kLat, kLon);
    tick();
    // Arrow 5 lines, 3 rings, antenna and Echo markers with their labels (4 shapes each).
    EXPECT_EQ(shapes("~~Varnek Vessel"), 5 + 3 + 4 + 4);
    EXPECT_EQ(nav->fcad->GetLayerColor(VesselLayer), settings.VesselColor);
    std::vector<std::string> labels;
    for (int shape : nav->fcad->GetLayerShapeNumbers(VesselLayer)) {
        double x, y;
        std::string text;
        // GetTextData picks out the label shapes. The labels shown are "GPS" and the first three
        // letters of "Echo", each drawn at width 2.
        if (nav->fcad->GetTextData(shape, x, y, text)) {
            labels.push_back(text);
            EXPECT_EQ(nav->fcad->GetShapeWidth(shape), 2);
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"GPS", "Ech"}));
    // The tracked sensor appears in the info box as its first three letters.
    EXPECT_NE(GgaOverlayText.find(" | Trk: Tra"), std::string::npos);
}

TEST_F(CycleWindow, SoundingAndReadouts)
{
    nav->BuildNavigationParameters(tmEdits());
    HighDepth = 12.5;
    LowDepth = 13.5;
    SpeedKnots = 4.2;
    at(kLat, kLon);
    tick();
    // One tick with depths gives exactly one sounding and the high-frequency depth.
    ASSERT_EQ(nav->fcad->SoundingPoints().size(), 1u);
    EXPECT_EQ(nav->fcad->Depth, 12.5);
    EXPECT_EQ(nav->fcad->Depth2, LowDepth) << "the low-frequency frame is shown";
    fRealtime->DepthFrameLo->hide();
    tick();
    // Depth2 follows whether the low-frequency frame is visible: it shows LowDepth while the frame
    // is shown and 0 once it is hidden.
    EXPECT_EQ(nav->fcad->Depth2, 0) << "the low-frequency frame is hidden";
    EXPECT_EQ(nav->fcad->Speed, 4.2);

    ShowDepthLabels = false;
    at(kLat + 5 * k25m, kLon);
    tick();
    // With depth labels off, a move of 125 m adds no sounding, so the count stays at 1.
    EXPECT_EQ(nav->fcad->SoundingPoints().size(), 1u) << "no soundings without depth labels";
}

TEST_F(CycleWindow, RealtimeWindowAndInfoBox)
{
    nav->BuildNavigationParameters(tmEdits());
    RtkAntennaHeight = 1.234;
    RtkTide = 0.456;
    nav->ZGPS1->DataReceived(ggaLine(5));
    tick();
    // The quality of the GGA, here 5, reaches the Fixed label. Heights are shown to two decimals,
    // so 1.234 becomes "1.23".
    EXPECT_EQ(fRealtime->Fixed->text(), "5");
    EXPECT_EQ(fRealtime->LAntennaH->text(), "1.23");
    // While the offsets window is shown the tide reads "-". Hiding it shows 0.456 as "0.46".
    EXPECT_EQ(fRealtime->LTideHt->text(), "-") << "the offsets window is shown";
    EXPECT_EQ(fRealtime->SatelliteLabel->text(), "12");
    EXPECT_EQ(GgaOverlayText.substr(0, 12), "RTK Float | ");
    Offsets->hide();
    tick();
    EXPECT_EQ(fRealtime->LTideHt->text(), "0.46");
    NoValidPosition = true;
    tick();
    // NoValidPosition replaces the whole info box text.
    EXPECT_EQ(GgaOverlayText, "*** EMPTY GGA - NO POSITION ***");
}

TEST_F(CycleWindow, LatencyIsMeasuredWhileItsWindowIsShown)
{
    nav->BuildNavigationParameters(tmEdits());
    auto* latency = new TfLatency(nav.get());
    at(kLat, kLon);
    tick();
    // While the latency window is hidden, no latency is written to it.
    EXPECT_TRUE(latency->eCurrentLatency->text().isEmpty());
    latency->show();
    tick();
    tick();
    EXPECT_EQ(latency->eCurrentLatency->text(), QString::number(LatencyCurrent));
    EXPECT_EQ(latency->eLatencyAveraged->text(), QString::number(LatencyAverage, 'f', 1));
}

// The cycle takes the projection from the device settings window at the start of a
// session, and the track distance and colour from the navigation settings window.
TEST_F(CycleWindow, TheSettingsWindowsDriveTheCycle)
{
    // Both settings windows must exist, because the cycle below reads only them.
    ASSERT_NE(FGPS, nullptr);
    ASSERT_NE(Navset, nullptr);
    const nav::GeodesyEdits e = tmEdits("27");
    const std::pair<plat::Edit*, std::string> edits[] = {
        {FGPS->edSMA, e.SemiMajorAxis}, {FGPS->edIF, e.Flattening}, {FGPS->edPPM, e.ScalePpm},
        {FGPS->edRX, e.RotationX},      {FGPS->edRY, e.RotationY},  {FGPS->edRZ, e.RotationZ},
        {FGPS->edSX, e.ShiftX},         {FGPS->edSY, e.ShiftY},     {FGPS->edSZ, e.ShiftZ},
        {FGPS->edCM, "27"},             {FGPS->edRL, "0"},          {FGPS->edSF, "0.9996"},
        {FGPS->edFE, "500000"},         {FGPS->edFN, "0"},
    };
    for (const auto& [edit, value] : edits)
        edit->setText(QString::fromStdString(value));
    FGPS->cbUseLCCProjection->setChecked(false);
    // With no argument, BuildNavigationParameters reads the device settings window's edits. This
    // gives the same TM string as tmEdits("27").
    nav->BuildNavigationParameters();
    EXPECT_EQ(TMParameters, "27 0 0.9996 500000 0");

    Navset->TrackDistance->setText("100");
    Navset->ColorTracklines1->setSelected(clPurple);
    // A GGA of quality 4 sends the track to track_fix, whose colour is then set from the settings
    // window.
    nav->ZGPS1->DataReceived(ggaLine(4));
    at(kLat, kLon);
    nav->tMapTimer(); // the timer reads the settings windows
    const geodesy::GridPoint g = tmGrid(kLat, kLon);
    EXPECT_NEAR(VesselEasting, g.easting, 1e-3);
    EXPECT_NEAR(VesselNorthing, g.northing, 1e-3);
    const int before = shapes("track_fix");
    // A track distance of 100 m means 50 m from the last point adds nothing. At 200 m one point is
    // added.
    at(kLat + 2 * k25m, kLon); // 50 m: less than the track distance
    nav->tMapTimer(); // the timer reads the settings windows
    EXPECT_EQ(shapes("track_fix"), before);
    at(kLat + 8 * k25m, kLon); // another 150 m
    nav->tMapTimer(); // the timer reads the settings windows
    EXPECT_EQ(shapes("track_fix"), before + 1);
    EXPECT_EQ(nav->fcad->GetLayerColor(nav->fcad->LayerByName("track_fix")), clPurple);
}
