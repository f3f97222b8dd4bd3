/*
 * Builds the sound-velocity window: four stage memos side by side, each in its own group, with an
 * arrow button between neighbouring stages, a parameter group below with a shared pop-up menu, and
 * the command buttons. The constructor creates every widget in its initializer list, names them,
 * sets the design defaults, lays them out, binds the handlers and finally calls FormCreate, which
 * loads the stage files and the stored settings over those defaults. Edits of the column memo
 * raise a revision counter that readers use to spot a changed column.
 */
#include "windows/USoundVelocity.h"

#include "widgets/NumberBox.h"
#include "windows/FormPlacement.h"
#include "windows/Forms.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QStyle>
#include <QVBoxLayout>

namespace {

plat::Memo* memoIn(plat::GroupBox* group, const char* name, bool horizontalScroll)
{
    auto* memo = new plat::Memo(group);
    memo->setObjectName(name);
    // Only the source stage scrolls sideways; the other memos never show a horizontal bar.
    memo->setHorizontalScrollBarPolicy(horizontalScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(memo);
    return memo;
}

// The picture of a step: an arrow from one stage to the next.
QIcon stepArrow()
{
    QPixmap picture(28, 28);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 90, 170));
    // The arrow's shaft runs from x 2 to 15 between y 10 and 18, and its head runs from x 15 to
    // the tip at (26, 14).
    painter.drawPolygon(QPolygon({{2, 10}, {15, 10}, {15, 3}, {26, 14}, {15, 25}, {15, 18}, {2, 18}}));
    return QIcon(picture);
}

plat::SpeedButton* stepButton(QWidget* parent, const char* name)
{
    auto* button = new plat::SpeedButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setIcon(stepArrow());
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(28, 28));
    button->setMinimumSize(44, 36);
    return button;
}

} // namespace

// Members are initialised in their declaration order in the header. GroupBox1 to 4 come before the
// memos and GroupBox5 before its edits, so memoIn and the edit constructors receive parents that
// already exist.
TfSVP::TfSVP(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint),
      GroupBox1(new plat::GroupBox("Source SVP Data", this)),
      GroupBox2(new plat::GroupBox("Raw SV values", this)),
      GroupBox3(new plat::GroupBox("Averaged SV Values", this)),
      GroupBox4(new plat::GroupBox("SV Column", this)),
      mRawSVData(memoIn(GroupBox1, "mRawSVData", true)),
      mRawSVExtracted(memoIn(GroupBox2, "mRawSVExtracted", false)),
      mSortedAveragedSV(memoIn(GroupBox3, "mSortedAveragedSV", false)),
      mSVPColumn(memoIn(GroupBox4, "mSVPColumn", false)),
      bRawToSVV(stepButton(this, "bRawToSVV")),
      bSVVtoAveragedSV(stepButton(this, "bSVVtoAveragedSV")),
      bAveragedSVtoSVP(stepButton(this, "bAveragedSVtoSVP")),
      GroupBox5(new plat::GroupBox(this)),
      eSearchString(new plat::LabeledEdit("Format Identifier for SV && P", GroupBox5)),
      eMaxDepth(new plat::LabeledEdit("Max Depth", GroupBox5)),
      rSVFirst(new plat::RadioButton("SV first", GroupBox5)),
      rDFirst(new plat::RadioButton("Depth first", GroupBox5)),
      cUseSVP(new plat::CheckBox("Use Sound Velocity Profile", this)),
      BitBtn1(new plat::BitBtn("SVP", this)),
      bGraph(new plat::Button("Graph", this)),
      bSaveClose(new plat::BitBtn("Save && Close", this)),
      mDefault(new QMenu(this)),
      Defaults1(mDefault->addAction("Defaults")),
      AutoDedetct1(mDefault->addAction("Auto Dedetct"))
{
    fSVP = this;
    setObjectName("fSVP");
    TrackFormShowing(this);
    setWindowTitle("Sound Velocity");
    GroupBox1->setObjectName("GroupBox1");
    GroupBox2->setObjectName("GroupBox2");
    GroupBox3->setObjectName("GroupBox3");
    GroupBox4->setObjectName("GroupBox4");
    GroupBox5->setObjectName("GroupBox5");
    eSearchString->setObjectName("eSearchString");
    eMaxDepth->setObjectName("eMaxDepth");
    rSVFirst->setObjectName("rSVFirst");
    rDFirst->setObjectName("rDFirst");
    cUseSVP->setObjectName("cUseSVP");
    BitBtn1->setObjectName("BitBtn1");
    bGraph->setObjectName("bGraph");
    bSaveClose->setObjectName("bSaveClose");
    mDefault->setObjectName("mDefault");
    Defaults1->setObjectName("Defaults1");
    AutoDedetct1->setObjectName("AutoDedetct1");

    // The defaults are set before FormCreate, so readSettings falls back to them when a key is
    // missing.
    eSearchString->setText(kDefaultSearchString);
    eMaxDepth->setText("200");
    // The design value is in force while a stored value is no number.
    new plat::NumberBox(eMaxDepth->edit(), "Max Depth", plat::NumberBox::Kind::Whole);
    rSVFirst->setChecked(true);
    bSaveClose->setEnabled(false);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    bSaveClose->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    buildLayout();
    resize(900, 520);
    bindHandlers();
    // Called last, because it needs the named memos and the defaults above.
    FormCreate();
}

