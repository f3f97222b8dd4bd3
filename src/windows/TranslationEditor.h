#pragma once
// The translation editor: the translations of a language in a grid, one row per
// English text of the Turkish file, with adding texts, saving the current
// language's file and reloading the files. Works entirely through the program's
// dictionary (TranslationManager); without one it shows nothing.
#include "widgets/Controls.h"

#include <QDialog>

class TfTranslationEditor : public QDialog {
    Q_OBJECT
public:
    explicit TfTranslationEditor(QWidget* parent = nullptr);

    plat::Label* LabelLanguage;
    plat::ComboBox* cbLanguage;
    plat::Button* btReload;
    plat::Button* btSave;
    plat::StringGrid* sgTranslations;
    plat::Edit* edNewKey;
    plat::Button* btAddKey;
    plat::Label* LabelStatus;

    bool Modified = false;

    void FormShow();
    void cbLanguageChange();
    void btSaveClick();
    void btReloadClick();
    void btAddKeyClick();
    void sgTranslationsSetEditText(int col, int row, const QString& value);
    void FillLanguages();
    void FillTranslationGrid();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Stores the grid's translations into the language its third column shows and
    // writes that language's file; false when nothing was written.
    bool saveGrid();

    bool m_placed = false;
};
