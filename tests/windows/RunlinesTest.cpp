#include "canvas/VarnekCanvas.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "values/Shared.h"
#include "widgets/Dialogs.h"
#include "widgets/OwnTextColor.h"
#include "widgets/QtColor.h"
#include "windows/Forms.h"
#include "windows/URunlines.h"
#include "windows/unavigation.h"

#include "NumberBoxTyping.h"
#include "support/TestDirs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>

namespace {

using Path = std::vector<TWorldPoint>;

// A micrometre: grid coordinates of millions of metres carry about 1e-9 of rounding.
constexpr double kTol = 1e-6;

// The point at a distance from an origin in a direction in degrees counter-clockwise from east.
TWorldPoint polar(TWorldPoint origin, double headingDeg, double distance)
{
    const double a = headingDeg * std::numbers::pi / 180;
    return {origin.X + distance * std::cos(a), origin.Y + distance * std::sin(a)};
}

void expectNear(TWorldPoint actual, TWorldPoint expected, const std::string& what)
{
    EXPECT_NEAR(actual.X, expected.X, kTol) << what;
    EXPECT_NEAR(actual.Y, expected.Y, kTol) << what;
}

void expectPath(const Path& actual, const Path& expected, const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i)
        expectNear(actual[i], expected[i], what + ", vertex " + std::to_string(i));
}

const TWorldPoint kStart{512340.5, 4567890.25};

// The map's mouse button codes.
constexpr int kLeft = 1;
constexpr int kRight = 2;

// The generator with the main window and its map, the day's events log in a
// folder of its own and the date fixed.
struct Runlines : testing::Test {
    plat::TestClock clock; // 2024-05-07
    plat::TestDialogs dialogs;
    std::unique_ptr<TFNav> nav;
    std::unique_ptr<TfRunline1> window;

    Runlines()
    {
        LogFolder = testsupport::TestDirs::dataRoot() + "/2024-05-07/LOG/";
        QDir().mkpath(QString::fromStdString(LogFolder));
        QFile::remove(logPath());
    }
    static QString logPath() { return QString::fromStdString(LogFolder) + "2024-05-07 Events.log"; }
    ~Runlines() override
    {
        window.reset();
        nav.reset();
        fRunline1 = nullptr;
        FNav = nullptr;
    }
    void create()
    {
        window.reset(); // before its owner
        nav = std::make_unique<TFNav>();
        nav->fcad->resize(800, 600);
        window = std::make_unique<TfRunline1>(nav.get());
    }
    TVarnekCanvas& map() { return *nav->fcad; }

    // Every open polyline on the runline layer, in drawing order.
    std::vector<Path> runlineShapes()
    {
        std::vector<Path> paths;
        const int layer = map().LayerByName("Varnek_Runlines");
        if (layer < 0)
            return paths;
        for (int n : map().GetLayerShapeNumbers(layer)) {
            EXPECT_EQ(map().GetShapeType(n), skPolyline) << "shape " << n;
            Path p;
            for (int i = 0; i < map().GetVertexCount(n); ++i)
                p.push_back({map().GetVertexX(n, i), map().GetVertexY(n, i)});
            paths.push_back(p);
        }
        return paths;
    }
    // The texts of the events log's records.
    std::vector<std::string> logTexts()
    {
        QFile f(logPath());
        std::vector<std::string> texts;
        if (!f.open(QIODevice::ReadOnly))
            return texts;
        for (const QString& record : QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts)) {
            EXPECT_TRUE(record.startsWith("Auto Event:\t")) << record.toStdString();
            texts.push_back(record.section('\t', 2).toStdString());
        }
        return texts;
    }
    // The colour the window gives its status (shown where it reads, else black or white).
    QColor statusColor() const { return plat::toQColor(plat::ownTextColor(window->lRouteStatus)); }
    void type(const QString& key)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(window->eSpacing->edit(), &press);
    }
};

// The perpendicular lines of a straight route: stations every spacing from its start.
std::vector<Path> acrossStraight(TWorldPoint start, double heading, int stations, double spacing, double length)
{
    std::vector<Path> lines;
    for (int i = 0; i < stations; ++i) {
        const TWorldPoint q = polar(start, heading, spacing * i);
        lines.push_back({polar(q, heading + 90, length), polar(q, heading - 90, length)});
    }
    return lines;
}

