#pragma once
// The vessel geometry window: the vessel symbol the navigation cycle draws (its
// five edits are read at every tick) and the program-wide vessel sensor list,
// edited in memory here and stored by "Save && Hide".
// Its number boxes take numbers only: "Add" and "Update" refuse a sensor whose
// offset box holds a text that is no number, "Save && Hide" refuses while a
// shape box does, and Esc (the window's only other way out) puts back the shape
// sizes in force before it saves.
// Created once at start-up with the main window as owner; lives for the run.
#include "app/ReportOnce.h"
#include "widgets/ColorBox.h"
#include "widgets/Controls.h"
#include "widgets/ListBox.h"

#include <QDialog>
#include <vector>

namespace nav {
struct UnreadableSensorNumber;
}

class TFShape : public QDialog {
    Q_OBJECT
public:
    explicit TFShape(QWidget* owner);

    // ---- "Vessel Shape"
    plat::Edit* edAmount;   // number of circles
    plat::Edit* edInterval; // offset to the next circle
    plat::Edit* edRadious;  // radius of the first circle
    plat::Edit* edBArrow;   // arrow length towards the bow
    plat::Edit* edLArrow;   // arrow's sideward length
    plat::Button* bDefault;
    plat::BitBtn* BitBtn1;

    // ---- "Sensor Locations"
    plat::Edit* edSensorName;
    plat::Edit* edSensorX;
    plat::Edit* edSensorY;
    plat::ColorBox* cbSensorColor;
    plat::CheckBox* cbSensorVisible;
    plat::Button* btnAddSensor;
    plat::Button* btnUpdateSensor;
    plat::Button* btnDeleteSensor;
    plat::ListBox* lbSensors;
    plat::CheckBox* cbShowSensorLabels;

    void FormCreate();
    void LoadSensors();
    void RefreshSensorList();
    void SaveSensors();
    void BitBtn1Click();
    void bDefaultClick();
    void btnAddSensorClick();
    void btnUpdateSensorClick();
    void btnDeleteSensorClick();
    void lbSensorsClick();
    void cbSensorVisibleClick();
    void cbShowSensorLabelsClick();

protected:
    void reject() override;

private:
    void BuildForm();
    void DeclareNumberBoxes();
    void ReportStoredSensorNumbers(const std::vector<nav::UnreadableSensorNumber>& unreadable);
    // The sensor the editing controls describe; false (and the message shown)
    // when the name is blank or an offset box holds no number.
    bool EditedSensor(struct TVesselSensor& sensor) const;
    int SelectedSensor() const;
    void ClearSensorEdits();

    QWidget* m_shapeGroup = nullptr;  // "Vessel Shape": stored by "Save && Hide"
    QWidget* m_sensorGroup = nullptr; // "Sensor Locations": stored into the list by "Add" and "Update"
    // Sensor numbers stored by hand that are no numbers, told once each.
    app::ReportOnce m_reports;
};
