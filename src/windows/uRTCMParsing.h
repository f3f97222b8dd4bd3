#pragma once
// The RTCM report window: the report the NTRIP window's "RTCM Parsing" button
// builds, line by line, with Clear and "Save && Close", which writes the report
// to the day's log folder (replacing an earlier report of that day) and hides
// the window.
// Created once at start-up, hidden, with the main window as owner; lives for the run.
#include "widgets/Controls.h"
#include "widgets/Memo.h"

#include <QDialog>
#include <string>

class TfRTCMParsing : public QDialog {
    Q_OBJECT
public:
    explicit TfRTCMParsing(QWidget* owner);
    ~TfRTCMParsing() override;

    plat::Memo* MemoRTCM;
    plat::Button* btnClear;
    plat::Button* btnClose;

    // Appends one 8-bit text as a new line of the report.
    void AddReportLine(const std::string& Text);

    void btnClearClick();
    // Writes a report of at least one line, then hides the window. A file that
    // cannot be written raises FileCreateError and the window stays open.
    void btnCloseClick();

    // "<data root><today>/LOG/<today> Varnek RTCM Parsing.log"
    static QString ReportFileName();
};