using numbertest::markedRed;
using numbertest::typeOver;

QString settingsText()
{
    QFile f(QString::fromStdString(GetIniFileName()));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<missing>");
}

// What the operator is told (and the events log holds) of a spacing or length whose
// text is no number while the design value is in force.
const std::string kSpacingInForce = "Step 2: Spacing (meters) > Spacing: the text is not a number (\".\" separates the "
                                    "decimals); 10 is used until it can be read.";
const std::string kLengthInForce = "Step 2: Spacing (meters) > Length: the text is not a number (\".\" separates the "
                                   "decimals); 100 is used until it can be read.";

void writeSettings(const std::string& text)
{
    plat::TextFile f(QString::fromStdString(GetIniFileName()), plat::TextFile::Mode::Write);
    ASSERT_TRUE(f.isOpen());
    f.write(text);
}

} // namespace

// ---- creation and settings

TEST_F(Runlines, CreationReadsItsSettingsWithTheirDefaults)
{
    struct Case {
        const char* file;
        const char* spacing;
        const char* length;
        bool perpendicular;
    };
    const Case cases[] = {
        {"", "10", "100", true},
        {"[RUNLINE]\nSpacing=25\nLength=abc\nPerpendicular=0\n", "25", "abc", false},
        {"[runline ]\n Spacing =7.5\nPerpendicular=1\n", "7.5", "100", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeSettings(c.file);
        create();
        EXPECT_EQ(window->windowTitle(), "Runline Generator");
        EXPECT_EQ(window->eSpacing->text(), c.spacing);
        EXPECT_EQ(window->eLength->text(), c.length);
        EXPECT_EQ(window->rbPerpendicular->isChecked(), c.perpendicular);
        EXPECT_EQ(window->rbParallel->isChecked(), !c.perpendicular);
        EXPECT_EQ(window->lRouteStatus->text(), "No route drawn");
        EXPECT_EQ(statusColor(), plat::toQColor(clGray));
        EXPECT_FALSE(window->RouteSet());
        EXPECT_EQ(window->RunlineLayer(), -1);
        EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(logTexts().empty()) << "setting the edits generates nothing without a route";
    }
}

TEST_F(Runlines, GenerateStoresTheTextsAsTypedAndTheLineType)
{
    create();
    window->SetRoute({kStart, polar(kStart, 0, 25)});
    window->eSpacing->setText("12.5");
    window->eLength->setText("-5");
    window->rbParallel->setChecked(true);
    window->bGenerate->Click();
    const plat::IniFile ini(GetIniFileName());
    EXPECT_EQ(ini.readString("RUNLINE", "Spacing", ""), "12.5");
    EXPECT_EQ(ini.readString("RUNLINE", "Length", ""), "-5");
    EXPECT_EQ(ini.readString("RUNLINE", "Perpendicular", ""), "0");
    EXPECT_TRUE(dialogs.shown.empty());

    // A window created afterwards starts with them.
    window.reset();
    window = std::make_unique<TfRunline1>(nav.get());
    EXPECT_EQ(window->eSpacing->text(), "12.5");
    EXPECT_EQ(window->eLength->text(), "-5");
    EXPECT_TRUE(window->rbParallel->isChecked());
}

// "Generate" stores the spacing and the length: with a text that is no number in
// either it is refused, naming the box as the window shows it, the focus back in
// it; nothing is stored. Meanwhile the lines are drawn with the number in force
// (the one stored), which the operator is told once.
TEST_F(Runlines, GenerateRefusesABoxThatIsNoNumberAndStoresNothing)
{
    writeSettings("[RUNLINE]\nSpacing=12.5\nLength=40\nPerpendicular=1\n");
    create();
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    window->SetRoute({kStart, polar(kStart, 0, 25)});
    const auto drawn = runlineShapes();
    const QString stored = settingsText();
    const struct {
        plat::LabeledEdit* box;
        const char* text;
        const char* shown;
    } cases[] = {
        {window->eSpacing, "27,5", "Step 2: Spacing (meters) > Spacing"},
        {window->eSpacing, "abc", "Step 2: Spacing (meters) > Spacing"},
        {window->eSpacing, "", "Step 2: Spacing (meters) > Spacing"},
        {window->eLength, "1,5e2", "Step 2: Spacing (meters) > Length"},
        {window->eLength, "", "Step 2: Spacing (meters) > Length"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString before = c.box->text();
        const size_t start = logTexts().size();
        dialogs.shown.clear();
        typeOver(c.box->edit(), c.text);
        EXPECT_TRUE(markedRed(c.box->edit()));
        window->rbParallel->setFocus();
        window->bGenerate->Click();
        EXPECT_EQ(dialogs.texts(), std::vector<QString>{QString("%1: \"%2\" is not a number (\".\" separates the "
                                                                "decimals, as in 27.5). Nothing was stored.")
                                                            .arg(c.shown, c.text)});
        EXPECT_TRUE(c.box->edit()->hasFocus());
        EXPECT_EQ(settingsText(), stored);
        const std::vector<std::string> logged = logTexts();
        EXPECT_EQ(logged.back(), "Runlines generated - Spacing: 12.5, Length: 40");
        const std::string told = (QString(c.shown) + ": the text is not a number (\".\" separates the decimals); %1 "
                                                     "is used until it can be read.")
                                     .arg(c.box == window->eSpacing ? "12.5" : "40")
                                     .toStdString();
        EXPECT_EQ(std::count(logged.begin() + start, logged.end(), told), 1);
        const auto shapes = runlineShapes();
        ASSERT_EQ(shapes.size(), drawn.size());
        for (size_t i = 0; i < drawn.size(); ++i)
            expectPath(shapes[i], drawn[i], "shape " + std::to_string(i));
        c.box->setText(before);
    }
}

// The window is left with numbers in its boxes: Close and Esc (and the close box,
// which runs Esc's step) put back the number in force (the last the operator left
// the box with), tell which, and the lines are drawn with it.
TEST_F(Runlines, LeavingPutsBackTheNumbersInForce)
{
    writeSettings("");
    create();
    window->SetRoute({kStart, polar(kStart, 0, 25)});
    const struct {
        const char* what;
        std::function<void()> leave;
    } routes[] = {{"Close", [&] { window->bClose->Click(); }},
                  {"Esc", [&] { QTest::keyClick(window.get(), Qt::Key_Escape); }}};
    for (const auto& route : routes) {
        SCOPED_TRACE(route.what);
        window->show();
        window->activateWindow();
        QApplication::processEvents();
        dialogs.shown.clear();
        typeOver(window->eSpacing->edit(), "12.5");
        window->eLength->edit()->setFocus(); // left with 12.5
        typeOver(window->eSpacing->edit(), "12,5");
        route.leave();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->eSpacing->text(), "12.5");
        EXPECT_EQ(dialogs.texts(), std::vector<QString>{"Step 2: Spacing (meters) > Spacing: \"12,5\" is not a "
                                                        "number (\".\" separates the decimals); 12.5 is put back."});
        EXPECT_EQ(logTexts().back(), "Runlines generated - Spacing: 12.5, Length: 100");
        EXPECT_EQ(runlineShapes().size(), 4u) << "the route and stations at 0, 12.5 and 25 m";
    }

    // The main window's close of the tool windows at the end of the run asks nothing.
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    typeOver(window->eSpacing->edit(), "12,5");
    dialogs.shown.clear();
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs.shown.empty());
}

