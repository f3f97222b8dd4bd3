/*
 * Builds and runs the offsets dialog. The constructor lays out five number rows, three text rows,
 * a clock and four buttons, and starts a one-second clock timer. Each showing the program asks for
 * refills the edits from the ECHOSOUNDER_OFFSETS section, binds the keypad and keyboard handlers
 * and restores the saved position. Realtime gathers the edits into nav::OffsetsValues and has
 * nav::CheckOffsets judge them. Only when they pass does it append the log block, write the
 * settings, hand the values to FNav and possibly press its realtime button. Cancel and Esc both go
 * through BitBtn3Click, which saves the placement before closing.
 */
#include "windows/Bathymetry.h"

#include "app/DataFolders.h"
#include "app/RuntimeTranslation.h"
#include "app/TranslationManager.h"
#include "navigation/OffsetsCheck.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/DateTimeFormat.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "platform/Timer.h"
#include "values/Shared.h"
#include "widgets/Dialogs.h"
#include "widgets/Fonts.h"
#include "widgets/ModalWindows.h"
#include "widgets/NumberBox.h"
#include "widgets/WindowShowing.h"
#include "windows/BathymetrySketch.h"
#include "windows/FormPlacement.h"
#include "windows/Forms.h"
#include "windows/USoundVelocity.h"
#include "windows/uNTRIPSettings.h"
#include "windows/unavigation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>

namespace {

// The dialog's fixed client size: the four buttons at top 155 with height 25 end at 180, inside
// the 185 height.
constexpr int kOffsetsClientWidth = 489;
constexpr int kOffsetsClientHeight = 185;
// The height a double-click on the form fixes; the width stays 489.
constexpr int kTallHeight = 410;
// The section StoredValues reads and WriteSettings writes; the key names must match between the
// two.
const char* const kSection = "ECHOSOUNDER_OFFSETS";

QFont labelFont() { return plat::makeFont("MS Sans Serif", 8); }
QFont editFont() { return plat::makeFont("MS Sans Serif", 10); }

// Creates a 14-pixel-high label owned by parent in the 8-point label font; callers that ignore the
// return keep no pointer to it.
plat::Label* addLabel(QWidget* parent, const char* caption, int left, int top, int width,
                      Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new plat::Label(caption, parent);
    label->setGeometry(left, top, width, 14);
    label->setAlignment(align);
    label->setFont(labelFont());
    return label;
}

// Whether messages and the log block are English: only for the language "en".
bool englishTexts() { return !TranslationManager || TranslationManager->CurrentLanguage == "en"; }

} // namespace

TOffsets::TOffsets(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    // Publishes the dialog through the global Offsets before any child is built.
    Offsets = this;
    setObjectName("Offsets");
    // Registers the dialog so that SaveFormPlacement, which writes only for windows shown in this
    // run, stores its place.
    TrackFormShowing(this);
    setWindowTitle("Offsets Essential for Post Processing / Recovery");
    setFixedSize(kOffsetsClientWidth, kOffsetsClientHeight);
    setFont(labelFont());
    BuildForm();

    // The timer starts with the dialog and ticks while it is hidden too; until the first tick, one
    // second later, the clock label reads Time.
    Timer1 = new plat::Timer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    Timer1->onTimer = [this] { Timer1Timer(); };
    Timer1->setEnabled(true);
}

// One numeric row: a right-aligned caption ending at x 206, the 70-wide edit at x 210 and the unit
// at x 284; the callers space rows 27 pixels apart (8, 35, 62, 89, 116).
plat::MaskEdit* TOffsets::addNumberRow(const char* name, const char* caption, const char* unit, int top)
{
    addLabel(this, caption, 148, top + 4, 58, Qt::AlignRight | Qt::AlignVCenter);
    auto* edit = new plat::MaskEdit(this);
    edit->setObjectName(name);
    edit->setGeometry(210, top, 70, 22);
    edit->setFont(editFont());
    // Leaving the edit checks its text as a number through NumberEditExit.
    edit->OnExit = [this, edit] { NumberEditExit(edit); };
    // Red while the text is not a number.
    new plat::NumberBox(edit, caption);
    addLabel(this, unit, 284, top + 4, 30);
    return edit;
}

