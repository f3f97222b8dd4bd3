// Message boxes on the screen belong to the window that raised them, also when the
// window active at that moment is another.
#include "NavTestSupport.h"

#include "widgets/Dialogs.h"
#include "windows/USVPGraph.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

using namespace navtest;

TEST_F(NavWindow, TheSoundVelocityWindowsMessageAfterTheGraphShowsAboveIt)
{
    start();
    fSVP->show();
    fSVP->mSortedAveragedSV->setLines({"0,1500.00,3", "1,1501.00,3", "2,1502.00,3"});
    QWidget* boxParent = nullptr;
    QString boxText;
    // The graph editor, modal over the main window: a row deleted, saved and closed.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(fSVPGraph && fSVPGraph->isVisible());
        fSVPGraph->StringGrid1->setCurrentCell(1, 0);
        fSVPGraph->bDeleteRow->Click();
        // The box that follows, answered as soon as it shows.
        auto* poll = new QTimer(nav.get());
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible())
                    continue;
                boxParent = box->parentWidget();
                boxText = box->text();
                box->accept();
                poll->deleteLater();
            }
        });
        poll->start(10);
        fSVPGraph->bSaveAndClose->Click();
    });
    fSVP->bGraph->Click();
    EXPECT_EQ(boxText, "Data updated. Please regenerate SVP Column.");
    EXPECT_EQ(boxParent, fSVP) << "the stay-on-top window that raised it";
}