// A spacing or length stored by hand that is no number stays in its box, red (the
// settings are written by Generate only, which refuses it); the design value is drawn
// with, told once by the box's name.
TEST_F(Runlines, AStoredSpacingOrLengthThatIsNoNumberIsLeftAloneAndToldOnce)
{
    writeSettings("[RUNLINE]\nSpacing=27,5\nLength=1OO\nPerpendicular=1\n");
    create();
    EXPECT_EQ(window->eSpacing->text(), "27,5");
    EXPECT_EQ(window->eLength->text(), "1OO");
    EXPECT_TRUE(markedRed(window->eSpacing->edit()));
    EXPECT_TRUE(markedRed(window->eLength->edit()));
    for (int route = 0; route < 2; ++route)
        window->SetRoute({kStart, polar(kStart, 0, 25)});
    EXPECT_EQ(logTexts(), (std::vector<std::string>{kSpacingInForce, kLengthInForce,
                                                    "Runlines generated - Spacing: 10, Length: 100",
                                                    "Runlines generated - Spacing: 10, Length: 100"}));
    EXPECT_EQ(runlineShapes().size(), 4u);
}

TEST_F(Runlines, ShowingRestoresThePlaceButNotTheSize)
{
    writeSettings("[fRunline1]\nLeft=140\nTop=90\nWidth=900\nHeight=800\n");
    create();
    const QSize designed = window->size();
    window->show();
    EXPECT_EQ(window->pos(), QPoint(140, 90));
    EXPECT_EQ(window->size(), designed);
}

