#include "windows/Latency.h"

#include "app/RuntimeTranslation.h"
#include "values/Shared.h"
#include "windows/Forms.h"
#include "windows/MessageWindowLine.h"
#include "windows/NumberBoxChecks.h"
#include "windows/NumberBoxReading.h"
#include "platform/Format.h"
#include "platform/IniFile.h"
#include "widgets/Fonts.h"
#include "widgets/NumberBox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const char* const kCurrentCause = "current latency";

plat::LabeledEdit* latencyEdit(const char* name, const QString& caption, QWidget* parent)
{
    auto* edit = new plat::LabeledEdit(caption, parent);
    edit->setObjectName(name);
    edit->edit()->setFixedWidth(57);
    return edit;
}

} // namespace

TfLatency::TfLatency(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint), m_reports(ShowInMessageWindow)
{
    fLatency = this;
    setObjectName("fLatency");
    setWindowTitle("Latency");
    setFont(plat::makeFont("Tahoma", 8));

    gLatency = new plat::GroupBox("Latency (milisecond)", this);
    gLatency->setObjectName("gLatency");
    eCurrentLatency = latencyEdit("eCurrentLatency", "Current", gLatency);
    eCurrentLatency->setEnabled(false);
    // Written by the navigation cycle (empty until its first run); named in the
    // message as the window shows it.
    new plat::NumberBox(eCurrentLatency->edit(), "Current", plat::NumberBox::Kind::Whole,
                        plat::NumberBox::Empty::NotSet);
    eLatencyAveraged = latencyEdit("eLatencyAveraged", "Averaged", gLatency);
    eLatencyAveraged->setEnabled(false);
    eLatencyTol = latencyEdit("eLatencyTol", "Tolerence", gLatency);
    eLatencyTol->setText("500");
    // The design value is in force while a stored value is no number.
    new plat::NumberBox(eLatencyTol->edit(), "Tolerence", plat::NumberBox::Kind::Whole);

    auto* row = new QHBoxLayout(gLatency);
    row->setContentsMargins(6, 4, 6, 6);
    row->setSpacing(6);
    row->addWidget(eCurrentLatency);
    row->addWidget(eLatencyAveraged);
    row->addWidget(eLatencyTol);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 2, 3, 3);
    layout->addWidget(gLatency);
    resize(205, 63);

    eCurrentLatency->edit()->OnChange = [this] { eCurrentLatencyChange(); };
    eLatencyTol->edit()->OnChange = [this] { eLatencyTolChange(); };
    FormCreate();
}

void TfLatency::FormCreate()
{
    const plat::IniFile ini(GetIniFileName());
    eLatencyTol->setText(ini.readString("LATENCY", "eLatencyTol", eLatencyTol->text()));
}

// A text that is not a whole number is not stored: a value stored by hand stays
// for the operator to mend, one being typed is not in force.
void TfLatency::eLatencyTolChange()
{
    if (!plat::NumberBox::of(eLatencyTol->edit())->acceptable())
        return;
    plat::IniFile ini(GetIniFileName());
    ini.writeString("LATENCY", "eLatencyTol", eLatencyTol->text());
}

// Esc, and the close box (the dialog's close runs this): the program reads the
// tolerance while the window is hidden.
void TfLatency::reject()
{
    if (PutBackUnreadableNumbers(this))
        QDialog::reject();
}

void TfLatency::eCurrentLatencyChange()
{
    m_tolerance = static_cast<int>(ReadNumberBox(eLatencyTol->edit(), m_tolerance, m_reports));

    const QString currentText = eCurrentLatency->text();
    const auto current = plat::tryStrToInt(currentText.toStdString());
    if (!current) {
        m_reports.report(kCurrentCause, TranslatedText("%1: \"%2\" is not a whole number; the colour stays as it was.")
                                            .arg(ShownBoxName(eCurrentLatency->edit()), currentText));
        return;
    }
    m_reports.clear(kCurrentCause);
    gLatency->setColor(*current < m_tolerance ? clLime : clRed);
}
