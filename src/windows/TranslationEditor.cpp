/*
 * Shows and edits the dictionary's texts in a three-column grid: key, English text, and the text
 * of the language chosen in the combo box, with row 0 as the header. Each showing the program
 * makes refills the language list and the grid from TranslationManager and clears Modified. Cell
 * edits and added keys set Modified, and a language change with pending edits asks whether to save
 * first. Saving copies column 2 of every row into the language named in the header cell and writes
 * that language's file. Reloading rereads the dictionary and drops the grid's edits. Without
 * TranslationManager the list and grid stay unfilled.
 */
#include "windows/TranslationEditor.h"

#include "values/Shared.h"
#include "app/TranslationManager.h"
#include "platform/CodePage.h"
#include "widgets/Dialogs.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

QString translated(const char* english)
{
    // Looks the English text up in the dictionary and converts the ANSI result to a QString.
    // Callers check TranslationManager first: FormShow calls this only when it is set, and
    // FillTranslationGrid only after its early return.
    return plat::fromAnsi(TranslationManager->Translate(english));
}

// Without the characters up to blank at both ends.
QString trimmedBlanks(const QString& text)
{
    // Every character at or below the space counts as blank, which covers tab, newline and other
    // control codes. For example "  Open\t" gives first 2 and last 6, so mid(2, 4) is "Open".
    // Empty or all-blank text gives an empty string, which btAddKeyClick ignores.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= ' ')
        ++first;
    while (last > first && text.at(last - 1).unicode() <= ' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

TfTranslationEditor::TfTranslationEditor(QWidget* parent)
    : QDialog(parent),
      LabelLanguage(new plat::Label("Edit Language:", this)),
      cbLanguage(new plat::ComboBox(this)),
      btReload(new plat::Button("Reload", this)),
      btSave(new plat::Button("Save Changes", this)),
      sgTranslations(new plat::StringGrid(this)),
      edNewKey(new plat::Edit(this)),
      btAddKey(new plat::Button("Add Key", this)),
      LabelStatus(new plat::Label(this))
{
    // These English captions stay until FormShow replaces them with translations at the first
    // showing the program makes.
    setWindowTitle("Translation Editor");
    resize(750, 450);

    // Column 0 holds the keys and is fixed, column 1 the English text, column 2 the chosen
    // language. Row 0 is the header, so two rows is the smallest grid with one text row.
    sgTranslations->setColCount(3);
    sgTranslations->setRowCount(2);
    sgTranslations->setFixedCols(1);
    sgTranslations->setColWidth(0, 200);
    sgTranslations->setColWidth(1, 250);
    sgTranslations->setColWidth(2, 250);
    sgTranslations->setEditorAlwaysShown(true);
    sgTranslations->setShowGrid(true);

    auto* top = new QHBoxLayout;
    top->addWidget(LabelLanguage);
    top->addWidget(cbLanguage);
    top->addWidget(btReload);
    top->addWidget(btSave);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(edNewKey, 1);
    bottom->addWidget(btAddKey);
    bottom->addWidget(LabelStatus, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(sgTranslations, 1);
    layout->addLayout(bottom);

    cbLanguage->setMinimumContentsLength(6);
    cbLanguage->OnChange = [this] { cbLanguageChange(); };
    btSave->OnClick = [this] { btSaveClick(); };
    btReload->OnClick = [this] { btReloadClick(); };
    btAddKey->OnClick = [this] { btAddKeyClick(); };
    // Every cell edit is reported through OnSetEditText, which is what sets Modified.
    sgTranslations->OnSetEditText = [this](int col, int row, const QString& value) {
        sgTranslationsSetEditText(col, row, value);
    };
}

void TfTranslationEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Showings the window system makes itself, such as a restore, leave the grid and any unsaved
    // edits as they are. Only showings the program makes refill it.
    if (event->spontaneous())
        return;
    // Only the first showing the program makes centres the dialog on the primary screen, so a
    // place the operator moves it to survives later showings.
    if (!m_placed) {
        m_placed = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            move(area.center() - rect().center());
        }
    }
    FormShow();
}

void TfTranslationEditor::FormShow()
{
    if (TranslationManager) {
        setWindowTitle(translated("Translation Editor"));
        LabelLanguage->setText(translated("Edit Language:"));
        btReload->setText(translated("Reload"));
        btSave->setText(translated("Save Changes"));
        btAddKey->setText(translated("Add Key"));
        layout()->activate(); // the translated captions get their room at once
    }
    // The language list must be filled before the grid, because FillTranslationGrid reads the
    // chosen language from the combo box. The refill replaces unsaved edits, so Modified is
    // cleared after it.
    FillLanguages();
    FillTranslationGrid();
    Modified = false;
    LabelStatus->clear();
}

void TfTranslationEditor::FillLanguages()
{
    cbLanguage->clear();
    if (!TranslationManager)
        return;
    for (const std::string& code : TranslationManager->LanguageCodes)
        cbLanguage->addItem(plat::fromAnsi(code));
    const int current = cbLanguage->findText(plat::fromAnsi(TranslationManager->CurrentLanguage));
    // Chooses the dictionary's current language. When that language is not in the list, the first
    // code is taken; an empty list gets index -1.
    cbLanguage->setItemIndex(current >= 0 ? current : (cbLanguage->count() > 0 ? 0 : -1));
}

void TfTranslationEditor::FillTranslationGrid()
{
    if (!TranslationManager)
        return;
    // The combo text is both the header of column 2 and the code whose texts fill it. saveGrid
    // later reads the code back from that header cell, not from the combo box.
    const QString language = cbLanguage->text();
    const std::string code = plat::toAnsi(language);
    const std::vector<std::string> keys = TranslationManager->GetKeys();
    // One row per key plus the header row; for example, 40 keys give 41 rows.
    sgTranslations->setRowCount(int(keys.size()) + 1);
    sgTranslations->setCell(0, 0, translated("Key"));
    sgTranslations->setCell(1, 0, translated("English"));
    sgTranslations->setCell(2, 0, language);
    for (int row = 1; row < sgTranslations->rowCount(); ++row) {
        const bool hasKey = std::size_t(row) <= keys.size();
        const std::string key = hasKey ? keys[row - 1] : std::string();
        sgTranslations->setCell(0, row, hasKey ? plat::fromAnsi(key) : QString());
        // Column 1 always shows the "en" texts, whatever language is chosen.
        sgTranslations->setCell(1, row, hasKey ? plat::fromAnsi(TranslationManager->GetText("en", key)) : QString());
        sgTranslations->setCell(2, row, hasKey ? plat::fromAnsi(TranslationManager->GetText(code, key)) : QString());
    }
}

void TfTranslationEditor::cbLanguageChange()
{
    // Yes saves before the refill, so saveGrid still reads the previous language from the header
    // cell. No drops the edits. Cancel, or any other answer, returns before the refill and leaves
    // the grid and Modified as they are.
    if (Modified) {
        switch (plat::Dialogs::get().confirmYesNoCancel("Do you want to save changes?")) {
        case plat::Answer::Yes: saveGrid(); break;
        case plat::Answer::No: break;
        default: return;
        }
    }
    FillTranslationGrid();
    Modified = false;
    LabelStatus->clear();
}

bool TfTranslationEditor::saveGrid()
{
    // Every text row is written under the header's language, including keys added by btAddKeyClick
    // and rows whose column 2 is empty. The result comes only from writing the file.
    const std::string language = plat::toAnsi(sgTranslations->cell(2, 0));
    for (int row = 1; row < sgTranslations->rowCount(); ++row) {
        TranslationManager->SetText(language, plat::toAnsi(sgTranslations->cell(0, row)),
                                    plat::toAnsi(sgTranslations->cell(2, row)));
    }
    return TranslationManager->SaveLanguageFile(language);
}

void TfTranslationEditor::btSaveClick()
{
    if (!TranslationManager)
        return;
    const std::string language = plat::toAnsi(sgTranslations->cell(2, 0));
    // On failure Modified stays set, and the status tells two cases apart. In the first, the
    // header names English or a language other than the dictionary's current one. Otherwise the
    // file could not be written, and its path is shown, e.g. LanguagesFolder + "tr.json".
    if (saveGrid()) {
        Modified = false;
        LabelStatus->setText("Saved!");
    } else if (language == "en" || language != TranslationManager->CurrentLanguage) {
        // Only the language in use has its texts in the dictionary; edits of the
        // English column or of another language's column cannot be stored.
        LabelStatus->setText("Not saved: only the current language can be saved");
    } else {
        LabelStatus->setText("Not saved: the language file could not be written (" +
                             plat::fromAnsi(TranslationManager->LanguagesFolder + language + ".json") + ")");
    }
}

void TfTranslationEditor::btReloadClick()
{
    if (!TranslationManager)
        return;
    // Rereading the files replaces the grid's edits, and the language list is rebuilt from the
    // reloaded codes before the grid is refilled.
    TranslationManager->Reload();
    FillLanguages();
    FillTranslationGrid();
    Modified = false;
    LabelStatus->setText("Reloaded");
}

void TfTranslationEditor::btAddKeyClick()
{
    // After trimming, keys are compared exactly, so "Open" and "open" are two keys. The duplicate
    // check also covers rows added earlier that are not saved yet.
    const QString key = trimmedBlanks(edNewKey->text());
    if (key.isEmpty())
        return;
    for (int row = 1; row < sgTranslations->rowCount(); ++row) {
        if (sgTranslations->cell(0, row) == key) {
            LabelStatus->setText("Key already exists");
            return;
        }
    }
    const int row = sgTranslations->rowCount();
    sgTranslations->setRowCount(row + 1);
    sgTranslations->setCell(0, row, key);
    // The new row shows the key itself as its English text and has an empty translation; saveGrid
    // stores only column 2.
    sgTranslations->setCell(1, row, key);
    sgTranslations->setCell(2, row, QString());
    edNewKey->clear();
    Modified = true;
    LabelStatus->setText("Key added - don't forget to save");
}

void TfTranslationEditor::sgTranslationsSetEditText(int col, int row, const QString&)
{
    // Edits in the header row or in the fixed key column do not count. Edits in columns 1 and 2
    // both set Modified.
    if (row < 1 || col < 1)
        return;
    Modified = true;
    LabelStatus->setText("Modified");
}