// ---- drawing the route

TEST_F(Runlines, DrawRoutePutsTheMapIntoPolylineDrawingOnTheRouteLayer)
{
    create();
    map().AddLayer("Surveyed");
    window->bDrawRoute->Click();
    const int routeLayer = map().LayerByName("Varnek_Route");
    ASSERT_GE(routeLayer, 0);
    EXPECT_EQ(map().CurrentLayer, routeLayer);
    EXPECT_EQ(map().ToolMode, dtPolyline);
    EXPECT_FALSE(map().KeepToolMode);
    EXPECT_EQ(window->lRouteStatus->text(), "Drawing... (right-click to finish)");
    EXPECT_EQ(statusColor(), plat::toQColor(clBlue));

    // The operator draws three vertices and finishes with the right button; the main
    // window's draw-end handler passes the route on.
    int px[3] = {100, 400, 600}, py[3] = {500, 450, 100};
    Path clicked;
    for (int i = 0; i < 3; ++i) {
        map().MouseDown(kLeft, 0, px[i], py[i]);
        double x = 0, y = 0;
        map().ScreenToWorld(px[i], py[i], x, y);
        clicked.push_back({x, y});
    }
    map().MouseDown(kRight, 0, 600, 100);
    EXPECT_EQ(map().ToolMode, dtNone);
    window->SetRoute(map().GetRoutePoints());
    EXPECT_EQ(window->lRouteStatus->text(), "Route: 3 points");
    EXPECT_EQ(statusColor(), plat::toQColor(clGreen));
    expectPath(window->Route(), clicked, "route");

    // A second "Draw Route" forgets the route and empties both layers; a route layer
    // that exists is reused.
    const auto routeShapes = map().GetLayerShapeNumbers(routeLayer);
    ASSERT_EQ(routeShapes.size(), 1u);
    ASSERT_FALSE(runlineShapes().empty());
    window->bDrawRoute->Click();
    EXPECT_EQ(map().LayerByName("Varnek_Route"), routeLayer);
    EXPECT_TRUE(map().GetLayerShapeNumbers(routeLayer).empty());
    EXPECT_TRUE(runlineShapes().empty());
    EXPECT_TRUE(window->Route().empty());
    EXPECT_FALSE(window->RouteSet());
    EXPECT_EQ(map().CurrentLayer, routeLayer);
}

TEST_F(Runlines, AOneClickRouteIsRejectedAndDrawsNothing)
{
    create();
    window->SetRoute({kStart});
    EXPECT_EQ(window->lRouteStatus->text(), "Need at least 2 points");
    EXPECT_EQ(statusColor(), plat::toQColor(clRed));
    EXPECT_FALSE(window->RouteSet());
    EXPECT_EQ(map().LayerByName("Varnek_Runlines"), -1);
    EXPECT_TRUE(logTexts().empty());

    window->eSpacing->setText("20"); // no regeneration without a route
    window->bGenerate->Click();
    EXPECT_EQ(dialogs.texts(), std::vector<QString>{"Please draw a route first."});
    EXPECT_EQ(map().LayerByName("Varnek_Runlines"), -1);
    EXPECT_TRUE(logTexts().empty());
    EXPECT_FALSE(plat::IniFile(GetIniFileName()).sectionExists("RUNLINE")) << "nothing stored";
}

