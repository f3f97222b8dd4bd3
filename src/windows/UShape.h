#pragma once
// The vessel geometry window: the vessel symbol the navigation cycle draws (its
// five edits are read at every tick) and the program-wide vessel sensor list,
// edited in memory here and stored by "Save && Hide".
// Created once at start-up with the main window as owner; lives for the run.
#include "widgets/ColorBox.h"
#include "widgets/Controls.h"
#include "widgets/ListBox.h"

#include <QDialog>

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
    // The sensor the editing controls describe; false (and the message shown)
    // when the name is blank.
    bool EditedSensor(struct TVesselSensor& sensor) const;
    int SelectedSensor() const;
    void ClearSensorEdits();
};