// A text row puts its caption on top and the edit 14 pixels below it, in the right-hand column at
// x 322; the rows start at 4, 42 and 80.
plat::MaskEdit* TOffsets::addTextRow(const char* name, const char* caption, int top)
{
    addLabel(this, caption, 322, top, 160);
    auto* edit = new plat::MaskEdit(this);
    edit->setObjectName(name);
    edit->setGeometry(322, top + 14, 160, 22);
    edit->setFont(editFont());
    return edit;
}

void TOffsets::BuildForm()
{
    // White edits, with their text set too so that no style writes light on white.
    QPalette white = palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    // Set on the dialog before its children exist, the palette is inherited by every edit created
    // afterwards.
    setPalette(white);

    pSketch = new plat::Panel(this);
    pSketch->setObjectName("pSketch");
    pSketch->setGeometry(6, 6, 138, 142);
    Image1 = new QLabel(pSketch);
    Image1->setObjectName("Image1");
    Image1->setGeometry(2, 2, 134, 138);
    // The sketch is drawn once, at the label's 134 by 138 size.
    Image1->setPixmap(OffsetsSketch(Image1->size()));

    OffsetA = addNumberRow("OffsetA", "A", "m", 8);
    OffsetB = addNumberRow("OffsetB", "B", "m", 35);
    OffsetC = addNumberRow("OffsetC", "C", "m", 62);
    SV = addNumberRow("SV", "SV", "m/s", 89);
    TideHt = addNumberRow("TideHt", "Tide Ht", "m", 116);

    Location = addTextRow("Location", "Location", 4);
    SurveyBoat = addTextRow("SurveyBoat", "Vessel", 42);
    Surveyor = addTextRow("Surveyor", "Surveyor", 80);
    addLabel(this, "Date and Time (UTC)", 322, 120, 160);
    time = new QLabel("Time", this); // the clock's text is no caption to translate
    time->setObjectName("time");
    time->setGeometry(322, 135, 160, 14);
    time->setFont(labelFont());

    bSVP = new plat::Button("Sound Velocity Profile", this);
    bSVP->setObjectName("bSVP");
    bSVP->setGeometry(6, 155, 152, 25);
    bSVP->OnClick = [this] { bSVPClick(); };
    BitBtn1 = new plat::BitBtn("Realtime", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(164, 155, 100, 25);
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    bNTRIPShow = new plat::Button("NTRIP Client", this);
    bNTRIPShow->setObjectName("bNTRIPShow");
    bNTRIPShow->setGeometry(270, 155, 110, 25);
    bNTRIPShow->OnClick = [this] { bNTRIPShowClick(); };
    BitBtn3 = new plat::BitBtn("Cancel", this);
    BitBtn3->setObjectName("BitBtn3");
    BitBtn3->setGeometry(386, 155, 97, 25);
    BitBtn3->OnClick = [this] { BitBtn3Click(); };
}

// ---- clock, showing and closing

void TOffsets::Timer1Timer()
{
    // Date and time use the program-wide formats; this is the text Values takes as Time and the
    // text step 2 of BitBtn1Click checks for a colon.
    const QDateTime now = plat::Clock::get().now();
    time->setText(QString::fromStdString(plat::dateToStr(now.date()) + " " + plat::timeToStr(now.time())));
}

void TOffsets::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show the program requests reloads the edits; a spontaneous one, such as the window
    // system restoring the window, leaves typed text in place.
    if (!event->spontaneous())
        FormShow();
}

