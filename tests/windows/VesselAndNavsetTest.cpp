/*
 * Tests three windows through the operator's ways in (typing, buttons, Esc, the close box) and
 * checks what reaches the settings file: the vessel geometry window (TFShape), the navigation
 * settings window (TNavset) and the battery window (TfJoystick). The Geometry and NavSettings
 * fixtures derive from navtest::NavWindow, and their make() builds the main window before the
 * window under test, with nav as its parent. Every test must call make() first, because shape and
 * set stay null until then. Results are read back through stored() and ini(), message boxes
 * through plat::TestDialogs, and the red state of a box through its palette. Typing through QTest
 * needs the window shown and active first (showActive), since key clicks go to the focused box.
 */
#include "DeviceSettingsSupport.h"

#include "widgets/Dialogs.h"
#include "widgets/NumberBox.h"
#include "windows/Forms.h"
#include "windows/UMsg.h"
#include "windows/UShape.h"

#include <QCloseEvent>
#include <QTest>
#include <functional>

using namespace devtest;

namespace {

// Holds the shape window that make() creates; shapeEdits() and every test dereference shape, so
// nothing may run before make().
struct Geometry : navtest::NavWindow {
    TFShape* shape = nullptr;
    // create(false) runs first because the shape window is made with nav as its parent; the
    // returned pointer is the same one kept in shape.
    TFShape* make()
    {
        create(false);
        shape = new TFShape(nav.get());
        return shape;
    }
    // The five shape boxes in a fixed order (circle count, circle interval, first radius, bow
    // arrow, side arrow), so a test can compare the whole list at once, e.g. {"2", "10", "10",
    // "100", "0"} on a first run.
    QStringList shapeEdits() const
    {
        return {shape->edAmount->text(), shape->edInterval->text(), shape->edRadious->text(), shape->edBArrow->text(),
                shape->edLArrow->text()};
    }
};

// Fixture for the navigation settings window; set stays null until make().
struct NavSettings : navtest::NavWindow {
    TNavset* set = nullptr;
    TNavset* make()
    {
        create(false);
        nav->show(); // the main map's layers exist
        // Made after nav is shown, so the width boxes act on map layers that already exist and
        // layerWidth() can read them.
        set = new TNavset(nav.get());
        return set;
    }
    // Looks the layer up by name on the main map, then reads its width; the tests use this to see
    // a typed width take effect without a save.
    int layerWidth(const char* layer) const { return nav->fcad->GetLayerWidth(nav->fcad->LayerByName(layer)); }
};

// The window shown and active, so that typing goes into its boxes as the operator's does.
void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    // An ASSERT in a void helper only leaves the helper, so callers wrap showActive in
    // ASSERT_NO_FATAL_FAILURE to stop the test when the window never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// Types into the box as the operator does: into it, everything selected, the keys
// (Delete for nothing).
void typeInto(QLineEdit* box, const QString& keys)
{
    box->setFocus();
    // Selecting all makes the typed keys replace the whole text rather than append to it.
    box->selectAll();
    // An empty text cannot be typed as keys (keyClicks with nothing sends nothing and would leave
    // the old text), so Delete clears the selection instead.
    if (keys.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, keys);
}

// The texts of the message boxes shown, as the test's messages print them.
std::vector<std::string> told(const plat::TestDialogs& dialogs)
{
    std::vector<std::string> texts;
    // Keeps the dialogs' order, so a test can compare the exact sequence of messages.
    for (const QString& text : dialogs.texts())
        texts.push_back(text.toStdString());
    return texts;
}

// Red means the Base colour equals NumberBox::unreadableBase(); after a box is mended the tests
// expect any other base.
bool isRed(const QLineEdit* box) { return box->palette().color(QPalette::Base) == plat::NumberBox::unreadableBase(); }

// The close box of the window's frame: the window system's close, spontaneous.
void closeBox(QWidget* window)
{
    QCloseEvent close;
    // Sent to the QWindow handle, the path the window system's close takes, unlike
    // QWidget::close(), which the FullMap case uses as the program's own close.
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

// Tails of the refusal messages; a test prefixes the box's label and the quoted text, e.g. x +
// "\"27,5\" " + kNotANumber.
const char* const kNotANumber = "is not a number (\".\" separates the decimals, as in 27.5). Nothing was stored.";
const char* const kNotAWholeNumber = "is not a whole number. Nothing was stored.";

} // namespace

// ---- vessel geometry

TEST_F(Geometry, FirstRunShowsTheShapeDefaultsAndAnEmptyList)
{
    make();
    // With no settings file every box shows its default, the side arrow included at 0.
    EXPECT_EQ(shapeEdits(), (QStringList{"2", "10", "10", "100", "0"}));
    EXPECT_EQ(shape->lbSensors->count(), 0);
    EXPECT_TRUE(shape->cbShowSensorLabels->isChecked());
    EXPECT_EQ(ActiveTrackingSensor, -1);
    EXPECT_EQ(shape->edSensorName->text(), "Transducer");
    EXPECT_EQ(shape->cbSensorColor->selected(), clBlue);

    // The default button changes only the side arrow, 0 to 10; the other four boxes stay as they
    // were.
    shape->bDefault->Click();
    EXPECT_EQ(shapeEdits(), (QStringList{"2", "10", "10", "100", "10"}));
    EXPECT_EQ(stored("VESSEL_SHAPE", "Left right offset of arrow"), "<none>") << "stored only by Save && Hide";
    shape->show();
    // BitBtn1 is Save && Hide: it hides the window and writes the shape and sensor sections, Count
    // 0 here because the list is empty.
    shape->BitBtn1->Click();
    EXPECT_FALSE(shape->isVisible());
    EXPECT_EQ(stored("VESSEL_SHAPE", "Left right offset of arrow"), "10");
    EXPECT_EQ(stored("VESSEL_SHAPE", "Number of circles"), "2");
    EXPECT_EQ(stored("VESSEL_SENSORS", "Count"), "0");
}

TEST_F(Geometry, StoredShapeIsShownInTheGeneralNumberFormat)
{
    // The stored texts are shown in general number format: "2.50" as 2.5 and "1e2" as 100, while
    // "abc" for the radius leaves the default 10.
    navtest::writeSettings("[VESSEL_SHAPE]\r\nNumber of circles=3\r\nCirecle offset interval=2.50\r\n"
                           "Radious of first circle=abc\r\nArrow length to bow=1e2\r\n"
                           "Left right offset of arrow=-7.25\r\n");
    make();
    EXPECT_EQ(shapeEdits(), (QStringList{"3", "2.5", "10", "100", "-7.25"}));
}

TEST_F(Geometry, AddUpdateAndDeleteEditTheListInMemory)
{
    plat::TestDialogs dialogs;
    make();
    struct Case {
        const char* name;
        const char* x;
        const char* y;
        bool visible;
        const char* listed;
    };
    // Each listed row shows X and Y with two decimals (-4.125 becomes -4.13), keeps the name's
    // spaces, and adds "(hidden)" when the sensor is not visible.
    const Case adds[] = {{"Echo", "1.5", "-2", false, "Echo [1.50, -2.00] (hidden)"},
                         {"Bow", "0", "5", true, "Bow [0.00, 5.00]"},
                         {" Stern ", "0.0", "-4.125", true, " Stern  [0.00, -4.13]"}};
    for (const Case& c : adds) {
        shape->edSensorName->setText(c.name);
        shape->edSensorX->setText(c.x);
        shape->edSensorY->setText(c.y);
        shape->cbSensorVisible->setChecked(c.visible);
        shape->btnAddSensor->Click();
        // After each add, the name box is emptied and X goes back to "0.0", ready for the next
        // sensor.
        EXPECT_EQ(shape->lbSensors->items().last(), c.listed);
        EXPECT_EQ(shape->edSensorName->text(), "");
        EXPECT_EQ(shape->edSensorX->text(), "0.0");
    }
    ASSERT_EQ(VesselSensors.size(), 3u);
    EXPECT_EQ(VesselSensors[1].OffsetX, 0);
    // A sensor added from the boxes gets marker size 6, since the window has no box for it.
    EXPECT_EQ(VesselSensors[1].MarkerSize, 6);
    EXPECT_TRUE(dialogs.shown.empty());

    // A name of spaces only is refused with "Please enter a sensor name.", while " Stern " with
    // letters inside was taken as typed.
    shape->edSensorName->setText("   ");
    shape->btnAddSensor->Click();
    EXPECT_EQ(VesselSensors.size(), 3u);

    // With no row selected, Update and Delete each give their own message and leave the list as it
    // was.
    shape->lbSensors->setItemIndex(-1);
    shape->btnUpdateSensor->Click();
    shape->btnDeleteSensor->Click();
    EXPECT_EQ(dialogs.texts(), (std::vector<QString>{"Please enter a sensor name.", "Please select a sensor to update.",
                                                     "Please select a sensor to delete."}));

    // Update keeps the marker size and selects the row again.
    VesselSensors[1].MarkerSize = 9;
    // Setting the index does not load the sensor into the boxes here; the click handler
    // lbSensorsClick is called for that.
    shape->lbSensors->setItemIndex(1);
    shape->lbSensorsClick();
    EXPECT_EQ(shape->edSensorName->text(), "Bow");
    EXPECT_EQ(shape->edSensorY->text(), "5.00");
    shape->edSensorName->setText("Bow mast");
    pick(shape->cbSensorColor, clRed);
    // The marker size of 9 set directly on the sensor survives the update, since no box holds it.
    shape->btnUpdateSensor->Click();
    EXPECT_EQ(VesselSensors[1].Name, "Bow mast");
    EXPECT_EQ(VesselSensors[1].Color, clRed);
    EXPECT_EQ(VesselSensors[1].MarkerSize, 9);
    EXPECT_EQ(shape->lbSensors->itemIndex(), 1);

    // The visible box changes the selected sensor at once.
    shape->cbSensorVisible->setChecked(false);
    EXPECT_FALSE(VesselSensors[1].Visible);
    EXPECT_EQ(shape->lbSensors->items()[1], "Bow mast [0.00, 5.00] (hidden)");
    EXPECT_EQ(shape->lbSensors->itemIndex(), 1);

    // Deleting row 1 moves " Stern " from index 2 to index 1, and the list box follows with 2
    // rows.
    shape->btnDeleteSensor->Click();
    ASSERT_EQ(VesselSensors.size(), 2u);
    EXPECT_EQ(VesselSensors[1].Name, " Stern ");
    EXPECT_EQ(shape->lbSensors->count(), 2);
}

TEST_F(Geometry, SaveAndHideErasesTheSectionsOfALongerStoredList)
{
    // Five stored sensors with the active tracking sensor at 4; the test deletes rows 3 then 0,
    // higher first so the lower index still names the intended sensor: A B C D E becomes B C E.
    navtest::writeSettings("[VESSEL_SENSORS]\r\nCount=5\r\nActiveTrackingSensor=4\r\n"
                           "[SENSOR_0]\r\nName=A\r\n[SENSOR_1]\r\nName=B\r\n[SENSOR_2]\r\nName=C\r\n"
                           "[SENSOR_3]\r\nName=D\r\n[SENSOR_4]\r\nName=E\r\n");
    make();
    EXPECT_EQ(ActiveTrackingSensor, 4);
    EXPECT_EQ(shape->lbSensors->count(), 5);
    for (int row : {3, 0}) {
        shape->lbSensors->setItemIndex(row);
        shape->btnDeleteSensor->Click();
    }
    shape->cbShowSensorLabels->setChecked(false);
    EXPECT_FALSE(ShowSensorLabels);
    // The save handler is called directly, without showing the window; the kept sensors are
    // written as SENSOR_0 to SENSOR_2 and the sections beyond Count are removed.
    shape->BitBtn1Click();
    EXPECT_EQ(stored("VESSEL_SENSORS", "Count"), "3");
    EXPECT_EQ(stored("VESSEL_SENSORS", "ShowLabels"), "0");
    EXPECT_EQ(stored("VESSEL_SENSORS", "ActiveTrackingSensor"), "4") << "deleting does not change it";
    EXPECT_EQ(stored("SENSOR_0", "Name"), "B");
    EXPECT_EQ(stored("SENSOR_1", "Name"), "C");
    EXPECT_EQ(stored("SENSOR_2", "Name"), "E");
    EXPECT_FALSE(ini().sectionExists("SENSOR_3"));
    EXPECT_FALSE(ini().sectionExists("SENSOR_4"));
}

// ---- navigation settings

TEST_F(NavSettings, FirstShowingWithoutTheSectionKeepsTheDesignColours)
{
    make();
    // Before the first showing the boxes hold the design values; the showing replaces the widths
    // with the keys' defaults (vessel width 2 becomes 3), while the colours keep their design
    // values.
    EXPECT_EQ(set->VesselColor->selected(), clNavy) << "design values until the first showing";
    EXPECT_EQ(set->VesselWidth->text(), "2");
    set->show();
    struct Colour {
        plat::ColorBox* box;
        TColor design;
    };
    const Colour colours[] = {{set->VesselColor, clNavy}, {set->fcadColor, clWhite},
                              {set->ColorTracklines1, clGreen}, {set->ColorTracklines0, clYellow}};
    for (const Colour& c : colours)
        EXPECT_EQ(c.box->selected(), c.design) << c.box->objectName().toStdString();
    EXPECT_EQ(set->VesselWidth->text(), "3");
    EXPECT_EQ(set->TrackWidth->text(), "3");
    EXPECT_EQ(set->TrackDistance->text(), "20");
    EXPECT_TRUE(set->cLineOrDot->isChecked());
    EXPECT_EQ(set->edDepthAlert1->text(), "1");
    EXPECT_EQ(set->eVesselUpdateRate->text(), "500");
    // The widths read at showing already reach the map layers, not only the boxes.
    EXPECT_EQ(layerWidth("~~Varnek Vessel"), 3);
    EXPECT_EQ(layerWidth("track_nofix"), 3);
    EXPECT_EQ(nav->fcad->ViewBackgroundColor, clWhite) << "colour boxes are set without their change event";

    // Closing writes all nine keys of the section, the design colours included, so the next start
    // reads the same values.
    set->close();
    struct Case {
        const char* key;
        QString value;
    };
    const Case cases[] = {{"VesselWidth", "3"},
                          {"TrackWidth", "3"},
                          {"TrackDistance", "20"},
                          {"VesselColor", QString::number(clNavy)},
                          {"ColorTracklines1", QString::number(clGreen)},
                          {"ColorTracklines0", QString::number(clYellow)},
                          {"BackgroundColor", QString::number(clWhite)},
                          {"cLineOrDot", "1"},
                          {"edDepthAlert", "1"}};
    for (const Case& c : cases)
        EXPECT_EQ(stored("NAVIGATION_SETTINGS", c.key), c.value) << c.key;
    // Exactly the nine keys above: the update rate is not among those this section stores.
    EXPECT_EQ(ini().readSection("NAVIGATION_SETTINGS").size(), 9);
    EXPECT_TRUE(ini().sectionExists("Navset")) << "the placement";
}

TEST_F(NavSettings, AFreshInstallKeepsAWhiteMapThroughTheNextStart)
{
    // Start-up as the program runs it: the navigation settings window shows at once.
    start();
    // Navset is the window the start-up made; the test reads the colours it shows once the window
    // is shown.
    Navset->show();
    EXPECT_EQ(Navset->fcadColor->selected(), clWhite) << "the background the depth alarm gives back";
    EXPECT_EQ(Navset->VesselColor->selected(), clNavy);
    EXPECT_EQ(nav->fcad->ViewBackgroundColor, clWhite);
    // Closing the main window writes the white background into the settings file.
    nav->close();
    EXPECT_EQ(stored("NAVIGATION_SETTINGS", "BackgroundColor"), QString::number(clWhite));
    nav.reset();
    navtest::clearReferences();
    // The second start reads the file the first run wrote, so a fresh install keeps white after a
    // restart.
    start();
    EXPECT_EQ(nav->fcad->ViewBackgroundColor, clWhite);
}

// A width or distance stored by hand that is no number gets the key's default
// alone; the operator is told once, by the box's name as the window shows it.
TEST_F(NavSettings, AStoredValueThatCannotBeUsedKeepsItsDefaultAloneAndIsToldOnce)
{
    // "wide" and "2,5" are no whole numbers, so TrackWidth and TrackDistance take their defaults 3
    // and 20; edDepthAlert "2.5" is taken, since that box allows decimals.
    navtest::writeSettings("[NAVIGATION_SETTINGS]\nVesselWidth=4\nTrackWidth=wide\nTrackDistance=2,5\n"
                           "VesselColor=255\nBackgroundColor=12632256\ncLineOrDot=0\nedDepthAlert=2.5\n");
    plat::TestDialogs dialogs;
    make();
    set->show();
    EXPECT_EQ(set->TrackWidth->text(), "3") << "the key's default";
    EXPECT_EQ(set->TrackDistance->text(), "20") << "the key's default";
    // The default width reaches the track layer too, not only the box.
    EXPECT_EQ(layerWidth("track_fix"), 3);
    // Every other key is read.
    EXPECT_EQ(set->VesselWidth->text(), "4");
    EXPECT_EQ(set->VesselColor->selected(), clRed);
    EXPECT_EQ(set->fcadColor->selected(), clSilver);
    EXPECT_FALSE(set->cLineOrDot->isChecked());
    EXPECT_EQ(set->edDepthAlert1->text(), "2.5");
    // One message per unusable key, naming the box by its group and label, the stored text and the
    // value used.
    EXPECT_EQ(told(dialogs),
              (std::vector<std::string>{
                  "Track Lines (Fixed/Float) > Wid.: the stored text \"wide\" is not a whole number; 3 is used.",
                  "Track Lines (Fixed/Float) > Dist (m): the stored text \"2,5\" is not a whole number; 20 is used."}));
    set->hide();
    // A second showing reads the settings again without telling the operator a second time.
    set->show();
    EXPECT_EQ(dialogs.shown.size(), 2u) << "told once";
    set->close();
    // Closing writes the defaults in place of the unusable texts, and keeps the values that were
    // read.
    EXPECT_EQ(stored("NAVIGATION_SETTINGS", "edDepthAlert"), "2.5");
    EXPECT_EQ(stored("NAVIGATION_SETTINGS", "TrackWidth"), "3");
    EXPECT_EQ(stored("NAVIGATION_SETTINGS", "TrackDistance"), "20");
    EXPECT_EQ(stored("NAVIGATION_SETTINGS", "VesselColor"), "255");
}

TEST_F(NavSettings, EscSavesAsClosingDoes)
{
    make();
    set->show();
    set->edDepthAlert1->setText("3.5");
    // Esc hides the window and writes the box's text; the next showing reads 3.5 back.
    QTest::keyClick(set, Qt::Key_Escape);
    EXPECT_FALSE(set->isVisible());
    EXPECT_EQ(stored("NAVIGATION_SETTINGS", "edDepthAlert"), "3.5");
    set->show();
    EXPECT_EQ(set->edDepthAlert1->text(), "3.5") << "the next opening";
}

TEST_F(Geometry, EscSavesTheSensorsAndTheShape)
{
    make();
    shape->show();
    for (const char* name : {"Port", "Starboard", "Keel"}) {
        shape->edSensorName->setText(name);
        shape->btnAddSensor->Click();
    }
    shape->edAmount->setText("4");
    // Esc stores the whole list of three sensors (the last at SENSOR_2) and the typed circle
    // count, as Save && Hide would.
    QTest::keyClick(shape, Qt::Key_Escape);
    EXPECT_FALSE(shape->isVisible());
    EXPECT_EQ(stored("VESSEL_SENSORS", "Count"), "3");
    EXPECT_EQ(stored("SENSOR_2", "Name"), "Keel");
    EXPECT_EQ(stored("VESSEL_SHAPE", "Number of circles"), "4");
}

TEST_F(NavSettings, EmptiedEditsTakeTheirFallbacks)
{
    make();
    set->show();
    struct Case {
        plat::Edit* edit;
        const char* fallback;
    };
    // An emptied box takes a fallback at once, not the key's default: vessel width 2 (default 3),
    // track distance 1 (default 20), depth alert 0.
    const Case cases[] = {{set->VesselWidth, "2"}, {set->TrackWidth, "2"}, {set->TrackDistance, "1"},
                          {set->edDepthAlert1, "0"}};
    for (const Case& c : cases) {
        c.edit->setText("");
        EXPECT_EQ(c.edit->text(), c.fallback) << c.edit->objectName().toStdString();
    }
    // The fallback width applies to the vessel layer and to all three track layers.
    EXPECT_EQ(layerWidth("~~Varnek Vessel"), 2);
    for (const char* track : {"track_fix", "track_float", "track_nofix"})
        EXPECT_EQ(layerWidth(track), 2) << track;
    set->TrackWidth->setText("7");
    EXPECT_EQ(layerWidth("track_float"), 7);
}

TEST_F(NavSettings, UpdateRateSetsTheNavigationTimer)
{
    make();
    // Until the rate box changes, the map timer keeps the main window's own 200 ms.
    EXPECT_EQ(nav->tMap->interval(), 200) << "the main window's own interval until the rate changes";
    struct Case {
        const char* text;
        int interval;
    };
    // A text that is no number (empty too) keeps the rate in force.
    const Case cases[] = {{"20", 50},   {"5000", 5000}, {"", 5000}, {"50", 50},  {"0", 50},
                          {"750", 750}, {"fast", 750},  {"7,5", 750}, {"7.5", 750}};
    for (const Case& c : cases) {
        set->eVesselUpdateRate->setText(c.text);
        EXPECT_EQ(nav->tMap->interval(), c.interval) << c.text;
    }
    set->eVesselUpdateRate->setText("500");
    // The up-down control steps by 50 here: 500 becomes 550, and the timer follows the new text.
    set->UpDown4->stepUp();
    EXPECT_EQ(set->eVesselUpdateRate->text(), "550");
    EXPECT_EQ(nav->tMap->interval(), 550);
}

TEST_F(NavSettings, ColourChangesApplyAtOnceAndSurviveTheNextShowing)
{
    make();
    set->show();
    // A picked background colour reaches the map at once, before any save.
    pick(set->fcadColor, clNavy);
    EXPECT_EQ(nav->fcad->ViewBackgroundColor, clNavy);
    pick(set->VesselColor, clRed);
    EXPECT_EQ(nav->fcad->GetLayerColor(nav->fcad->LayerByName("~~Varnek Vessel")), clRed);

    // A custom colour is stored and restored as its decimal value.
    set->ColorTracklines1->PickCustomColor = [](TColor) { return std::optional<TColor>(0x00123456); };
    set->ColorTracklines1->setCurrentIndex(plat::ColorBox::kCustomItem);
    // Setting the index and then emitting activated is the sequence an operator's choice of the
    // custom item produces.
    emit set->ColorTracklines1->activated(plat::ColorBox::kCustomItem);
    set->close();
    // The custom colour is written as its decimal value and selected again at the next showing.
    EXPECT_EQ(stored("NAVIGATION_SETTINGS", "ColorTracklines1"), QString::number(0x00123456));
    EXPECT_EQ(stored("NAVIGATION_SETTINGS", "BackgroundColor"), QString::number(clNavy));
    set->show();
    EXPECT_EQ(set->VesselColor->selected(), clRed);
    EXPECT_EQ(set->ColorTracklines1->selected(), 0x00123456);
}

// ---- number boxes: the vessel geometry window

// "Add" and "Update" store the sensor boxes into the list: a text that is no number
// stops them, naming the box, and the list keeps what it had; never an offset 0.
TEST_F(Geometry, AddAndUpdateRefuseAnOffsetThatIsNoNumber)
{
    plat::TestDialogs dialogs;
    make();
    VesselSensors = {{"Echo", 3, 1}};
    shape->RefreshSensorList();
    ASSERT_NO_FATAL_FAILURE(showActive(shape));
    const QString x = "Sensor Locations > X Offset (Stbd +): ", y = "Sensor Locations > Y Offset (Bow +): ";
    struct Case {
        // Member pointers let one table cover both offset boxes and both the Add and Update
        // buttons.
        plat::Edit* TFShape::*box;
        plat::Button* TFShape::*confirmation;
        const char* typed;
        QString message;
    };
    const Case cases[] = {
        {&TFShape::edSensorX, &TFShape::btnUpdateSensor, "27,5", x + "\"27,5\" " + kNotANumber},
        {&TFShape::edSensorY, &TFShape::btnUpdateSensor, "abc", y + "\"abc\" " + kNotANumber},
        {&TFShape::edSensorX, &TFShape::btnUpdateSensor, "", x + "\"\" " + kNotANumber},
        {&TFShape::edSensorX, &TFShape::btnAddSensor, "27,5", x + "\"27,5\" " + kNotANumber},
        {&TFShape::edSensorY, &TFShape::btnAddSensor, "-1,5", y + "\"-1,5\" " + kNotANumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + (shape->*c.confirmation)->text().toStdString());
        // Each case reselects row 0 and reloads the boxes, so the previous case's text does not
        // carry over.
        shape->lbSensors->setItemIndex(0);
        shape->lbSensorsClick();
        shape->edSensorName->setText("Bow");
        QLineEdit* box = shape->*c.box;
        typeInto(box, c.typed);
        EXPECT_EQ(box->text(), c.typed);
        // The box turns red while the text is typed, before any button is pressed.
        EXPECT_TRUE(isRed(box));
        // Cleared so each case checks only its own message.
        dialogs.shown.clear();
        (shape->*c.confirmation)->Click();
        EXPECT_EQ(told(dialogs), std::vector<std::string>{c.message.toStdString()});
        ASSERT_EQ(VesselSensors.size(), 1u) << "nothing added";
        EXPECT_EQ(VesselSensors[0].Name, "Echo");
        EXPECT_EQ(VesselSensors[0].OffsetX, 3);
        EXPECT_EQ(VesselSensors[0].OffsetY, 1);
        // The list row shows the stored offsets, unchanged by the refused text.
        EXPECT_EQ(shape->lbSensors->items(), QStringList{"Echo [3.00, 1.00]"});
        EXPECT_TRUE(box->hasFocus()) << "the operator goes on in the box";
        EXPECT_EQ(box->text(), c.typed) << "the text stays to be mended";
    }

    // Typed as numbers, they are stored.
    shape->lbSensors->setItemIndex(0);
    shape->lbSensorsClick();
    typeInto(shape->edSensorX, "27.5");
    typeInto(shape->edSensorY, "-1.5");
    dialogs.shown.clear();
    // Once both boxes hold numbers, Update stores 27.5 and -1.5 without a message, and the row
    // shows them with two decimals.
    shape->btnUpdateSensor->Click();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(VesselSensors[0].OffsetX, 27.5);
    EXPECT_EQ(VesselSensors[0].OffsetY, -1.5);
    EXPECT_EQ(shape->lbSensors->items(), QStringList{"Echo [27.50, -1.50]"});
}

// "Save && Hide" stores the shape boxes, which the navigation cycle draws with:
// a text that is no number stops it, naming the box; nothing reaches the
// settings file and the window stays up.
TEST_F(Geometry, SaveAndHideRefusesAShapeSizeThatIsNoNumber)
{
    plat::TestDialogs dialogs;
    navtest::writeSettings("[VESSEL_SHAPE]\r\nNumber of circles=3\r\n");
    make();
    VesselSensors = {{"Echo", 3, 1}}; // added in this showing, stored by the save
    ASSERT_NO_FATAL_FAILURE(showActive(shape));
    // Snapshot of the settings file: each refused save must leave it byte for byte.
    const QByteArray before = navtest::bytesOf(navtest::settingsPath());
    struct Case {
        plat::Edit* TFShape::*box;
        const char* typed;
        QString message;
    };
    const Case cases[] = {
        {&TFShape::edAmount, "27,5", QString("Vessel Shape > Total number of circles: \"27,5\" ") + kNotAWholeNumber},
        {&TFShape::edAmount, "2.5", QString("Vessel Shape > Total number of circles: \"2.5\" ") + kNotAWholeNumber},
        {&TFShape::edInterval, "abc", QString("Vessel Shape > Offset to next circle: \"abc\" ") + kNotANumber},
        {&TFShape::edRadious, "", QString("Vessel Shape > Radious of first circle: \"\" ") + kNotANumber},
        {&TFShape::edBArrow, "1,5", QString("Vessel Shape > Arrow's longitudal length: \"1,5\" ") + kNotANumber},
        {&TFShape::edLArrow, "x", QString("Vessel Shape > Arrow's sideward length: \"x\" ") + kNotANumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* box = shape->*c.box;
        // The text in force is typed back after each case, so the next case has only its own bad
        // box.
        const QString good = box->text();
        typeInto(box, c.typed);
        EXPECT_EQ(box->text(), c.typed) << "no character dropped";
        EXPECT_TRUE(isRed(box));
        dialogs.shown.clear();
        shape->BitBtn1->Click();
        EXPECT_EQ(told(dialogs), std::vector<std::string>{c.message.toStdString()});
        EXPECT_TRUE(shape->isVisible());
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(navtest::bytesOf(navtest::settingsPath()), before) << "nothing stored";
        // Typing the good text back makes it the box's text again before the next box is tried.
        typeInto(box, good);
    }
    typeInto(shape->edAmount, "12");
    typeInto(shape->edInterval, "2.5");
    dialogs.shown.clear();
    shape->BitBtn1->Click();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(shape->isVisible());
    EXPECT_EQ(stored("VESSEL_SHAPE", "Number of circles"), "12");
    EXPECT_EQ(stored("VESSEL_SHAPE", "Cirecle offset interval"), "2.5");
    // The sensor added in memory reaches the file with the shape, OffsetX 3.
    EXPECT_EQ(stored("SENSOR_0", "OffsetX"), "3");
}

// Esc, the window's other way out, saves as "Save && Hide" does, with the shape
// sizes in force put back where a box holds no number; the operator is told which.
// A sensor box is stored only by "Add" and "Update", and is left as it is.
TEST_F(Geometry, EscPutsBackTheShapeSizesInForceAndSaves)
{
    plat::TestDialogs dialogs;
    make();
    ASSERT_NO_FATAL_FAILURE(showActive(shape));
    typeInto(shape->edAmount, "4");
    // Leaving the box with 4 makes 4 circles the value in force; the later "27,5" is then put back
    // to 4, not to the stored 2.
    QTest::keyClick(shape->edAmount, Qt::Key_Tab); // left with 4: 4 rings in force
    typeInto(shape->edAmount, "27,5");
    typeInto(shape->edInterval, "abc");
    typeInto(shape->edSensorX, "27,5");
    QTest::keyClick(shape->edSensorX, Qt::Key_Escape);
    EXPECT_FALSE(shape->isVisible());
    // Both put-back boxes are named in one message, separated by a newline; the interval had never
    // been left with a number, so its 10 comes back.
    EXPECT_EQ(told(dialogs),
              std::vector<std::string>{"Vessel Shape > Total number of circles: \"27,5\" is not a whole number; 4 is put "
                                   "back.\nVessel Shape > Offset to next circle: \"abc\" is not a number (\".\" "
                                   "separates the decimals); 10 is put back."});
    EXPECT_EQ(shape->edAmount->text(), "4");
    EXPECT_EQ(shape->edInterval->text(), "10");
    EXPECT_EQ(stored("VESSEL_SHAPE", "Number of circles"), "4");
    EXPECT_EQ(stored("VESSEL_SHAPE", "Cirecle offset interval"), "10");
    // Count stays 0: the text typed into the X box was never added, so Esc stores no sensor.
    EXPECT_EQ(stored("VESSEL_SENSORS", "Count"), "0");
    EXPECT_EQ(shape->edSensorX->text(), "27,5");
}

// A sensor's offset or marker size stored by hand that is no number: the sensor
// takes the key's default, its other values are read, and the operator is told
// once, by the box the value is typed into.
TEST_F(Geometry, ASensorNumberStoredByHandThatIsNoNumberTakesItsDefaultAndIsToldOnce)
{
    // Sensor 0 has an X of "27,5" and a marker size of "big"; sensor 1 has a Y of "abc"; its "$A"
    // marker size is read as 10 with no message.
    navtest::writeSettings("[VESSEL_SENSORS]\r\nCount=2\r\n"
                           "[SENSOR_0]\r\nName=Echo\r\nOffsetX=27,5\r\nOffsetY=1.5\r\nColor=255\r\nMarkerSize=big\r\n"
                           "[SENSOR_1]\r\nName=Bow\r\nOffsetX=2\r\nOffsetY=abc\r\nMarkerSize=$A\r\n");
    make();
    // The message window is made after the sensors were read; the test still expects each refusal
    // once in its memo once events are processed.
    new TFMsg(nav.get());
    QApplication::processEvents();
    ASSERT_EQ(VesselSensors.size(), 2u);
    EXPECT_EQ(VesselSensors[0].OffsetX, 0);
    EXPECT_EQ(VesselSensors[0].OffsetY, 1.5);
    EXPECT_EQ(VesselSensors[0].Color, clRed);
    EXPECT_EQ(VesselSensors[0].MarkerSize, 6);
    EXPECT_EQ(VesselSensors[1].OffsetX, 2);
    EXPECT_EQ(VesselSensors[1].OffsetY, 0);
    EXPECT_EQ(VesselSensors[1].MarkerSize, 10);
    EXPECT_EQ(shape->lbSensors->items(), (QStringList{"Echo [0.00, 1.50]", "Bow [2.00, 0.00]"}));
    const char* const told[] = {
        "Sensor \"Echo\", Sensor Locations > X Offset (Stbd +): the stored text \"27,5\" is not a number (\".\" "
        "separates the decimals); 0 is used.",
        "Sensor \"Echo\", Marker size: the stored text \"big\" is not a whole number; 6 is used.",
        "Sensor \"Bow\", Sensor Locations > Y Offset (Bow +): the stored text \"abc\" is not a number (\".\" "
        "separates the decimals); 0 is used."};
    QApplication::processEvents();
    for (const char* text : told) {
        // Each refusal appears exactly once, both in the events log and in the message window.
        EXPECT_EQ(countOf(navtest::eventsLog(), text), 1) << text;
        EXPECT_EQ(FMsg->Msg->lines().filter(text).size(), 1) << text;
    }
}

// In Turkish the refusal names the box as the Turkish window shows it.
TEST_F(Geometry, TheRefusalNamesTheBoxAsTheWindowShowsItInTurkish)
{
    navtest::installTurkish();
    plat::TestDialogs dialogs;
    make();
    // Switching to Turkish after make() renames the boxes, and the refusal takes the box's Turkish
    // label.
    nav->Turkish1->trigger();
    VesselSensors = {{"Echo", 3, 1}};
    shape->RefreshSensorList();
    ASSERT_NO_FATAL_FAILURE(showActive(shape));
    shape->lbSensors->setItemIndex(0);
    typeInto(shape->edSensorX, "27,5");
    shape->btnUpdateSensor->Click();
    EXPECT_EQ(told(dialogs), std::vector<std::string>{"Sensör Konumları > X Ofseti (Sancak +): \"27,5\" bir sayı "
                                                      "değil (ondalık ayırıcı \".\", örneğin 27.5). Hiçbir şey "
                                                      "kaydedilmedi."});
    // The refused update leaves the stored offset at 3, as in English.
    EXPECT_EQ(VesselSensors[0].OffsetX, 3);
}

// ---- number boxes: the navigation settings window

// The boxes the program goes by while they are typed into: a "," is shown, not
// dropped, the box turns red, and the value in force stays (never a number typed
// on the way, never 500 or 50 for a text that is no number).
TEST_F(NavSettings, ABoxThatHoldsNoNumberIsRedAndTheValueInForceStays)
{
    plat::TestDialogs dialogs;
    make();
    ASSERT_NO_FATAL_FAILURE(showActive(set));
    typeInto(set->eVesselUpdateRate, "750");
    // Return makes 750 the interval in force before any bad text is typed.
    QTest::keyClick(set->eVesselUpdateRate, Qt::Key_Return);
    ASSERT_EQ(nav->tMap->interval(), 750);
    struct Case {
        plat::Edit* TNavset::*box;
        const char* typed;
        const char* shown; // the widths take two characters
        std::function<int()> inForce;
        int expected;
    };
    const Case cases[] = {
        {&TNavset::VesselWidth, "2,5", "2,", [this] { return layerWidth("~~Varnek Vessel"); }, 3},
        {&TNavset::TrackWidth, "x", "x", [this] { return layerWidth("track_float"); }, 3},
        {&TNavset::TrackDistance, "27,5", "27,5", {}, 0},
        {&TNavset::eVesselUpdateRate, "27,5", "27,5", [this] { return nav->tMap->interval(); }, 750},
        {&TNavset::eVesselUpdateRate, "", "", [this] { return nav->tMap->interval(); }, 750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* box = set->*c.box;
        const QString good = box->text();
        typeInto(box, c.typed);
        EXPECT_EQ(box->text(), c.shown);
        EXPECT_TRUE(isRed(box));
        if (c.inForce) {
            EXPECT_EQ(c.inForce(), c.expected);
        }
        // Typing the good text back clears the red state, and the next case starts from a box
        // holding a number.
        typeInto(box, good);
        EXPECT_FALSE(isRed(box));
    }
    // A number takes effect while it is typed, without Return.
    typeInto(set->eVesselUpdateRate, "1250");
    EXPECT_EQ(nav->tMap->interval(), 1250) << "a number works as it is typed";
    EXPECT_TRUE(dialogs.shown.empty()) << "no conversion error";
}

// The window's close writes its settings: leaving it with a box that holds no
// number puts back the value in force, so no text that is no number is written.
// The operator's leaving (Esc, the close box) tells which boxes; the program's
// own close (the full map) puts them back without a message box.
TEST_F(NavSettings, LeavingWithABoxThatHoldsNoNumberPutsBackTheValueInForce)
{
    plat::TestDialogs dialogs;
    make();
    enum class Leave { Esc, CloseBox, FullMap };
    for (const Leave leave : {Leave::Esc, Leave::CloseBox, Leave::FullMap}) {
        SCOPED_TRACE(int(leave));
        ASSERT_NO_FATAL_FAILURE(showActive(set));
        // 35 with Return is the distance in force; "27,5" typed afterwards is what leaving must
        // undo.
        typeInto(set->TrackDistance, "35");
        QTest::keyClick(set->TrackDistance, Qt::Key_Return);
        typeInto(set->TrackDistance, "27,5");
        typeInto(set->edDepthAlert1, "abc");
        dialogs.shown.clear();
        switch (leave) {
        case Leave::Esc:
            QTest::keyClick(set->edDepthAlert1, Qt::Key_Escape);
            break;
        case Leave::CloseBox:
            closeBox(set);
            break;
        case Leave::FullMap:
            // close() is the program's own close, the one the full map uses; it puts the values
            // back without a message.
            set->close();
            break;
        }
        EXPECT_FALSE(set->isVisible());
        const std::vector<std::string> leaving{
            "Track Lines (Fixed/Float) > Dist (m): \"27,5\" is not a whole number; 35 is put back.\nAlert > Shallow "
            "Water: \"abc\" is not a number (\".\" separates the decimals); 1 is put back."};
        // Only the operator's leaving (Esc or the close box) tells, in one message naming both
        // boxes.
        EXPECT_EQ(told(dialogs), leave == Leave::FullMap ? std::vector<std::string>{} : leaving);
        EXPECT_EQ(set->TrackDistance->text(), "35");
        // The depth alert goes back to 1, the value read when the window first showed, and both
        // put-back values are what the file gets.
        EXPECT_EQ(set->edDepthAlert1->text(), "1");
        EXPECT_EQ(stored("NAVIGATION_SETTINGS", "TrackDistance"), "35");
        EXPECT_EQ(stored("NAVIGATION_SETTINGS", "edDepthAlert"), "1");
    }
}

// ---- battery window

TEST_F(DeviceSettings, BatteryWindowHidesWithinASecondUnlessTheMessageIsTqm)
{
    struct Case {
        const char* message;
        bool staysShown;
    };
    // The sounder message decides the battery window: it stays shown only with "Varnek TQM".
    const Case cases[] = {{"NMEA DPT", false}, {"Varnek TQM", true}};
    for (const Case& c : cases) {
        // Written before make(), so the window reads this message when it is created.
        navtest::writeSettings(std::string("[SENSOR COMUNICATION SETTINGS]\r\ncSBESMessage=") + c.message + "\r\n");
        make();
        auto* battery = new TfJoystick(nav.get());
        EXPECT_EQ(battery->Timer1->interval(), 1000);
        EXPECT_TRUE(battery->Timer1->enabled());
        battery->show();
        // A direct call stands for one tick of the one-second timer.
        battery->Timer1Timer();
        EXPECT_EQ(battery->isVisible(), c.staysShown) << c.message;
        if (!c.staysShown) {
            // Hidden for the rest of the run, also when the message becomes "Varnek TQM".
            pick(gps->cSBESMessage, "Varnek TQM");
            battery->Timer1Timer();
            EXPECT_FALSE(battery->isVisible());
            EXPECT_TRUE(battery->Timer1->enabled());
        }
        battery->pBattery->setCaption("12.60");
        EXPECT_EQ(battery->pBattery->caption(), "12.60");
        // The main window is dropped so the next case starts again from its own settings.
        nav.reset();
    }
}

TEST_F(DeviceSettings, BatteryWindowTimerHidesItOnItsOwn)
{
    navtest::writeSettings("[SENSOR COMUNICATION SETTINGS]\r\ncSBESMessage=NMEA DPT\r\n");
    make();
    auto* battery = new TfJoystick(nav.get());
    battery->show();
    // Here the real timer fires through the event loop and hides the window without a direct call.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !battery->isVisible(); }));
}
