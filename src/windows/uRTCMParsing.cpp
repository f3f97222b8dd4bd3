/*
 * Shows a report as lines of a read-only fixed-width memo, which Clear empties and "Save && Close"
 * writes to a file under the data root before closing. The constructor registers the window in
 * fRTCMParsing and the destructor clears it, so callers can test that pointer to create the window
 * on demand. AddReportLine keeps the view at the top while lines arrive.
 */
#include "windows/uRTCMParsing.h"

#include "platform/CodePage.h"
#include "platform/FileUtil.h"
#include "platform/Locations.h"
#include "platform/StringList.h"
#include "values/Shared.h"
#include "widgets/Fonts.h"
#include "windows/Forms.h"

#include <QHBoxLayout>
#include <QTextCursor>
#include <QVBoxLayout>

TfRTCMParsing::TfRTCMParsing(QWidget* owner) : QDialog(owner, Qt::Dialog)
{
    fRTCMParsing = this;
    setObjectName("fRTCMParsing");
    setWindowTitle("RTCM Message Parser");
    resize(624, 441);

    MemoRTCM = new plat::Memo(this);
    MemoRTCM->setObjectName("MemoRTCM");
    MemoRTCM->setReadOnly(true);
    MemoRTCM->setFont(plat::makeFont("Courier New", 10));
    MemoRTCM->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoRTCM->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btnClear = new plat::Button("Clear", this);
    btnClear->setObjectName("btnClear");
    // The doubled ampersand shows one "&" instead of marking a shortcut letter.
    btnClose = new plat::Button("Save && Close", this);
    btnClose->setObjectName("btnClose");
    for (plat::Button* b : {btnClear, btnClose})
        b->setMinimumSize(100, 27);
    btnClear->OnClick = [this] { btnClearClick(); };
    btnClose->OnClick = [this] { btnCloseClick(); };

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClear);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(MemoRTCM);
    layout->addLayout(buttons);
}

TfRTCMParsing::~TfRTCMParsing()
{
    // The pointer is cleared only if it still points to this window, so another window registered
    // later keeps its entry.
    if (fRTCMParsing == this)
        fRTCMParsing = nullptr;
}

void TfRTCMParsing::AddReportLine(const std::string& Text)
{
    // The report is read from its top (station, position, distance): the caret
    // and the view stay there while lines are added.
    MemoRTCM->addLine(plat::fromAnsi(Text));
    MemoRTCM->moveCursor(QTextCursor::Start);
}

void TfRTCMParsing::btnClearClick() { MemoRTCM->clear(); }

QString TfRTCMParsing::ReportFileName()
{
    const QString today = plat::fromAnsi(GetTodayString());
    // The day string appears twice: once as the folder and once in the file name.
    return plat::fromAnsi(plat::Locations::get().dataRoot) + today + "/LOG/" + today + " Varnek RTCM Parsing.log";
}

void TfRTCMParsing::btnCloseClick()
{
    // An empty memo writes no file; the window closes anyway.
    if (MemoRTCM->lineCount() >= 1) {
        const QString file = ReportFileName();
        // Missing folders of the day are created before the save, which replaces any file already
        // there.
        plat::forceDirectories(plat::extractFilePath(file));
        plat::StringList report;
        report.lines = MemoRTCM->lines();
        report.save(file);
    }
    close();
}
