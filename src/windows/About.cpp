/*
 * Builds a fixed 300 by 170 dialog with the product name, a version line and an OK button, and
 * stores itself in the global formAbout.
 */
#include "windows/About.h"

#include "windows/Forms.h"
#include "widgets/Fonts.h"

TformAbout::TformAbout(QWidget* owner) : QDialog(owner, Qt::Dialog)
{
    formAbout = this;
    setObjectName("formAbout");
    setWindowTitle("About Ostrevan");
    setFixedSize(300, 170);

    ProductName = new plat::Label("Ostrevan", this);
    ProductName->setObjectName("ProductName");
    ProductName->setFont(plat::makeFont("Segoe UI", 24, true));
    ProductName->setAlignment(Qt::AlignCenter);
    ProductName->setGeometry(0, 20, 300, 50);

    Version = new plat::Label("Version 06.09.03", this);
    Version->setObjectName("Version");
    Version->setFont(plat::makeFont("Segoe UI", 9));
    Version->setAlignment(Qt::AlignCenter);
    Version->setGeometry(0, 75, 300, 20);

    BitBtn2 = new plat::BitBtn("OK", this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(112, 120, 75, 28);
    // accept() ends a modal exec with the Accepted result and hides the dialog.
    BitBtn2->OnClick = [this] { accept(); };
}

void TformAbout::BitBtn1Click() { close(); }
