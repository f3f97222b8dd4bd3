#pragma once
// The latency window: how long the last navigation cycle took, its running mean,
// and the tolerance the operator sets. The group turns lime while the current
// latency is below the tolerance and red otherwise.
//
// The navigation cycle writes eCurrentLatency and eLatencyAveraged. The tolerance
// is kept in the settings file (LATENCY "eLatencyTol") as the edit's text. A text
// that is not a whole number does not stop the cycle: a bad tolerance leaves the
// last whole-number tolerance in force, a bad current latency leaves the colour as
// it was, and each is told to the operator and the events log once, until it is
// a number again.
// Created once at start-up with the main window as owner; lives for the run.
#include "app/ReportOnce.h"
#include "widgets/Controls.h"

#include <QDialog>

class TfLatency : public QDialog {
    Q_OBJECT
public:
    explicit TfLatency(QWidget* owner);

    plat::GroupBox* gLatency;
    plat::LabeledEdit* eCurrentLatency;
    plat::LabeledEdit* eLatencyAveraged;
    plat::LabeledEdit* eLatencyTol;

    void FormCreate();
    void eLatencyTolChange();
    void eCurrentLatencyChange();

    // The tolerance in force: the last one that was a whole number.
    int tolerance() const { return m_tolerance; }

private:
    int m_tolerance = 500;
    app::ReportOnce m_reports;
};
