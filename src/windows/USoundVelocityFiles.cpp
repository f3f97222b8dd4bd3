// The sound-velocity window's files and settings: the working files beside the
// program, the dated copies in the day's sound-velocity folder, the dumps of the
// project save and the "SVP" settings section.
#include "windows/USoundVelocity.h"

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/FileUtil.h"
#include "platform/IniFile.h"
#include "platform/Locations.h"
#include "platform/StringList.h"
#include "values/Shared.h"
#include "widgets/NumberBox.h"
#include "windows/FormPlacement.h"
#include "windows/Forms.h"
#include "windows/NumberBoxChecks.h"
#include "windows/unavigation.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace {

QString programFolder()
{
    return QString::fromUtf8(plat::Locations::get().programDir);
}

QString svpFolder()
{
    return plat::fromAnsi(SvpFolder);
}

// The same, made again when it went since the start, for the dated copies.
QString svpFolderForWriting()
{
    plat::forceDirectories(svpFolder());
    return svpFolder();
}

QString datePrefix()
{
    return plat::fromAnsi(GetTodayString()) + ' ';
}

// Loads the memo from the file in folder whose name equals name without regard
// to case; false when there is none.
bool loadNoCase(plat::Memo* memo, const QString& folder, const QString& name)
{
    const QString path = plat::findFileNoCase(folder, name);
    if (path.isEmpty())
        return false;
    plat::StringList list;
    list.load(path);
    memo->setLines(list.lines);
    return true;
}

} // namespace

void TfSVP::FormCreate()
{
    loadWorkingFiles();
    readSettings();
}

void TfSVP::loadWorkingFiles()
{
    for (plat::Memo* memo : stages()) {
        const QString name = memo->objectName() + ".ini";
        try {
            loadNoCase(memo, programFolder(), name);
            loadNoCase(memo, svpFolder(), datePrefix() + name);
        } catch (const plat::Exception&) {
            // A file that cannot be read leaves this stage as far as it got.
        }
    }
}

void TfSVP::readSettings()
{
    const plat::IniFile ini(GetIniFileName());
    eSearchString->setText(ini.readString("SVP", "eSearchString", eSearchString->text()));
    eMaxDepth->setText(ini.readString("SVP", "eMaxDepth", eMaxDepth->text()));
    rSVFirst->setChecked(ini.readBool("SVP", "rSVFirst", true));
    rDFirst->setChecked(ini.readBool("SVP", "rDFirst", false));
    const bool useProfile = ini.readBool("SVP", "cUseSVP", false);
    if (useProfile && !columnIsBlank())
        cUseSVP->setChecked(true);
}

void TfSVP::FormShow()
{
    LoadFormPlacement(this, false);
}

void TfSVP::FormCloseQuery()
{
    plat::IniFile ini(GetIniFileName());
    ini.writeBool("SVP", "cUseSVP", cUseSVP->isChecked());
    ini.writeString("SVP", "eSearchString", eSearchString->text());
    // A max depth that is no number leaves the stored one as it is (one stored by hand
    // stays for the operator to mend; the operator's close puts the one in force back
    // first).
    if (plat::NumberBox::of(eMaxDepth->edit())->acceptable())
        ini.writeString("SVP", "eMaxDepth", eMaxDepth->text());
    ini.writeBool("SVP", "rSVFirst", rSVFirst->isChecked());
    ini.writeBool("SVP", "rDFirst", rDFirst->isChecked());
}

void TfSVP::writeStages(const QString& folder, const QString& prefix, const QString& extension) const
{
    for (plat::Memo* memo : stages()) {
        plat::StringList list;
        list.lines = memo->lines();
        list.save(plat::writePathNoCase(folder, prefix + memo->objectName() + extension));
    }
}

void TfSVP::BitBtn2Click()
{
    // The window's close stores the max depth: none that is not a number, and then
    // nothing else either.
    if (RefuseUnreadableNumbers(this))
        return;
    if (FNav)
        FNav->Save1Click();
    writeStages(svpFolderForWriting(), datePrefix(), ".ini");
    try {
        writeStages(programFolder(), QString(), ".ini");
    } catch (const plat::Exception&) {
        // The dated copies are written; the working files are a convenience.
    }
    close();
}

void TfSVP::WriteSoundVelocityDumps() const
{
    if (cUseSVP->isChecked())
        writeStages(svpFolderForWriting(), datePrefix(), ".INI");
}

void TfSVP::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Every way of closing (the close box, Esc, "Save && Close") comes here, so the
// settings are written whenever the window closes. The operator's close box first
// puts back the max depth in force when the box holds a text that is not a number.
void TfSVP::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous() && !PutBackUnreadableNumbers(this)) {
        event->ignore();
        return;
    }
    FormCloseQuery();
    event->accept();
}

void TfSVP::reject()
{
    if (PutBackUnreadableNumbers(this))
        close();
}
