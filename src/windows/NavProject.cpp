// The project commands: New empties the drawing, Open adds a project to it, Save
// writes the automatic time-stamped copy that the next start opens, Save As
// writes under a chosen name, Exit saves and closes.
#include "windows/unavigation.h"

#include "app/EventLog.h"
#include "app/RuntimeTranslation.h"
#include "canvas/ProjectFile.h"
#include "canvas/VarnekCanvas.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/FileUtil.h"
#include "platform/IniFile.h"
#include "values/Shared.h"
#include "widgets/Dialogs.h"
#include "widgets/WorkBesideEvents.h"
#include "windows/Forms.h"
#include "windows/UMsg.h"
#include "windows/USoundVelocity.h"

#include <QDateTime>
#include <cstdio>

namespace {

const char* const kProjectFilter = "Ostrevan [*.bvnx]|*.bvnx|All Files [*.*]|*.*";
const char* const kSaving = "Saving %1 ...";

QString q(const std::string& ansi) { return plat::fromAnsi(ansi); }

void logEvent(const std::string& text) { AppendEventLog(text, DayEventsLogFile()); }

// Writes the map's project file: its text is taken from the map now, and the file is packed,
// written and put on the disk beside the survey, which a busy disk may keep waiting well beyond
// the pace of the survey's lines. The file's errors are raised here.
void saveProject(QWidget* window, const TVarnekCanvas& map, const QString& fileName)
{
    canvas::ProjectFileWriter project(map, plat::Clock::get().now());
    plat::WorkProgress progress;
    plat::runBesideEvents(window, TranslatedText(kSaving).arg(plat::extractFileName(fileName)), progress,
                          [&] { project.write(fileName); });
}

} // namespace

std::string AutoSaveFileName(const QDateTime& moment)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    char name[64];
    std::snprintf(name, sizeof name, "%d-%02d-%02d %02d%02d.bvnx", d.year(), d.month(), d.day(), t.hour(),
                  t.minute());
    return ProjectFolder + name;
}

// Grid and vessel shapes never reach a project file.
void TFNav::EmptyGridAndVesselLayers()
{
    // An id below 0 would name every layer: the layers are made at the first
    // showing, and nothing is emptied before.
    for (int id : {GridLayer, VesselLayer}) {
        if (id >= 0)
            fcad->DeleteLayerShapes(id);
    }
}

void TFNav::New1Click()
{
    if (plat::Dialogs::get().warnYesNo("Entire layout will be cleared! Continue?") != plat::Answer::Yes)
        return;
    fcad->DeleteLayerShapes(-1);
    fcad->ClearSoundings();
    fcad->ClearEventMarkers();
    logEvent("New layout - cleared all shapes");
    EnsureNavLayers();
    fcad->SetLayerFlags(UserShapeLayer, 15);
}

void TFNav::Open1Click()
{
    OpenDialog1.filter = kProjectFilter;
    OpenDialog1.fileMustExist = true;
    const plat::FileDialogResult chosen = plat::FileDialogs::get().open(OpenDialog1);
    if (!chosen.accepted)
        return;
    const std::string name = plat::toAnsi(chosen.path);
    fcad->LoadProject(chosen.path, 2);
    SetCurrentFile(name);
    logEvent("Opened file: " + name);
    VesselLayer = fcad->LayerByName("~~Varnek Vessel");
    if (VesselLayer >= 0)
        fcad->DeleteLayerShapes(VesselLayer);
    GridLayer = fcad->LayerByName("Varnek Grid");
    if (GridLayer >= 0)
        fcad->DeleteLayerShapes(GridLayer);
    fcad->SetLayerFlags(UserShapeLayer, 15);
    EnsureNavLayers();
}

void TFNav::Save1Click()
{
    // The automatic save. A failure ends it without touching the last-saved name
    // or the caption, and is reported to the events log and the message window.
    std::string name;
    try {
        name = AutoSaveFileName(plat::Clock::get().now());
        EmptyGridAndVesselLayers();
        // The project folder is made again when the day folder went since the start.
        plat::forceDirectories(q(ProjectFolder));
        saveProject(this, *fcad, q(name));
        logEvent("Auto-saved: " + name);
        plat::IniFile(GetIniFileName()).writeString("FILE", "Last File Saved", q(name));
        setWindowTitle(q("Ostrevan - " + name));
    } catch (...) {
        ReportAutoSaveFailure(name);
    }
    // The sound-velocity lists of a profile in use, also after a failed project
    // save; a list that cannot be written ends this step silently.
    try {
        if (fSVP)
            fSVP->WriteSoundVelocityDumps();
    } catch (...) {
    }
}

void TFNav::ReportAutoSaveFailure(const std::string& name)
{
    const std::string text = "Auto-save failed: " + name;
    logEvent(text);
    if (FMsg) {
        FMsg->Msg->addLine(q(text));
        FMsg->show();
    }
}

void TFNav::SaveAs1Click()
{
    SaveDialog1.filter = kProjectFilter;
    SaveDialog1.defaultExt = "bvnx";
    SaveDialog1.overwritePrompt = true;
    plat::FileDialogResult chosen = plat::FileDialogs::get().save(SaveDialog1);
    if (!chosen.accepted)
        return;
    // A name typed without an extension gets the project's, so Open lists it.
    if (plat::extractFileExt(chosen.path).isEmpty())
        chosen.path += ".bvnx";
    const std::string name = plat::toAnsi(chosen.path);
    EmptyGridAndVesselLayers();
    saveProject(this, *fcad, chosen.path); // a failure shows the file error to the operator
    setWindowTitle(q("Ostrevan  <" + name + ">"));
    logEvent("Saved As: " + name);
}

void TFNav::Exit1Click()
{
    Save1Click();
    close();
}