void TfSVP::buildLayout()
{
    auto* stagesRow = new QGridLayout;
    plat::GroupBox* groups[] = {GroupBox1, GroupBox2, GroupBox3, GroupBox4};
    plat::SpeedButton* steps[] = {bRawToSVV, bSVVtoAveragedSV, bAveragedSVtoSVP};
    for (int i = 0; i < 4; ++i) {
        stagesRow->addWidget(groups[i], 0, i);
        // The source stage gets stretch 3 and the other stages stretch 2, so the wide raw file has
        // more room.
        stagesRow->setColumnStretch(i, i == 0 ? 3 : 2);
        if (i < 3)
            stagesRow->addWidget(steps[i], 1, i, Qt::AlignRight);
    }

    auto* parameters = new QGridLayout(GroupBox5);
    // Both edits span two rows so they sit beside the two stacked radio buttons.
    parameters->addWidget(eSearchString, 0, 0, 2, 1);
    parameters->addWidget(eMaxDepth, 0, 1, 2, 1);
    parameters->addWidget(rSVFirst, 0, 2);
    parameters->addWidget(rDFirst, 1, 2);
    parameters->setColumnStretch(0, 3);
    parameters->setColumnStretch(1, 1);

    auto* commands = new QGridLayout;
    commands->addWidget(BitBtn1, 0, 0);
    commands->addWidget(bGraph, 0, 1);
    commands->addWidget(cUseSVP, 1, 0, 1, 2);
    // The save button spans both rows, and its minimum height of 52 matches the two rows it
    // covers.
    commands->addWidget(bSaveClose, 0, 2, 2, 1);
    bSaveClose->setMinimumHeight(52);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(GroupBox5, 1);
    bottom->addLayout(commands);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(stagesRow, 1);
    layout->addLayout(bottom);
}

void TfSVP::bindHandlers()
{
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    bRawToSVV->OnClick = [this] { bRawToSVVClick(); };
    bSVVtoAveragedSV->OnClick = [this] { bSVVtoAveragedSVClick(); };
    bAveragedSVtoSVP->OnClick = [this] { bAveragedSVtoSVPClick(); };
    bGraph->OnClick = [this] { bGraphClick(); };
    bSaveClose->OnClick = [this] { BitBtn2Click(); };
    cUseSVP->OnClick = [this] { cUseSVPClick(); };
    // Every change of the column memo raises the revision.
    mSVPColumn->OnChange = [this] { ++m_columnRevision; };
    eSearchString->edit()->OnDblClick = [this] { eSearchStringDblClick(); };
    connect(Defaults1, &QAction::triggered, this, [this] { Defaults1Click(); });
    connect(AutoDedetct1, &QAction::triggered, this, [this] { AutoDedetct1Click(); });

    // The pop-up menu of the parameters: the group, both edits, both radio buttons.
    QWidget* withMenu[] = {GroupBox5, eSearchString->edit(), eMaxDepth->edit(), rSVFirst, rDFirst};
    // Each of these widgets pops up the same menu where it was clicked, with the point mapped to
    // screen coordinates.
    for (QWidget* w : withMenu) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& at) { mDefault->popup(w->mapToGlobal(at)); });
    }
}

QList<plat::Memo*> TfSVP::stages() const
{
    // The order sets the order in which the stages are written, and each memo's object name gives
    // its file name.
    return {mRawSVData, mRawSVExtracted, mSortedAveragedSV, mSVPColumn};
}

void TfSVP::Defaults1Click()
{
    eSearchString->setText(kDefaultSearchString);
    eMaxDepth->setText("200");
    rSVFirst->setChecked(true);
}

void TfSVP::eSearchStringDblClick()
{
    // A double click restores only the search string and leaves the max depth and the order
    // unchanged.
    eSearchString->setText(kDefaultSearchString);
}
