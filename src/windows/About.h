#pragma once
// The About box: the product name and version, shown modally by the main window
// and centred on it.
#include "widgets/Controls.h"

#include <QDialog>

class TformAbout : public QDialog {
    Q_OBJECT
public:
    explicit TformAbout(QWidget* owner);

    plat::Label* ProductName;
    plat::Label* Version;
    plat::BitBtn* BitBtn2; // OK: closes with the modal result OK

    // Closes the window; a published handler that no control is bound to.
    void BitBtn1Click();
};