// Draw Route, one click and the right button on the map: the main window hands the
// too short route over, the generator refuses it and the map has left drawing.
TEST_F(Runlines, AOneClickRouteDrawnOnTheMapIsRefusedAndEndsTheDrawing)
{
    create();
    window->show();
    // A one-click shape drawn with the map's own tools is no route.
    map().ToolMode = dtPolyline;
    map().MouseDown(kLeft, 0, 200, 200);
    map().MouseDown(kRight, 0, 200, 200);
    EXPECT_EQ(window->lRouteStatus->text(), "No route drawn");

    window->SetRoute({kStart, polar(kStart, 0, 25)});
    ASSERT_FALSE(runlineShapes().empty());
    window->bDrawRoute->Click();
    map().MouseDown(kLeft, 0, 300, 300);
    map().MouseDown(kRight, 0, 300, 300);
    EXPECT_EQ(window->lRouteStatus->text(), "Need at least 2 points");
    EXPECT_EQ(statusColor(), plat::toQColor(clRed));
    EXPECT_FALSE(window->RouteSet());
    EXPECT_TRUE(runlineShapes().empty()) << "nothing drawn";
    EXPECT_TRUE(map().GetLayerShapeNumbers(map().LayerByName("Varnek_Route")).empty());
    EXPECT_EQ(map().ToolMode, dtNone);
    EXPECT_EQ(logTexts().size(), 1u) << "only the first route's generation";

    // A route drawn afterwards is taken as before.
    window->bDrawRoute->Click();
    for (int x : {100, 400})
        map().MouseDown(kLeft, 0, x, 300);
    map().MouseDown(kRight, 0, 400, 300);
    EXPECT_EQ(window->lRouteStatus->text(), "Route: 2 points");
    EXPECT_TRUE(window->RouteSet());
}

// ---- the lines

class RunlinesAcross : public Runlines, public testing::WithParamInterface<double> {};

// 25 m with spacing 10 and length 100: the route's copy, then lines at 0, 10 and 20 m,
// each 200 m long and centred on the route.
TEST_P(RunlinesAcross, AStraightRouteGetsAStationEverySpacing)
{
    const double heading = GetParam();
    create();
    const Path route{kStart, polar(kStart, heading, 25)};
    window->SetRoute(route);
    EXPECT_EQ(window->lRouteStatus->text(), "Route: 2 points");
    const auto shapes = runlineShapes();
    ASSERT_EQ(shapes.size(), 4u);
    expectPath(shapes[0], route, "copy of the route");
    const auto expected = acrossStraight(kStart, heading, 3, 10, 100);
    for (size_t i = 0; i < expected.size(); ++i)
        expectPath(shapes[i + 1], expected[i], "station " + std::to_string(i));
    EXPECT_EQ(window->RunlineLayer(), map().LayerByName("Varnek_Runlines"));
    EXPECT_EQ(map().CurrentLayer, window->RunlineLayer()) << "the new layer becomes current";
    EXPECT_EQ(logTexts(), std::vector<std::string>{"Runlines generated - Spacing: 10, Length: 100"});
}

INSTANTIATE_TEST_SUITE_P(Headings, RunlinesAcross, testing::Values(0.0, 63.0, 90.0, 241.0));

TEST_F(Runlines, ParallelLinesOnBothSidesAtWholeSpacings)
{
    create();
    window->eLength->setText("35");
    window->rbParallel->setChecked(true);
    const double heading = 21;
    const Path route{kStart, polar(kStart, heading, 25)};
    window->SetRoute(route);
    const auto shapes = runlineShapes();
    ASSERT_EQ(shapes.size(), 7u);
    expectPath(shapes[0], route, "copy of the route");
    for (int k = 1; k <= 3; ++k) {
        const double o = 10.0 * k;
        expectPath(shapes[2 * k - 1], {polar(route[0], heading + 90, o), polar(route[1], heading + 90, o)},
                   "left " + std::to_string(k));
        expectPath(shapes[2 * k], {polar(route[0], heading - 90, o), polar(route[1], heading - 90, o)},
                   "right " + std::to_string(k));
    }
}

struct FallbackCase {
    const char* spacing;
    const char* length;
    bool perpendicular;
    // The events log: what the operator is told, then the generation's record.
    std::vector<std::string> logged;
};

class RunlinesFallback : public Runlines, public testing::WithParamInterface<FallbackCase> {};

