// The echo sounder's lines: the depths read with the sounder's scan format,
// corrected for sound velocity and draft, the shallow-water alarm and one row per
// sentence in the coordinates CSV and the simple XYZ CSV.
#include "windows/unavigation.h"

#include "app/DataFolders.h"
#include "app/RuntimeTranslation.h"
#include "canvas/VarnekCanvas.h"
#include "devices/VarnekSerialGPS.h"
#include "navigation/DepthSentences.h"
#include "navigation/SurveyFiles.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/FileUtil.h"
#include "platform/Format.h"
#include "platform/VectorState.h"
#include "setup/SvpProcessing.h"
#include "values/Shared.h"
#include "widgets/Controls.h"
#include "widgets/StatusBar.h"
#include "windows/Forms.h"
#include "windows/NumberBoxReading.h"
#include "windows/RealtimeData.h"
#include "windows/UGPS.h"
#include "windows/USoundVelocity.h"
#include "windows/uCanvas.h"
#include "windows/uJoystick.h"
#include "windows/unavset.h"

namespace {

QString q(const std::string& ansi) { return plat::fromAnsi(ansi); }

void setDepthCaptions(const std::string& high, const std::string& low)
{
    if (!fRealtime)
        return;
    fRealtime->lDepthHi->setText(q(high));
    fRealtime->lDepthLo->setText(q(low));
}

} // namespace

void TFNav::ZSENSORNewCommand(TVarnekSerialGPS*, const std::string& Command)
{
    // The Qt code that ran before leaves the vector registers in a state that makes the
    // geodesy of a depth line two to three times slower.
    plat::ClearUpperVectorState();
    LastSounderTick = static_cast<int>(plat::Clock::get().tickCount());
    SounderTimeoutReported = false;
    ReportLog(ZSENSOR->Log());
    const nav::DepthSettings settings = ReadDepthSettings();
    if (!SounderDataSeen)
        ShowFirstSounderData(settings.kind);
    if (FGPS && FGPS->isVisible() && PortMonitorEnabled)
        FGPS->MemoSensor->addLine(q(Command));
    if (fRealtime) {
        fRealtime->DepthFrameHi->setColor(clLime);
        fRealtime->DepthFrameLo->setColor(clLime);
    }
    if (Navset)
        AlarmDepth = ReadNumberBox(Navset->edDepthAlert1, AlarmDepth, m_reports);

    const nav::DepthReading reading = nav::ReadDepthSentence(settings.kind, settings.format, Command);
    if (reading.taken && !reading.corrupt)
        m_lastDepthReadTick = LastSounderTick;
    else
        NoDepthFromLine(settings, reading, Command);
    if (!reading.taken)
        return;
    if (reading.battery && fJoystick)
        fJoystick->pBattery->setCaption(q(plat::formatFixed(*reading.battery, 2)));
    double velocity = SoundVelocity;
    if (reading.corrupt) {
        ForgetDepth();
        ShowCorruptLine(Command);
    } else {
        ShowSounderLine(Command);
        const double highVelocity = SoundVelocityFor(settings.useProfile, reading.rawHigh);
        const double lowVelocity = SoundVelocityFor(settings.useProfile, reading.rawLow);
        HighDepth = nav::CorrectedDepth(reading.rawHigh, highVelocity, TransducerDraft);
        LowDepth = nav::CorrectedDepth(reading.rawLow, lowVelocity, TransducerDraft);
        setDepthCaptions(nav::DepthCaption(reading.rawHigh, HighDepth), nav::DepthCaption(reading.rawLow, LowDepth));
        const bool lowFromProfile = settings.useProfile && reading.rawLow > nav::kNoDepthLimit;
        const bool highCorrected = reading.rawHigh > nav::kNoDepthLimit;
        velocity = lowFromProfile ? lowVelocity : highCorrected ? highVelocity : SoundVelocity;
        NewDepthAvailable = true;
        ApplyShallowWaterAlarm(settings.background);
    }
    WriteSurveyRows(reading, velocity, settings.kind);
}

void TFNav::ShowFirstSounderData(const std::string& kind)
{
    if (fWaterfal)
        fWaterfal->show();
    if (fRealtime) {
        fRealtime->DepthFrameHi->show();
        if (nav::KindHasLowDepth(kind))
            fRealtime->DepthFrameLo->show();
    }
    SounderDataSeen = true;
}

