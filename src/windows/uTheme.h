#pragma once
// The theme selection window: lists the visual styles, applies the one clicked
// at once as a preview (the map takes the style's panel colour as background),
// and either stores the choice for the next start or goes back to the style
// that was active when the window was shown.
//
// Created hidden at start-up with the main window as owner; shown, not modally,
// centred on the main window.
#include "widgets/Controls.h"
#include "widgets/ListBox.h"

#include <QDialog>
#include <string>

class TfTheme : public QDialog {
    Q_OBJECT
public:
    explicit TfTheme(QWidget* owner);

    plat::GroupBox* gThemeFrame;
    plat::ListBox* lbThemeList;
    plat::Label* lInfo;
    plat::Button* bSaveExit;
    plat::Button* bCancel;

    // The style that was active when the window was last shown.
    std::string SavedStyle;

    void FormShow();
    void lbThemeListClick();
    void bCancelClick();
    void bSaveExitClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Gives the main window's map the active style's panel colour.
    static void PaintMapInPanelColour();
};
