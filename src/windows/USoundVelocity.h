#pragma once
// The sound-velocity profile window: turns a sound-velocity probe's text file into
// the column of mean sound velocities from the surface to each whole metre, which
// the depth correction uses while "Use Sound Velocity Profile" is checked.
//
// Each stage is a memo (source, extracted, averaged per metre, column); the
// processing itself is svp:: logic (setup/SvpProcessing.h). The stages are kept as
// working files beside the program ("mRawSVData.ini" ...) and as dated copies in
// the day's sound-velocity folder; today's copies win when the window is created.
// Created once at start-up with the main window as owner; lives for the run and
// stays on top of the other windows.
#include "widgets/Controls.h"

#include <QDialog>
#include <QList>

class QAction;
class QMenu;

class TfSVP : public QDialog {
    Q_OBJECT
public:
    explicit TfSVP(QWidget* owner);

    plat::GroupBox* GroupBox1;
    plat::GroupBox* GroupBox2;
    plat::GroupBox* GroupBox3;
    plat::GroupBox* GroupBox4;
    plat::Memo* mRawSVData;
    plat::Memo* mRawSVExtracted;
    plat::Memo* mSortedAveragedSV;
    plat::Memo* mSVPColumn;
    plat::SpeedButton* bRawToSVV;
    plat::SpeedButton* bSVVtoAveragedSV;
    plat::SpeedButton* bAveragedSVtoSVP;
    plat::GroupBox* GroupBox5; // the parameters
    plat::LabeledEdit* eSearchString;
    plat::LabeledEdit* eMaxDepth;
    plat::RadioButton* rSVFirst;
    plat::RadioButton* rDFirst;
    plat::CheckBox* cUseSVP;
    plat::BitBtn* BitBtn1;
    plat::Button* bGraph;
    plat::BitBtn* bSaveClose;
    QMenu* mDefault;
    QAction* Defaults1;
    QAction* AutoDedetct1;

    static constexpr const char* kDefaultSearchString = "%*23s %lf,%lf";

    void FormCreate();
    void FormShow();
    void FormCloseQuery();
    void BitBtn1Click();
    void bRawToSVVClick();
    void bSVVtoAveragedSVClick();
    void bAveragedSVtoSVPClick();
    void AutoDedetct1Click();
    void Defaults1Click();
    void eSearchStringDblClick();
    void cUseSVPClick();
    void StopUsingProfile();
    void bGraphClick();
    void BitBtn2Click();

    // For the main window's save: while the profile is in use, writes the four
    // stages to SvpFolder + today's date + " mRawSVData.INI" (and the others),
    // in the order of the stages; does nothing while it is not. Throws
    // plat::FileCreateError when a file cannot be written (the save swallows it).
    void WriteSoundVelocityDumps() const;
    // For the main window's depth handler: the column's sound velocity for a
    // measured depth (svp::ColumnSoundVelocity: the nearest metre, the last line
    // beyond the column).
    double ColumnSoundVelocity(double measuredDepth) const;
    // Counts the changes of the column (typed, loaded or built by a step), so that
    // a reader can tell a column it has seen from a changed one.
    quint64 ColumnRevision() const { return m_columnRevision; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void bindHandlers();
    void loadWorkingFiles();
    void readSettings();
    // The four stages in their order, each named as its working file.
    QList<plat::Memo*> stages() const;
    // Writes each stage to folder + prefix + its name + extension, in order.
    void writeStages(const QString& folder, const QString& prefix, const QString& extension) const;
    // The column has no line, or only blanks.
    bool columnIsBlank() const;
    // Messages in English while the current language is "en" (or there is no
    // dictionary), else in Turkish.
    static bool english();

    quint64 m_columnRevision = 0;
};
