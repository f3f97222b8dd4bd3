#pragma once
// The latency window: how long the last navigation cycle took, its running mean,
// and the tolerance the operator sets. The group turns lime while the current
// latency is below the tolerance and red otherwise.
//
// The navigation cycle writes eCurrentLatency and eLatencyAveraged. The tolerance
// is kept in the settings file (LATENCY "eLatencyTol") as the edit's text, each
// time it is a whole number. A text that is not a whole number does not stop the
// cycle: the tolerance box turns red and its value in force is used (the last
// finished entry; 500 for a stored value that is no number, which stays stored as
// it is), a bad current latency leaves the colour as it was, and each is told to
// the operator and the events log once, until it is a number again. Leaving the
// window (Esc, the close box) with a tolerance that is not a whole number puts the
// one in force back.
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

    // The tolerance in force at the last current latency.
    int tolerance() const { return m_tolerance; }

    // Esc and the close box.
    void reject() override;

private:
    int m_tolerance = 500;
    app::ReportOnce m_reports;
};