// No depth is current: none has come in this session, or the last one no longer
// holds.
void TFNav::ForgetDepth()
{
    HighDepth = LowDepth = 0;
    setDepthCaptions("--.--", "--.--");
}

// A line that gives no depth: one the session's sounder message does not take,
// or one it takes and its scan format does not read. When lines keep coming and
// none has given a depth for the sounder's silence time, the watchdog, fed by
// every line, says nothing: the last depth is no longer shown as current, and
// depth lines are reported once in the session for each cause, naming what the
// operator would change.
void TFNav::NoDepthFromLine(const nav::DepthSettings& settings, const nav::DepthReading& reading,
                            const std::string& line)
{
    if (!SessionRunning || std::uint32_t(LastSounderTick) - std::uint32_t(m_lastDepthReadTick) < kSounderSilenceMs)
        return;
    ForgetDepth();
    if (reading.taken)
        m_reports.report(kUnreadDepthLines,
                         TranslatedText("No depth is recorded: depth lines are arriving that the sounder message "
                                        "\"%1\" takes but its scan format \"%2\" does not read.")
                             .arg(q(settings.kind), q(settings.format)));
    else if (nav::IsOtherMessagesDepthLine(settings.kind, line))
        m_reports.report(kDroppedDepthLines,
                         TranslatedText("No depth is recorded: depth lines are arriving that the sounder message "
                                        "\"%1\" (scan format \"%2\") does not take.")
                             .arg(q(settings.kind), q(settings.format)));
}

void TFNav::ShowCorruptLine(const std::string& line)
{
    if (sStatusBar->panelCount() < 6)
        return;
    const QString text = "[CORRUPT] " + q(line);
    sStatusBar->setPanelText(5, text);
    sStatusBar->setPanelWidth(5, sStatusBar->textWidth(text) + 20);
}

void TFNav::ShowSounderLine(const std::string& line)
{
    if (sStatusBar->panelCount() < 6)
        return;
    sStatusBar->setPanelText(5, q(line));
    sStatusBar->setPanelWidth(5, sStatusBar->textWidth(q(line)) + 20);
}

// The velocity for a raw depth: the profile column's when it is in use, else the
// offsets'. A column line that is no number or no sound velocity the program
// takes (a value being typed, a slip of the keyboard) is not used: the offsets'
// single sound velocity is, so no row is lost or wrong. That is reported once for
// each version of the column, whatever the depths in between.
double TFNav::SoundVelocityFor(bool useProfile, double raw)
{
    if (!useProfile || raw <= nav::kNoDepthLimit || !fSVP)
        return SoundVelocity;
    const char* const cause = "mSVPColumn";
    if (fSVP->ColumnRevision() != m_reportedColumnRevision) {
        m_reports.clear(cause);
        m_reportedColumnRevision = fSVP->ColumnRevision();
    }
    QString problem;
    try {
        const double velocity = fSVP->ColumnSoundVelocity(raw);
        if (svp::SourceSvInRange(velocity))
            return velocity;
        problem = TranslatedText("%1 m/s is outside %2..%3 m/s")
                      .arg(q(plat::floatToStr(velocity)), q(plat::floatToStr(svp::kSourceSvMin)),
                           q(plat::floatToStr(svp::kSourceSvMax)));
    } catch (const plat::ConvertError& e) {
        problem = TranslatedMessage(e);
    } catch (const plat::Exception& e) {
        problem = QString::fromUtf8(e.message());
    }
    // The column by its window and group as they are shown.
    const QString column = TranslatedText("Sound Velocity") + " > " + TranslatedText("SV Column");
    m_reports.report(cause, TranslatedText("%1: no sound velocity for a depth of %2 m (%3); the single sound velocity "
                                           "is used.")
                                .arg(column, q(plat::formatFixed(raw, 2)), problem));
    return SoundVelocity;
}

// The map turns red while a recorded depth is at or above the alarm depth.
void TFNav::ApplyShallowWaterAlarm(TColor background)
{
    if (!bRealtime->downState() || !fcad)
        return;
    const TColor wanted = nav::ShallowWater(HighDepth, AlarmDepth) ? TColor(clRed) : background;
    // The next paint, not one at once: depth lines come many to a frame, and one paint
    // for all of them shows what a paint for each would have shown last.
    if (fcad->ViewBackgroundColor != wanted)
        fcad->SetBackgroundColor(wanted, TVDrawing::Repaint::Dirty);
    fcad->update();
}

