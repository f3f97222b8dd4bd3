#pragma once
// The offsets window, where a survey starts. The operator enters the transducer
// draft A, the distance B from the transducer to the GNSS antenna, the antenna
// height C above the water, the sound velocity, the tide height and the survey's
// location, boat and surveyor. The edits hold what the operator types; the
// survey never reads them.
//
// Realtime saves the project, checks the values, appends them to the day's
// offsets log, stores them in the settings (section ECHOSOUNDER_OFFSETS), hands
// them to the main window as the survey's corrections and starts the realtime
// session unless one runs. Cancel, Esc and the close box drop what was typed:
// every showing reloads the stored values. Messages and the log block are
// English when the language is "en", Turkish otherwise.
//
// Created once at start-up with the main window as owner; lives for the run.
#include "navigation/OffsetsCheck.h"
#include "widgets/Controls.h"
#include "widgets/MaskEdit.h"

#include <QDialog>
#include <optional>

class QLabel;
namespace plat {
class Timer;
}

class TOffsets : public QDialog {
    Q_OBJECT
public:
    explicit TOffsets(QWidget* owner);

    plat::MaskEdit* OffsetA;    // transducer draft, m
    plat::MaskEdit* OffsetB;    // transducer to antenna, m
    plat::MaskEdit* OffsetC;    // antenna height above the water, m
    plat::MaskEdit* SV;         // sound velocity, m/s
    plat::MaskEdit* TideHt;     // tide height, m
    plat::MaskEdit* Location;
    plat::MaskEdit* SurveyBoat;
    plat::MaskEdit* Surveyor;
    QLabel* time;               // the clock: "Time" until the first tick
    plat::Timer* Timer1;        // 1000 ms, refreshes the clock
    plat::Panel* pSketch;
    QLabel* Image1;             // the sketch of A, B and C on the boat
    plat::Button* bSVP;
    plat::BitBtn* BitBtn1;      // Realtime
    plat::Button* bNTRIPShow;
    plat::BitBtn* BitBtn3;      // Cancel (also Esc)

    void Timer1Timer();
    void BitBtn1Click();
    void FormShow();
    void NumericEditClick(QWidget* sender);
    void TextEditClick(QWidget* sender);
    void FormDblClick();
    void BitBtn3Click();
    void FormCloseQuery();
    void bSVPClick();
    void bNTRIPShowClick();
    // Leaving a number edit: a text that is not a number is shown and keeps the focus.
    void NumberEditExit(plat::MaskEdit* edit);

    // The day's offsets log: LogFolder + today + " Offsets.log".
    static std::string OffsetsLogFileName();
    // The values stored by the last confirmation (empty texts where none was
    // stored; no clock text); nothing when the settings file cannot be read.
    static std::optional<nav::OffsetsValues> StoredValues();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void reject() override;

private:
    void BuildForm();
    plat::MaskEdit* addNumberRow(const char* name, const char* caption, const char* unit, int top);
    plat::MaskEdit* addTextRow(const char* name, const char* caption, int top);
    nav::OffsetsValues Values() const;
    // The edit a problem puts the focus on.
    plat::MaskEdit* EditOf(nav::OffsetsProblem problem) const;
    bool AppendLogBlock(const nav::OffsetsValues& values, bool english);
    void WriteSettings();
};