std::optional<nav::OffsetsValues> TOffsets::StoredValues()
{
    // Any std::exception from opening or reading the file gives nothing; a missing key reads as an
    // empty text.
    try {
        const plat::IniFile ini(GetIniFileName());
        const auto read = [&ini](const char* key) { return plat::toAnsi(ini.readString(kSection, key, "")); };
        nav::OffsetsValues v;
        v.OffsetA = read("Offset A");
        v.OffsetB = read("Offset B");
        v.OffsetC = read("Offset C");
        v.TideHt = read("Tide Height");
        v.SV = read("SV");
        v.Surveyor = read("Surveyor");
        v.SurveyBoat = read("SurveyBoat");
        v.Location = read("SurveyLocation");
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void TOffsets::FormShow()
{
    // A settings file that cannot be read leaves the edits as they are.
    if (const std::optional<nav::OffsetsValues> stored = StoredValues()) {
        // Pairs each edit with the stored text it shows; the pointers refer into stored, which
        // lives through the loop.
        const std::pair<plat::MaskEdit*, const std::string*> edits[] = {
            {OffsetA, &stored->OffsetA},   {OffsetB, &stored->OffsetB},       {OffsetC, &stored->OffsetC},
            {TideHt, &stored->TideHt},     {SV, &stored->SV},                 {Surveyor, &stored->Surveyor},
            {SurveyBoat, &stored->SurveyBoat}, {Location, &stored->Location},
        };
        for (const auto& [edit, text] : edits)
            edit->setText(plat::fromAnsi(*text));
    }
    // The click handlers are bound again at every showing: the five number edits open the numeric
    // keypad, and the three text edits open the keyboard.
    for (plat::MaskEdit* edit : {OffsetA, OffsetB, OffsetC, SV, TideHt})
        edit->OnClick = [this, edit] { NumericEditClick(edit); };
    for (plat::MaskEdit* edit : {Location, SurveyBoat, Surveyor})
        edit->OnClick = [this, edit] { TextEditClick(edit); };
    // Only the position is restored; false leaves the fixed size alone.
    LoadFormPlacement(this, false);
}

void TOffsets::NumericEditClick(QWidget* sender)
{
    // With no sender or no main window, no keypad opens.
    if (sender && FNav)
        FNav->ShowNumericKeypad(sender);
}

void TOffsets::TextEditClick(QWidget* sender)
{
    if (sender && FNav)
        FNav->ShowSimpleKeyboard(sender);
}

void TOffsets::mouseDoubleClickEvent(QMouseEvent* event)
{
    QDialog::mouseDoubleClickEvent(event);
    FormDblClick();
}

// Grows the fixed height from 185 to 410; nothing in this dialog sets it back.
void TOffsets::FormDblClick() { setFixedHeight(kTallHeight); }

// Esc takes the Cancel path, so the placement is saved the same way.
void TOffsets::reject() { BitBtn3Click(); }

void TOffsets::BitBtn3Click()
{
    SaveFormPlacement(this);
    // close() reaches closeEvent, which runs FormCloseQuery before accepting.
    close();
}

void TOffsets::closeEvent(QCloseEvent* event)
{
    FormCloseQuery();
    // The close is always accepted; FormCloseQuery cannot refuse it.
    event->accept();
}

void TOffsets::FormCloseQuery() { LoadFormPlacement(this, false); }

void TOffsets::bSVPClick()
{
    // Nothing happens while the sound-velocity window does not exist.
    if (fSVP)
        plat::showAsked(*fSVP);
}

void TOffsets::bNTRIPShowClick()
{
    if (frmNTRIPSettings)
        plat::execAboveToolWindows(*frmNTRIPSettings);
}

void TOffsets::NumberEditExit(plat::MaskEdit* edit)
{
    // Cancel closes without checking: the focus going to it is no exit.
    if (QApplication::focusWidget() == BitBtn3)
        return;
    try {
        // Only whether the conversion throws matters; the number itself is discarded.
        plat::strToFloat(edit->text());
    } catch (const plat::ConvertError& e) {
        // The conversion error's message is shown translated, then ReturnFocus puts the operator
        // back into the same edit.
        plat::Dialogs::get().info(TranslatedMessage(e));
        edit->ReturnFocus();
    }
}

// ---- the start of a survey

std::string TOffsets::OffsetsLogFileName() { return LogFolder + GetTodayString() + " Offsets.log"; }

// Every text goes through toAnsi; Time is the clock label as shown, which is Time itself before
// the first tick.
nav::OffsetsValues TOffsets::Values() const
{
    nav::OffsetsValues v;
    v.Time = plat::toAnsi(time->text());
    v.Location = plat::toAnsi(Location->text());
    v.SurveyBoat = plat::toAnsi(SurveyBoat->text());
    v.OffsetA = plat::toAnsi(OffsetA->text());
    v.OffsetB = plat::toAnsi(OffsetB->text());
    v.OffsetC = plat::toAnsi(OffsetC->text());
    v.SV = plat::toAnsi(SV->text());
    v.TideHt = plat::toAnsi(TideHt->text());
    v.Surveyor = plat::toAnsi(Surveyor->text());
    return v;
}

// Appends the block to the day's offsets log; false, after telling the operator,
// when the log cannot be written.
bool TOffsets::AppendLogBlock(const nav::OffsetsValues& values, bool english)
{
    // The name is built once so that the failure message names the very file that was opened.
    const std::string name = OffsetsLogFileName();
    plat::TextFile log(plat::fromAnsi(name), plat::TextFile::Mode::Append);
    // With the sound-velocity profile in use the block names the profile instead
    // of the single sound velocity.
    const bool profileUsed = fSVP && fSVP->cUseSVP->isChecked();
    // The three steps short-circuit: a file that did not open is never written, and a failed write
    // is never flushed; any failure falls through to the message.
    if (log.isOpen() && log.write(nav::OffsetsLogBlock(values, english, profileUsed)) && log.flush())
        return true;
    plat::Dialogs::get().info(nav::OffsetsLogFailedMessage(plat::fromAnsi(name), english));
    return false;
}

void TOffsets::WriteSettings()
{
    // The same GetIniFileName file that StoredValues reads.
    plat::IniFile ini(GetIniFileName());
    // Nine keys are written, Time among them, while StoredValues reads back only the other eight.
    const std::pair<const char*, QString> keys[] = {
        {"Offset A", OffsetA->text()}, {"Offset B", OffsetB->text()}, {"Offset C", OffsetC->text()},
        {"SV", SV->text()},            {"Tide Height", TideHt->text()}, {"Time", time->text()},
        {"Surveyor", Surveyor->text()}, {"SurveyBoat", SurveyBoat->text()}, {"SurveyLocation", Location->text()},
    };
    for (const auto& [key, value] : keys)
        ini.writeString(kSection, key, value);
}

// SV and SoundVelocity both lead to the SV edit; every problem not listed, OffsetA included, falls
// to OffsetA.
plat::MaskEdit* TOffsets::EditOf(nav::OffsetsProblem problem) const
{
    switch (problem) {
    case nav::OffsetsProblem::OffsetB: return OffsetB;
    case nav::OffsetsProblem::OffsetC: return OffsetC;
    case nav::OffsetsProblem::SV:
    case nav::OffsetsProblem::SoundVelocity: return SV;
    case nav::OffsetsProblem::TideHt: return TideHt;
    case nav::OffsetsProblem::Location: return Location;
    case nav::OffsetsProblem::SurveyBoat: return SurveyBoat;
    case nav::OffsetsProblem::Surveyor: return Surveyor;
    default: return OffsetA;
    }
}

void TOffsets::BitBtn1Click()
{
    // 1. The project is saved whatever follows.
    if (FNav)
        FNav->Save1Click();
    // Chosen once so that every message and the log block use the same language.
    const bool english = englishTexts();
    plat::Dialogs& dialogs = plat::Dialogs::get();
    // 2. The clock follows the program-wide formats, which have no ":".
    if (time->text().contains(':'))
        dialogs.info(nav::TimeFormatMessage(english));
    // 3.
    CreateDataFolders();
    // 4 to 9. A conversion error of a text the scan took leaves the command.
    const nav::OffsetsValues values = Values();
    // CheckOffsets gives one problem or None; for a problem with OffsetB, for example, its message
    // is shown and EditOf returns the OffsetB edit for the focus.
    const nav::OffsetsProblem problem = nav::CheckOffsets(values);
    if (problem != nav::OffsetsProblem::None) {
        dialogs.info(nav::OffsetsMessage(problem, english));
        EditOf(problem)->ReturnFocus();
        // Returning here leaves the log, the settings and the main window untouched.
        return;
    }
    // 10. Nothing is stored for a start that is not logged.
    if (!AppendLogBlock(values, english))
        return;
    // 11. From here on the survey corrects with these values, also when a
    // session runs already.
    WriteSettings();
    // The main window gets the values only after they are logged and stored.
    if (FNav)
        FNav->TakeConfirmedOffsets(values);
    // 12. A running session keeps running.
    if (FNav && !FNav->bRealtime->downState())
        FNav->bRealtime->Click();
    // 13.
    SaveFormPlacement(this);
    // close() runs closeEvent before the flag below is set.
    close();
    DeleteSelectedBlocked = true;
}
