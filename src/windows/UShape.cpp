/*
 * Shows a fixed-size dialog for two groups of settings: the five sizes of the vessel symbol and
 * the program-wide list of vessel sensors. The constructor builds the widgets, attaches number
 * boxes while the edits still hold their design texts, and then fills the edits from the settings
 * file and the stored sensors. The kShapeKeys table links each settings key to its edit, so
 * loading, "Save && Hide" and "Default" all go through the same five entries. "Add", "Update" and
 * "Delete" change VesselSensors in memory and notify the navigation and GPS windows when they
 * exist. Only "Save && Hide" or Esc writes the sensor list to storage.
 */
#include "windows/UShape.h"

#include "app/RuntimeTranslation.h"
#include "navigation/VesselSensorSettings.h"
#include "platform/CodePage.h"
#include "platform/Format.h"
#include "platform/IniFile.h"
#include "values/Shared.h"
#include "widgets/Dialogs.h"
#include "widgets/Fonts.h"
#include "widgets/NumberBox.h"
#include "windows/FormPlacement.h"
#include "windows/Forms.h"
#include "windows/MessageWindowLine.h"
#include "windows/NumberBoxChecks.h"
#include "windows/NumberBoxReading.h"
#include "windows/UGPS.h"
#include "windows/unavigation.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>

