#include "windows/Latency.h"

#include "values/Shared.h"
#include "windows/Forms.h"
#include "windows/MessageWindowLine.h"
#include "platform/Format.h"
#include "platform/IniFile.h"
#include "widgets/Fonts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const char* const kToleranceCause = "latency tolerance";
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
    eLatencyAveraged = latencyEdit("eLatencyAveraged", "Averaged", gLatency);
    eLatencyAveraged->setEnabled(false);
    eLatencyTol = latencyEdit("eLatencyTol", "Tolerence", gLatency);
    eLatencyTol->setText("500");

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
    m_tolerance = ini.readInteger("LATENCY", "eLatencyTol", 500);
    eLatencyTol->setText(QString::number(m_tolerance));
}

void TfLatency::eLatencyTolChange()
{
    plat::IniFile ini(GetIniFileName());
    ini.writeString("LATENCY", "eLatencyTol", eLatencyTol->text());
}

void TfLatency::eCurrentLatencyChange()
{
    const QString toleranceText = eLatencyTol->text();
    if (const auto tolerance = plat::tryStrToInt(toleranceText.toStdString())) {
        m_tolerance = *tolerance;
        m_reports.clear(kToleranceCause);
    } else {
        m_reports.report(kToleranceCause, QString("Latency tolerance \"%1\" is not a whole number; %2 ms is used.")
                                              .arg(toleranceText)
                                              .arg(m_tolerance));
    }

    const QString currentText = eCurrentLatency->text();
    const auto current = plat::tryStrToInt(currentText.toStdString());
    if (!current) {
        m_reports.report(kCurrentCause, QString("Current latency \"%1\" is not a whole number.").arg(currentText));
        return;
    }
    m_reports.clear(kCurrentCause);
    gLatency->setColor(*current < m_tolerance ? clLime : clRed);
}
