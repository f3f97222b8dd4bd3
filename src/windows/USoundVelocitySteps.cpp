// The sound-velocity window's commands: loading a source, the three steps, the
// format detection, the profile switch and the exchange with the graph editor.
#include "windows/USoundVelocity.h"

#include "app/RuntimeTranslation.h"
#include "app/TranslationManager.h"
#include "platform/CodePage.h"
#include "platform/Format.h"
#include "platform/StringList.h"
#include "setup/SvpFormatDetection.h"
#include "setup/SvpProcessing.h"
#include "setup/SvpTexts.h"
#include "values/Shared.h"
#include "widgets/Dialogs.h"
#include "widgets/FileDialogs.h"
#include "widgets/ModalWindows.h"
#include "windows/Bathymetry.h"
#include "windows/Forms.h"
#include "windows/NumberBoxChecks.h"
#include "windows/NumberBoxReading.h"
#include "windows/USVPGraph.h"

#include <algorithm>

namespace {

// The window's messages show above it, also when another window is active (the
// graph editor just closed).
void inform(const QString& text)
{
    const plat::MessageOwner owner(fSVP);
    plat::Dialogs::get().info(text);
}

} // namespace

bool TfSVP::columnIsBlank() const
{
    const QString text = mSVPColumn->toPlainText();
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= ' '; });
}

bool TfSVP::english()
{
    return !TranslationManager || TranslationManager->CurrentLanguage == "en";
}

void TfSVP::BitBtn1Click()
{
    plat::FileDialogOptions options;
    options.filter = "Sound Velocity File [*.*]|*.*";
    const plat::FileDialogResult chosen = plat::FileDialogs::get().open(options);
    if (!chosen.accepted)
        return;
    for (plat::Memo* memo : stages())
        memo->clear();
    StopUsingProfile();
    plat::StringList source;
    source.load(plat::fromAnsi(plat::toAnsi(chosen.path)));
    mRawSVData->setLines(source.lines);
}

void TfSVP::bRawToSVVClick()
{
    mRawSVExtracted->clear();
    mSortedAveragedSV->clear();
    mSVPColumn->clear();
    StopUsingProfile();
    const bool inEnglish = english();
    const QStringList extracted = svp::ExtractSamples(
        mRawSVData->lines(), plat::toAnsi(eSearchString->text()), rSVFirst->isChecked(),
        [inEnglish](double sv, int lineNumber) {
            const plat::Answer answer = plat::Dialogs::get().warnOkCancel(svp::SvRangeWarning(sv, lineNumber, inEnglish));
            return answer == plat::Answer::Ok ? svp::OutOfRange::SkipLine : svp::OutOfRange::Stop;
        });
    mRawSVExtracted->setLines(extracted);
}

void TfSVP::bSVVtoAveragedSVClick()
{
    // A max depth that is not a whole number stops the step before it changes anything.
    if (RefuseUnreadableNumbers(eMaxDepth))
        return;
    mSortedAveragedSV->clear();
    mSVPColumn->clear();
    StopUsingProfile();
    const int maxDepth = WholeInForce(eMaxDepth->edit(), 200);
    if (maxDepth > svp::kMaxProfileDepth) {
        inform(svp::TooDeepMessage(maxDepth, english()));
        return;
    }
    mSortedAveragedSV->setLines(svp::AverageByMetre(mRawSVExtracted->lines(), maxDepth));
}

void TfSVP::bAveragedSVtoSVPClick()
{
    if (RefuseUnreadableNumbers(eMaxDepth))
        return;
    mSVPColumn->clear();
    const int maxDepth = WholeInForce(eMaxDepth->edit(), 200);
    const svp::ColumnResult result = svp::BuildColumn(mSortedAveragedSV->lines(), maxDepth);
    mSVPColumn->setLines(result.column);
    switch (result.status) {
    case svp::ColumnResult::Status::BlankStart:
        StopUsingProfile();
        inform(svp::BlankStartMessage(english()));
        bSaveClose->setEnabled(false);
        return;
    case svp::ColumnResult::Status::OutOfRange:
        StopUsingProfile();
        inform(svp::ColumnOutOfRangeMessage(result.failedMetre, english()));
        bSaveClose->setEnabled(false);
        return;
    case svp::ColumnResult::Status::TooDeep:
        StopUsingProfile();
        inform(svp::TooDeepMessage(maxDepth, english()));
        bSaveClose->setEnabled(false);
        return;
    case svp::ColumnResult::Status::Built:
        bSaveClose->setEnabled(true);
        cUseSVP->setEnabled(true);
        return;
    }
}

void TfSVP::AutoDedetct1Click()
{
    const svp::FormatDetection found = svp::DetectFormat(mRawSVData->lines());
    switch (found.status) {
    case svp::FormatDetection::Status::NoData:
        inform(svp::kNoDataLoaded);
        return;
    case svp::FormatDetection::Status::NoHeader:
        inform(svp::kNoHeaderFound);
        return;
    case svp::FormatDetection::Status::Found:
        eSearchString->setText(plat::fromAnsi(found.format));
        (found.svFirst ? rSVFirst : rDFirst)->setChecked(true);
        inform(svp::DetectionReport(found, english()));
        return;
    }
}

void TfSVP::cUseSVPClick()
{
    if (cUseSVP->isChecked() && columnIsBlank()) {
        cUseSVP->setChecked(false); // runs this handler again, unchecked
        inform(svp::EmptyColumnMessage(english()));
        return;
    }
    // The offsets window's single sound velocity is not used while the profile is.
    if (Offsets) {
        const bool profileUsed = cUseSVP->isChecked();
        Offsets->SV->setEnabled(!profileUsed);
        // In the language in use also after a switch.
        SetRuntimeCaption(Offsets->bSVP, [profileUsed] { return svp::SvButtonCaption(profileUsed, english()); });
    }
}

// A step that empties the column, or fails to build it, ends the use of the
// profile: the depths take the single sound velocity again and its edit is enabled.
void TfSVP::StopUsingProfile()
{
    if (cUseSVP->isChecked())
        cUseSVP->setChecked(false); // runs cUseSVPClick
}

void TfSVP::bGraphClick()
{
    if (mSortedAveragedSV->lineCount() == 0) {
        inform(svp::kNoDataToGraph);
        return;
    }
    if (!fSVPGraph)
        new TfSVPGraph(parentWidget() ? parentWidget() : this);
    fSVPGraph->LoadPoints(mSortedAveragedSV->lines());
    if (plat::execAboveToolWindows(*fSVPGraph) != QDialog::Accepted || !fSVPGraph->Modified)
        return;
    QStringList averaged = mSortedAveragedSV->lines();
    fSVPGraph->SavePoints(averaged);
    mSortedAveragedSV->setLines(averaged);
    mSVPColumn->clear();
    StopUsingProfile();
    bSaveClose->setEnabled(false);
    inform(svp::kRegenerateColumn);
}

double TfSVP::ColumnSoundVelocity(double measuredDepth) const
{
    return svp::ColumnSoundVelocity(mSVPColumn->lines(), measuredDepth);
}