namespace {

// Settings section that holds the five shape keys.
const char* const kShape = "VESSEL_SHAPE";

// The vessel symbol's keys with their edit, default when missing, and the
// "Default" button's text.
struct ShapeKey {
    const char* key;
    // Pointer to the edit member, applied as this->*edit, so a single loop can reach any of the
    // five edits.
    plat::Edit* TFShape::*edit;
    // Used when the key is missing from the settings file, while button is the text that "Default"
    // puts into the edit.
    double missing;
    const char* button;
};
// The key strings are the names stored in the settings file as they stand. Changing one makes a
// stored value be read as missing.
const ShapeKey kShapeKeys[] = {
    {"Number of circles", &TFShape::edAmount, 2, "2"},
    {"Cirecle offset interval", &TFShape::edInterval, 10, "10"},
    {"Radious of first circle", &TFShape::edRadious, 10, "10"},
    {"Arrow length to bow", &TFShape::edBArrow, 100, "100"},
    {"Left right offset of arrow", &TFShape::edLArrow, 0, "10"},
};

plat::Edit* edit(const char* name, const QString& text, QWidget* parent)
{
    // The parent widget owns the edit under Qt's parent ownership.
    auto* e = new plat::Edit(parent);
    e->setObjectName(name);
    e->setText(text);
    return e;
}

plat::Button* button(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new plat::Button(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

TFShape::TFShape(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_reports(ShowInMessageWindow)
{
    FShape = this;
    // BuildForm must come before FormCreate, because FormCreate writes into the edits that
    // BuildForm creates.
    BuildForm();
    FormCreate();
}

void TFShape::BuildForm()
{
    setObjectName("FShape");
    KeepPlaceOfThisRun(this);
    setWindowTitle("Vessel Geometry");
    setFont(plat::makeFont("Segoe UI", 9));
    setFixedSize(330, 520);

    auto* shape = new plat::GroupBox("Vessel Shape", this);
    // Both group boxes are placed at absolute positions inside the fixed 330x520 window.
    shape->setGeometry(8, 6, 314, 176);
    auto* shapeGrid = new QGridLayout(shape);
    shapeGrid->setVerticalSpacing(4);
    edAmount = edit("edAmount", "2", shape);
    edInterval = edit("edInterval", "10", shape);
    edRadious = edit("edRadious", "10", shape);
    edBArrow = edit("edBArrow", "100", shape);
    edLArrow = edit("edLArrow", "10", shape);
    const std::pair<const char*, plat::Edit*> rows[] = {{"Total number of circles", edAmount},
                                                        {"Offset to next circle", edInterval},
                                                        {"Radious of first circle", edRadious},
                                                        {"Arrow's longitudal length", edBArrow},
                                                        {"Arrow's sideward length", edLArrow}};
    // The count 5 matches the rows array: a label goes in column 0 and an 80-pixel edit in column
    // 1.
    for (int i = 0; i < 5; ++i) {
        shapeGrid->addWidget(new plat::Label(rows[i].first, shape), i, 0);
        rows[i].second->setFixedWidth(80);
        shapeGrid->addWidget(rows[i].second, i, 1);
    }

    // Kept so that the number checks can be limited to the shape boxes or to the sensor boxes.
    m_shapeGroup = shape;
    auto* sensors = new plat::GroupBox("Sensor Locations", this);
    m_sensorGroup = sensors;
    sensors->setGeometry(8, 188, 314, 284);
    auto* grid = new QGridLayout(sensors);
    grid->setVerticalSpacing(4);
    edSensorName = edit("edSensorName", "Transducer", sensors);
    edSensorX = edit("edSensorX", "0.0", sensors);
    edSensorY = edit("edSensorY", "0.0", sensors);
    cbSensorColor = new plat::ColorBox(sensors);
    cbSensorColor->setObjectName("cbSensorColor");
    cbSensorColor->setSelected(clBlue);
    cbSensorVisible = new plat::CheckBox("Visible", sensors);
    cbSensorVisible->setObjectName("cbSensorVisible");
    cbSensorVisible->setChecked(true);
    grid->addWidget(new plat::Label("Name", sensors), 0, 0);
    // The edits span two columns so they line up with the colour box and the check box in row 3.
    grid->addWidget(edSensorName, 0, 1, 1, 2);
    grid->addWidget(new plat::Label("X Offset (Stbd +)", sensors), 1, 0);
    grid->addWidget(edSensorX, 1, 1, 1, 2);
    grid->addWidget(new plat::Label("Y Offset (Bow +)", sensors), 2, 0);
    grid->addWidget(edSensorY, 2, 1, 1, 2);
    grid->addWidget(cbSensorColor, 3, 0, 1, 2);
    grid->addWidget(cbSensorVisible, 3, 2);
    auto* buttons = new QHBoxLayout;
    btnAddSensor = button("btnAddSensor", "Add", sensors);
    btnUpdateSensor = button("btnUpdateSensor", "Update", sensors);
    btnDeleteSensor = button("btnDeleteSensor", "Delete", sensors);
    for (plat::Button* b : {btnAddSensor, btnUpdateSensor, btnDeleteSensor})
        buttons->addWidget(b);
    grid->addLayout(buttons, 4, 0, 1, 3);
    lbSensors = new plat::ListBox(sensors);
    lbSensors->setObjectName("lbSensors");
    grid->addWidget(lbSensors, 5, 0, 1, 3);
    cbShowSensorLabels = new plat::CheckBox("Show Sensor Labels", sensors);
    cbShowSensorLabels->setObjectName("cbShowSensorLabels");
    cbShowSensorLabels->setChecked(true);
    grid->addWidget(cbShowSensorLabels, 6, 0, 1, 3);

    bDefault = button("bDefault", "Default", this);
    bDefault->setGeometry(8, 480, 100, 30);
    // In Qt texts "&&" shows as a single ampersand.
    BitBtn1 = new plat::BitBtn("Save && Hide", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(192, 480, 130, 30);

    DeclareNumberBoxes();

    bDefault->OnClick = [this] { bDefaultClick(); };
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    btnAddSensor->OnClick = [this] { btnAddSensorClick(); };
    btnUpdateSensor->OnClick = [this] { btnUpdateSensorClick(); };
    btnDeleteSensor->OnClick = [this] { btnDeleteSensorClick(); };
    lbSensors->OnClick = [this] { lbSensorsClick(); };
    cbSensorVisible->OnClick = [this] { cbSensorVisibleClick(); };
    cbShowSensorLabels->OnClick = [this] { cbShowSensorLabelsClick(); };
}

// Before the settings are loaded: the design values are the boxes' first finished entries.
void TFShape::DeclareNumberBoxes()
{
    using plat::NumberBox;
    // Only the circle count is restricted to whole numbers, while the other six boxes use the
    // default kind.
    new NumberBox(edAmount, "Total number of circles", NumberBox::Kind::Whole);
    new NumberBox(edInterval, "Offset to next circle");
    new NumberBox(edRadious, "Radious of first circle");
    new NumberBox(edBArrow, "Arrow's longitudal length");
    new NumberBox(edLArrow, "Arrow's sideward length");
    new NumberBox(edSensorX, "X Offset (Stbd +)");
    new NumberBox(edSensorY, "Y Offset (Bow +)");
}

void TFShape::FormCreate()
{
    {
        // The block closes the settings file before the sensors are loaded.
        const plat::IniFile ini(GetIniFileName());
        for (const ShapeKey& k : kShapeKeys) {
            // The circle count is read as an integer and the other keys as floats. A missing key
            // gives its default, so without a "Number of circles" entry the box shows "2".
            const QString text = k.edit == &TFShape::edAmount
                                     ? QString::number(ini.readInteger(kShape, k.key, int(k.missing)))
                                     : QString::fromStdString(plat::floatToStr(ini.readFloat(kShape, k.key, k.missing)));
            (this->*k.edit)->setText(text);
        }
    }
    LoadSensors();
    RefreshSensorList();
}

void TFShape::LoadSensors()
{
    // The list of sensor numbers that could not be read is captured by value in the deferred
    // report, so it outlives this call. A delay of 0 runs the report once the event loop turns.
    const std::vector<nav::UnreadableSensorNumber> unreadable = nav::LoadVesselSensors();
    cbShowSensorLabels->setChecked(ShowSensorLabels);
    // Told when the windows of the start are there to show it.
    QTimer::singleShot(0, this, [this, unreadable] { ReportStoredSensorNumbers(unreadable); });
}

// A sensor's offset or marker size stored by hand that is no number: the sensor
// uses the key's default, which "Save && Hide" stores; the operator is told once,
// by the box the offset is typed into.
void TFShape::ReportStoredSensorNumbers(const std::vector<nav::UnreadableSensorNumber>& unreadable)
{
    for (const nav::UnreadableSensorNumber& u : unreadable) {
        // MarkerSize is the only key treated as a whole number, so it gets its own message.
        const bool whole = u.Key == "MarkerSize";
        // OffsetX and OffsetY are named after the boxes that show them, and any other key is named
        // as the marker size.
        const QString name = u.Key == "OffsetX"   ? ShownBoxName(edSensorX)
                             : u.Key == "OffsetY" ? ShownBoxName(edSensorY)
                                                  : TranslatedText("Marker size");
        const char* pattern = whole ? "Sensor \"%1\", %2: the stored text \"%3\" is not a whole number; %4 is used."
                                    : "Sensor \"%1\", %2: the stored text \"%3\" is not a number (\".\" separates "
                                      "the decimals); %4 is used.";
        // The report key is unique per sensor and key, for example "SENSOR_3 OffsetX", so
        // m_reports tells each one at most once.
        m_reports.report("SENSOR_" + std::to_string(u.Index) + " " + u.Key,
                         TranslatedText(pattern).arg(plat::fromAnsi(u.Sensor), name, plat::fromAnsi(u.Stored),
                                                     QString::fromStdString(plat::floatToStr(u.Used))));
    }
}

void TFShape::RefreshSensorList()
{
    QStringList items;
    for (const TVesselSensor& s : VesselSensors)
        items << plat::fromAnsi(nav::SensorListText(s));
    // The whole list is rebuilt from VesselSensors, which is why callers select the row again
    // afterwards.
    lbSensors->setItems(items);
}

void TFShape::SaveSensors()
{
    // The check box state is copied into ShowSensorLabels before the save is called.
    ShowSensorLabels = cbShowSensorLabels->isChecked();
    nav::SaveVesselSensors();
}

void TFShape::BitBtn1Click()
{
    // The navigation cycle draws the vessel with these boxes while the window is hidden.
    if (RefuseUnreadableNumbers(m_shapeGroup))
        return;
    {
        plat::IniFile ini(GetIniFileName());
        for (const ShapeKey& k : kShapeKeys)
            ini.writeString(kShape, k.key, (this->*k.edit)->text());
    }
    SaveSensors();
    // The window is hidden rather than closed because it lives for the whole run.
    hide();
}

void TFShape::reject()
{
    // Esc leaves the window the only way it has, saving, with the shape sizes in
    // force put back where a box holds no number. (The sensor boxes are stored
    // only by "Add" and "Update".)
    if (PutBackUnreadableNumbers(m_shapeGroup))
        BitBtn1Click();
}

void TFShape::bDefaultClick()
{
    for (const ShapeKey& k : kShapeKeys)
        (this->*k.edit)->setText(k.button);
}

bool TFShape::EditedSensor(TVesselSensor& sensor) const
{
    // Trimming makes a name of only spaces count as blank.
    if (edSensorName->text().trimmed().isEmpty()) {
        plat::Dialogs::get().info("Please enter a sensor name.");
        return false;
    }
    // Never an offset of 0 in place of a text that is no number ("27,5").
    if (RefuseUnreadableNumbers(m_sensorGroup))
        return false;
    sensor.Name = plat::toAnsi(edSensorName->text());
    // The fallback of 0 is used only when the box has no number in force, since unreadable text
    // was already refused.
    sensor.OffsetX = NumberInForce(edSensorX, 0);
    sensor.OffsetY = NumberInForce(edSensorY, 0);
    sensor.Color = cbSensorColor->selected();
    sensor.Visible = cbSensorVisible->isChecked();
    return true;
}

int TFShape::SelectedSensor() const
{
    const int row = lbSensors->itemIndex();
    // Returns -1 when nothing is selected or the row is beyond the list.
    return row >= 0 && row < int(VesselSensors.size()) ? row : -1;
}

void TFShape::ClearSensorEdits()
{
    edSensorName->setText("");
    // Puts the offsets back to the same "0.0" that the boxes started with.
    edSensorX->setText("0.0");
    edSensorY->setText("0.0");
}

void TFShape::btnAddSensorClick()
{
    TVesselSensor sensor;
    if (!EditedSensor(sensor))
        return;
    // New sensors always get marker size 6, since this window has no control for it.
    sensor.MarkerSize = 6;
    VesselSensors.push_back(sensor);
    RefreshSensorList();
    ClearSensorEdits();
    if (FNav)
        FNav->VesselSensorAdded();
    if (FGPS)
        FGPS->SensorListChanged(-1);
}

void TFShape::btnUpdateSensorClick()
{
    const int row = SelectedSensor();
    if (row < 0) {
        plat::Dialogs::get().info("Please select a sensor to update.");
        return;
    }
    TVesselSensor& sensor = VesselSensors[std::size_t(row)];
    // The changes are made on a copy, so a refused edit leaves the stored sensor untouched, and
    // fields not edited here, such as MarkerSize, are kept.
    TVesselSensor edited = sensor;
    if (!EditedSensor(edited))
        return;
    sensor = edited;
    RefreshSensorList();
    // Selects the row again, because the refresh replaced the list items.
    lbSensors->setItemIndex(row);
    if (FGPS)
        FGPS->SensorListChanged(-1);
}

void TFShape::btnDeleteSensorClick()
{
    const int row = SelectedSensor();
    if (row < 0) {
        plat::Dialogs::get().info("Please select a sensor to delete.");
        return;
    }
    // The row was checked against the list size in SelectedSensor before erase.
    VesselSensors.erase(VesselSensors.begin() + row);
    RefreshSensorList();
    ClearSensorEdits();
    if (FNav)
        FNav->VesselSensorDeleted(row);
    if (FGPS)
        FGPS->SensorListChanged(row);
}

void TFShape::lbSensorsClick()
{
    const int row = SelectedSensor();
    if (row < 0)
        return;
    const TVesselSensor& s = VesselSensors[std::size_t(row)];
    edSensorName->setText(plat::fromAnsi(s.Name));
    // Shown with two decimals, for example 1.5 becomes "1.50".
    edSensorX->setText(QString::fromStdString(plat::formatFixed(s.OffsetX, 2)));
    edSensorY->setText(QString::fromStdString(plat::formatFixed(s.OffsetY, 2)));
    cbSensorColor->setSelected(s.Color);
    cbSensorVisible->setChecked(s.Visible);
}

void TFShape::cbSensorVisibleClick()
{
    const int row = SelectedSensor();
    if (row < 0)
        return;
    // Visibility changes at once on the selected sensor, without "Update". It still reaches
    // storage only through "Save && Hide".
    VesselSensors[std::size_t(row)].Visible = cbSensorVisible->isChecked();
    RefreshSensorList();
    lbSensors->setItemIndex(row);
}

// Changes the value in memory only. SaveSensors copies it again before storing.
void TFShape::cbShowSensorLabelsClick() { ShowSensorLabels = cbShowSensorLabels->isChecked(); }