// Each file is written on its own: one that cannot be written never costs the
// other its row.
void TFNav::WriteSurveyRows(const nav::DepthReading& reading, double velocity, const std::string& kind)
{
    // The row's own position: the antenna's when the line is handled, put on the
    // grid with this session's projection (the cycle's last tick may be older).
    const std::optional<nav::ProjectedPosition> grid = reading.rawHigh != 0 ? RowGridPosition() : std::nullopt;
    WriteCoordinatesRow(reading, velocity, kind, grid);
    if (reading.rawHigh == 0)
        return;
    NewDepthAvailable = true;
    // Soundings without a true depth or a position of this session stay out of
    // the XYZ file.
    if (HighDepth > 0 && grid && grid->ok()) {
        const std::string xyzFile = XyzFolder + DateStamp + " Simple XYZ.csv";
        const std::string xyzRow = nav::XyzRow(grid->Easting, grid->Northing, ManualTide, HighDepth);
        bool written = nav::AppendWithHeader(xyzFile, nav::kXyzHeader, xyzRow);
        // Its folder is made again when it went, as the coordinates file's is.
        if (!written && plat::forceDirectories(q(XyzFolder)))
            written = nav::AppendWithHeader(xyzFile, nav::kXyzHeader, xyzRow);
        SurveyFileWritten(written, xyzFile);
    }
}

void TFNav::WriteCoordinatesRow(const nav::DepthReading& reading, double velocity, const std::string& kind,
                                const std::optional<nav::ProjectedPosition>& grid)
{
    std::string openedName;
    plat::TextFile file = nav::OpenCoordinatesFile(CoordinatesFile, openedName);
    // A day folder that went (a removed stick, a cleanup) is made again.
    if (!file.isOpen() && RecreateSurveyFolders())
        file = nav::OpenCoordinatesFile(CoordinatesFile, openedName);
    if (!SurveyFileWritten(file.isOpen(), CoordinatesFile))
        return;
    if (file.seekEnd() == 0) {
        SurveyCsvHeader = nav::kCoordinatesHeader;
        file.write(SurveyCsvHeader);
    }
    if (reading.rawHigh == 0)
        return;
    nav::SurveyRow row;
    row.written = plat::Clock::get().now();
    if (grid) {
        row.latitude = GnssLatitude;
        row.longitude = GnssLongitude;
        row.easting = grid->Easting;
        row.northing = grid->Northing;
    }
    row.highDepth = HighDepth;
    row.lowDepth = LowDepth;
    row.rawHigh = reading.rawHigh;
    row.rawLow = reading.rawLow;
    row.kind = kind;
    row.soundVelocity = velocity;
    row.draft = TransducerDraft;
    row.fixQuality = ZGPS1->GetFixQuality();
    row.rtkAntennaHeight = RtkAntennaHeight;
    row.manualTide = ManualTide;
    row.rtkTide = RtkTide;
    if (!plat::fileExists(q(CoordinatesFile)))
        CreateDataFolders();
    file.write(nav::CoordinatesRow(row));
}

// The coordinates file's folder (the log folder of the day), made again when it
// went; true when it is there afterwards.
bool TFNav::RecreateSurveyFolders()
{
    return plat::forceDirectories(q(LogFolder));
}

// A survey file that cannot be written is reported once until a row reaches it
// again; every row tries anew.
bool TFNav::SurveyFileWritten(bool written, const std::string& fileName)
{
    const std::string cause = "survey file " + fileName;
    if (written)
        m_reports.clear(cause);
    else
        m_reports.report(cause, "Cannot write the survey file \"" + q(fileName)
                                    + "\"; its rows are lost until it can be written again.");
    return written;
}

// The antenna's position on the grid; nothing before the session's first position
// (the row then has zeros). A position the projection cannot take gives a failed
// projection with zero grid values.
std::optional<nav::ProjectedPosition> TFNav::RowGridPosition()
{
    const bool positioned = m_sessionHasPosition && !(GnssLatitude == 0 && GnssLongitude == 0);
    if (!positioned)
        return std::nullopt;
    if (m_geodesy == Geodesy::NotBuilt)
        BuildNavigationParameters();
    if (m_geodesy != Geodesy::Built)
        return nav::ProjectedPosition{};
    nav::ProjectedPosition p = nav::ProjectPosition(m_navParameters, GnssLatitude, GnssLongitude, GnssAltitude);
    if (!p.ok())
        p.Easting = p.Northing = 0;
    return p;
}