// Non-positive numbers draw as 10 and 100, the log shows them as typed; a text that
// is no number leaves the value in force (here the design value), which the log
// shows, and the operator is told once.
TEST_P(RunlinesFallback, UnusableTextsBehaveAsTheDefaults)
{
    const FallbackCase& c = GetParam();
    create();
    window->eSpacing->setText(c.spacing);
    window->eLength->setText(c.length);
    window->rbParallel->setChecked(!c.perpendicular);
    const Path route{kStart, polar(kStart, 0, 25)};
    window->SetRoute(route);
    const auto shapes = runlineShapes();
    std::vector<Path> expected{route};
    if (c.perpendicular) {
        for (const Path& p : acrossStraight(kStart, 0, 3, 10, 100))
            expected.push_back(p);
    } else {
        for (int k = 1; k <= 10; ++k)
            for (double side : {90.0, -90.0})
                expected.push_back({polar(route[0], side, 10.0 * k), polar(route[1], side, 10.0 * k)});
    }
    ASSERT_EQ(shapes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        expectPath(shapes[i], expected[i], "shape " + std::to_string(i));
    EXPECT_EQ(logTexts(), c.logged);
    window->SetRoute(route);
    EXPECT_EQ(logTexts().size(), c.logged.size() + 1) << "told once";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RunlinesFallback,
    testing::Values(FallbackCase{"0", "-5", true, {"Runlines generated - Spacing: 0, Length: -5"}},
                    FallbackCase{"abc", "-5", true, {kSpacingInForce, "Runlines generated - Spacing: 10, Length: -5"}},
                    FallbackCase{"0", "-5", false, {"Runlines generated - Spacing: 0, Length: -5"}},
                    FallbackCase{"27,5", "", false,
                                 {kSpacingInForce, kLengthInForce, "Runlines generated - Spacing: 10, Length: 100"}}));

TEST_F(Runlines, ARepeatedVertexIsSkippedAcrossAndTakesTheOtherNormalAlongside)
{
    create();
    const TWorldPoint a = kStart, b = polar(a, 0, 20), c = polar(b, 90, 20);
    window->SetRoute({a, b, b, c});
    auto shapes = runlineShapes();
    ASSERT_EQ(shapes.size(), 7u) << "the copy and three stations on each real segment";
    std::vector<Path> expected = acrossStraight(a, 0, 3, 10, 100);
    for (const Path& p : acrossStraight(b, 90, 3, 10, 100))
        expected.push_back(p);
    for (size_t i = 0; i < expected.size(); ++i)
        expectPath(shapes[i + 1], expected[i], "station " + std::to_string(i));

    window->eLength->setText("10");
    window->rbParallel->setChecked(true);
    shapes = runlineShapes();
    ASSERT_EQ(shapes.size(), 3u);
    expectPath(shapes[1], {polar(a, 90, 10), polar(b, 90, 10), polar(b, 180, 10), polar(c, 180, 10)}, "left");
    expectPath(shapes[2], {polar(a, -90, 10), polar(b, -90, 10), polar(b, 0, 10), polar(c, 0, 10)}, "right");
}

TEST_F(Runlines, ATurnBackKeepsTheOffsetVertexAtTheRoute)
{
    create();
    window->eSpacing->setText("30");
    window->eLength->setText("30");
    window->rbParallel->setChecked(true);
    const TWorldPoint a = kStart, b = polar(a, 45, 100), c = polar(b, 45 + 180, 60);
    window->SetRoute({a, b, c});
    const auto shapes = runlineShapes();
    ASSERT_EQ(shapes.size(), 3u);
    for (int side = 1; side <= 2; ++side) {
        ASSERT_EQ(shapes[side].size(), 3u);
        const TWorldPoint v = shapes[side][1];
        EXPECT_LE(std::hypot(v.X - b.X, v.Y - b.Y), 30 * 0.001) << "side " << side;
    }
    expectNear(shapes[1][0], polar(a, 135, 30), "start, left");
    expectNear(shapes[1][2], polar(c, 225 + 90, 30), "end, left: the way back's own normal");
}

// ---- regeneration

TEST_F(Runlines, TypingFifteenRegeneratesAfterEachKeystroke)
{
    create();
    window->SetRoute({kStart, polar(kStart, 0, 25)});
    window->eSpacing->edit()->clear();
    const size_t before = logTexts().size();
    type("1");
    type("5");
    EXPECT_EQ(window->eSpacing->text(), "15");
    const std::vector<std::string> log = logTexts();
    ASSERT_EQ(log.size(), before + 2u);
    EXPECT_EQ(log[before], "Runlines generated - Spacing: 1, Length: 100");
    EXPECT_EQ(log[before + 1], "Runlines generated - Spacing: 15, Length: 100");
    const auto shapes = runlineShapes();
    const auto expected = acrossStraight(kStart, 0, 2, 15, 100);
    ASSERT_EQ(shapes.size(), 3u);
    expectPath(shapes[1], expected[0], "station 0");
    expectPath(shapes[2], expected[1], "station 15");
}

TEST_F(Runlines, SwitchingTheLineTypeRegeneratesOnce)
{
    create();
    window->rbPerpendicular->click(); // already checked: nothing, and no route anyway
    window->SetRoute({kStart, polar(kStart, 0, 25)});
    window->rbParallel->click();
    EXPECT_EQ(runlineShapes().size(), 21u) << "the copy and ten offsets on each side";
    window->rbPerpendicular->click();
    EXPECT_EQ(runlineShapes().size(), 4u);
    EXPECT_EQ(logTexts().size(), 3u) << "the route, then one per switch";
}

TEST_F(Runlines, ClearRemovesTheLinesAndForgetsTheRouteButKeepsTheDrawnRoute)
{
    create();
    window->bDrawRoute->Click();
    map().MouseDown(kLeft, 0, 100, 100);
    map().MouseDown(kLeft, 0, 300, 300);
    map().MouseDown(kRight, 0, 300, 300);
    window->SetRoute(map().GetRoutePoints());
    ASSERT_GT(runlineShapes().size(), 1u);
    const size_t logged = logTexts().size();

    window->bClear->Click();
    EXPECT_TRUE(runlineShapes().empty());
    EXPECT_GE(map().LayerByName("Varnek_Runlines"), 0) << "the layer stays";
    EXPECT_EQ(map().GetLayerShapeNumbers(map().LayerByName("Varnek_Route")).size(), 1u);
    EXPECT_TRUE(window->Route().empty());
    EXPECT_FALSE(window->RouteSet());
    EXPECT_EQ(window->lRouteStatus->text(), "No route drawn");
    EXPECT_EQ(statusColor(), plat::toQColor(clGray));

    window->eSpacing->setText("5");
    EXPECT_TRUE(runlineShapes().empty()) << "no regeneration after Clear";
    EXPECT_EQ(logTexts().size(), logged);
}

TEST_F(Runlines, WithoutTheMainWindowOnlyTheLogLineIsWritten)
{
    window = std::make_unique<TfRunline1>(nullptr);
    window->bDrawRoute->Click();
    window->SetRoute({kStart, polar(kStart, 0, 25)});
    EXPECT_EQ(window->lRouteStatus->text(), "Route: 2 points");
    EXPECT_EQ(window->RunlineLayer(), -1);
    EXPECT_EQ(logTexts().size(), 1u);
    window->bClear->Click();
    EXPECT_FALSE(window->RouteSet());
}

TEST_F(Runlines, ATinySpacingIsRefusedBeforeAnyLineIsMade)
{
    create();
    window->SetRoute({kStart, polar(kStart, 30, 25)});
    window->eLength->setText("1");
    window->eSpacing->edit()->clear();
    for (const char* key : {"1", "e", "-", "3", "0", "0"})
        type(key);
    EXPECT_EQ(window->eSpacing->text(), "1e-300");
    EXPECT_EQ(window->lRouteStatus->text(), "Too many runlines: increase the spacing");
    EXPECT_EQ(statusColor(), plat::toQColor(clRed));
    ASSERT_EQ(runlineShapes().size(), 1u) << "only the copy of the route";
    window->rbParallel->click();
    EXPECT_EQ(runlineShapes().size(), 1u);
    EXPECT_EQ(window->lRouteStatus->text(), "Too many runlines: increase the spacing");
    // A spacing that gives few lines again draws them and says so.
    window->eSpacing->edit()->clear();
    type("5");
    EXPECT_EQ(runlineShapes().size(), 1u) << "a length of 1 holds no parallel copy at 5";
    window->eLength->setText("10");
    window->bGenerate->Click();
    EXPECT_EQ(runlineShapes().size(), 5u);
    EXPECT_EQ(window->lRouteStatus->text(), "Route: 2 points");
    EXPECT_EQ(statusColor(), plat::toQColor(clGreen));
}
