/*
 * Lists the theme manager's styles, applies each clicked one at once, and repaints the main map in
 * that style's panel colour. The style active at each program-driven show is kept in SavedStyle.
 * Cancel re-applies it, and Save & Exit writes the selected name to the settings file, leaving the
 * preview in place.
 */
#include "windows/uTheme.h"

#include "app/RuntimeTranslation.h"
#include "canvas/VarnekCanvas.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "values/Shared.h"
#include "widgets/QtColor.h"
#include "widgets/ScreenRoom.h"
#include "widgets/ThemeManager.h"
#include "windows/Forms.h"
#include "windows/unavigation.h"

#include <QShowEvent>
#include <QVBoxLayout>

// The window stays above others and has only a title, system menu and close box, with no minimise
// or maximise buttons.
TfTheme::TfTheme(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    fTheme = this;
    setObjectName("fTheme");
    setWindowTitle("Theme Selection");
    setFixedSize(320, 612);

    gThemeFrame = new plat::GroupBox("Select Theme", this);
    gThemeFrame->setObjectName("gThemeFrame");
    gThemeFrame->setGeometry(8, 8, 304, 548);
    lbThemeList = new plat::ListBox(gThemeFrame);
    lbThemeList->setObjectName("lbThemeList");
    lbThemeList->OnClick = [this] { lbThemeListClick(); };
    lInfo = new plat::Label("Available themes: 0. Select to preview.", gThemeFrame);
    lInfo->setObjectName("lInfo");
    auto* frame = new QVBoxLayout(gThemeFrame);
    frame->setContentsMargins(8, 8, 8, 8);
    frame->addWidget(lbThemeList, 1);
    frame->addWidget(lInfo);

    bSaveExit = new plat::Button("Save && Exit", this);
    bSaveExit->setObjectName("bSaveExit");
    bSaveExit->setGeometry(8, 568, 148, 34);
    bSaveExit->OnClick = [this] { bSaveExitClick(); };
    bCancel = new plat::Button("Cancel", this);
    bCancel->setObjectName("bCancel");
    bCancel->setGeometry(164, 568, 148, 34);
    bCancel->OnClick = [this] { bCancelClick(); };
}

void TfTheme::showEvent(QShowEvent* event)
{
    // Only shows made by the program re-centre the window and re-read the list. A show made by the
    // system, such as a restore, keeps SavedStyle from the first showing.
    if (!event->spontaneous()) {
        if (FNav)
            plat::centreOn(*this, *FNav);
        FormShow();
    }
    QDialog::showEvent(event);
}

void TfTheme::FormShow()
{
    SavedStyle = plat::toAnsi(plat::ThemeManager::activeStyleName());
    const QStringList names = plat::ThemeManager::styleNames();
    lbThemeList->setItems(names);
    SetCaptionPattern(lInfo, "Available themes: %1. Select to preview.", {QString::number(names.size())});
    const int saved = names.indexOf(plat::fromAnsi(SavedStyle));
    // If the saved style is not in the list, the first style is selected, but it is not applied
    // until clicked.
    lbThemeList->setItemIndex(saved >= 0 ? saved : 0);
}

void TfTheme::PaintMapInPanelColour()
{
    if (!FNav || !FNav->fcad)
        return;
    // Without the main window or its map nothing is repainted.
    FNav->fcad->SetBackgroundColor(plat::toTColor(plat::ThemeManager::panelColor()));
    FNav->fcad->Redraw();
}

void TfTheme::lbThemeListClick()
{
    // A click with no item selected changes nothing.
    if (lbThemeList->itemIndex() < 0)
        return;
    plat::ThemeManager::apply(lbThemeList->selectedText());
    PaintMapInPanelColour();
}

void TfTheme::bCancelClick()
{
    // Cancel re-applies the remembered style, so every preview since the window was shown is
    // undone.
    plat::ThemeManager::apply(plat::fromAnsi(SavedStyle));
    PaintMapInPanelColour();
    close();
}

void TfTheme::bSaveExitClick()
{
    // Without a selection nothing is stored. In both cases the style now applied stays in force
    // for the rest of the run.
    if (lbThemeList->itemIndex() >= 0) {
        plat::IniFile ini(GetIniFileName());
        ini.writeString("APPLICATION", "ThemeStyle", lbThemeList->selectedText());
    }
    close();
}
