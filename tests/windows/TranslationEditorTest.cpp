/*
 * Tests the translation editor TfTranslationEditor against a TTranslationManager and JSON language
 * files in the Languages folder under the test program directory. The fixture writes a Turkish and
 * a German file, creates the manager on one language, publishes it in the global
 * TranslationManager the editor uses, and shows the editor; its destructor clears that global.
 * Edits go through the grid's model as the cell editor would write them, and a language change is
 * made by emitting the combo box's activated signal. The results are checked through the grid, the
 * status label, Modified and the exact bytes Save writes.
 */
#include "windows/TranslationEditor.h"

#include "values/Shared.h"
#include "app/TranslationManager.h"
#include "widgets/Dialogs.h"
#include "support/TestDirs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString languageFile(const char* name)
{
    // With an empty name this is the folder itself, which writeFile creates.
    return QString::fromStdString(testsupport::TestDirs::programDir()) + "/Languages/" + name;
}

void writeFile(const char* name, const QByteArray& bytes)
{
    QDir().mkpath(languageFile(""));
    QFile f(languageFile(name));
    // A failed open ends this helper only, through ASSERT; the file is truncated when opened and
    // closed when f goes out of scope.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const char* name)
{
    QFile f(languageFile(name));
    // A missing or unreadable file yields an empty array, so comparisons fail instead of crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two keys in Turkish, Open and Save, and only Open in German, so the grid shows a header and two
// rows for Turkish.
const QByteArray Turkish = "{\"Open\": \"A\xC3\xA7\", \"Save\": \"Kaydet\"}";
const QByteArray German = "{\"Open\": \"Offnen\"}";

// A dictionary in language `code` with a Turkish and a German file, and an editor
// shown on it.
struct EditorFixture {
    // Declared first, so it is built before the editor and outlives it; it records each message
    // and answers from its answers queue.
    plat::TestDialogs dialogs;
    std::unique_ptr<TTranslationManager> manager;
    std::unique_ptr<TfTranslationEditor> editor;

    explicit EditorFixture(const char* code)
    {
        // The files exist before the manager and editor are created.
        writeFile("tr.json", Turkish);
        writeFile("de.json", German);
        manager = std::make_unique<TTranslationManager>();
        manager->SetLanguage(code);
        // Set before the editor is made and shown.
        TranslationManager = manager.get();
        editor = std::make_unique<TfTranslationEditor>();
        editor->show();
    }
    // The manager dies with this fixture, so the global must not keep pointing at it.
    ~EditorFixture() { TranslationManager = nullptr; }

    // What the cell editor does when the operator types a translation.
    void typeIntoCell(int col, int row, const QString& text)
    {
        plat::StringGrid* g = editor->sgTranslations;
        // The model has no header row, so table row r is model row r - 1: typeIntoCell(2, 2, ...)
        // edits Save's translation.
        g->model()->setData(g->model()->index(row - 1, col), text);
    }
    // The operator picks a language in the list.
    void chooseLanguage(const QString& code)
    {
        const int i = editor->cbLanguage->findText(code);
        // Setting the index alone does not act as a choice; emitting activated makes the editor
        // react as to the operator. A missing code gives index -1.
        editor->cbLanguage->setItemIndex(i);
        emit editor->cbLanguage->activated(i);
    }
};

} // namespace

TEST(TranslationEditor, ShowsTheCurrentLanguageAndSavesItsEdits)
{
    EditorFixture f("tr");
    TfTranslationEditor& ed = *f.editor;
    EXPECT_EQ(ed.cbLanguage->text(), "tr");
    // The two files plus English.
    EXPECT_EQ(ed.cbLanguage->count(), 3); // de, tr, en
    plat::StringGrid& g = *ed.sgTranslations;
    ASSERT_EQ(g.rowCount(), 3);
    const QStringList header = {g.cell(0, 0), g.cell(1, 0), g.cell(2, 0)};
    EXPECT_EQ(header, QStringList({"Key", "English", "tr"}));
    EXPECT_EQ(g.cell(0, 1), "Open");
    // The English column shows the key itself.
    EXPECT_EQ(g.cell(1, 1), "Open");
    EXPECT_EQ(g.cell(2, 1), QString::fromUtf8("A\xC3\xA7"));
    EXPECT_EQ(g.colWidth(0), 200);
    EXPECT_FALSE(ed.Modified);

    // Row 2, column 2 is the Turkish text for Save.
    f.typeIntoCell(2, 2, "Kaydet!");
    EXPECT_TRUE(ed.Modified);
    EXPECT_EQ(ed.LabelStatus->text(), "Modified");
    ed.btSave->click();
    EXPECT_EQ(ed.LabelStatus->text(), "Saved!");
    EXPECT_FALSE(ed.Modified);
    // Save rewrites the whole file with its keys sorted, a two-space indent and CRLF line endings.
    EXPECT_EQ(readFile("tr.json"),
              "\xEF\xBB\xBF{\r\n  \"Open\": \"A\xC3\xA7\",\r\n  \"Save\": \"Kaydet!\"\r\n}\r\n");
}

TEST(TranslationEditor, NothingSavedIsNotReportedAsSaved)
{
    EditorFixture f("en");
    TfTranslationEditor& ed = *f.editor;
    EXPECT_EQ(ed.sgTranslations->cell(2, 0), "en");
    // With English current, the edit lands in the English column, which Save refuses.
    f.typeIntoCell(2, 1, "Ouvrir");
    ed.btSave->click();
    EXPECT_EQ(ed.LabelStatus->text(), "Not saved: only the current language can be saved");
    EXPECT_TRUE(ed.Modified);
    // Both files are untouched and the edit stays pending.
    EXPECT_EQ(readFile("tr.json"), Turkish);
    EXPECT_EQ(readFile("de.json"), German);
}

TEST(TranslationEditor, AFileThatCannotBeWrittenIsReportedAsSuch)
{
    EditorFixture f("tr");
    TfTranslationEditor& ed = *f.editor;
    // A folder in the file's place: nothing can write the file there.
    ASSERT_TRUE(QFile::remove(languageFile("tr.json")));
    // A folder in its place makes the open for writing fail.
    ASSERT_TRUE(QDir().mkpath(languageFile("tr.json")));
    f.typeIntoCell(2, 2, "Kaydet!");
    ed.btSave->click();
    EXPECT_EQ(ed.LabelStatus->text(),
              "Not saved: the language file could not be written (" + languageFile("tr.json") + ")");
    EXPECT_TRUE(ed.Modified);
    // Removes the folder so later tests can write tr.json again.
    ASSERT_TRUE(QDir(languageFile("tr.json")).removeRecursively());
}

TEST(TranslationEditor, LanguageChangeWithUnsavedEdits)
{
    struct Case {
        plat::Answer answer;
        QByteArray turkishFile;
        QString gridLanguage;
        bool modified;
    };
    // The Turkish file as Save writes it with the new Open text.
    const QByteArray saved = "\xEF\xBB\xBF{\r\n  \"Open\": \"A\xC3\xA7\xC4\xB1k\",\r\n  \"Save\": \"Kaydet\"\r\n}\r\n";
    const Case cases[] = {
        {plat::Answer::Yes, saved, "de", false},
        {plat::Answer::No, Turkish, "de", false},
        {plat::Answer::Cancel, Turkish, "tr", true},
    };
    for (const Case& c : cases) {
        // A fresh fixture per case, so each starts from the original files.
        EditorFixture f("tr");
        TfTranslationEditor& ed = *f.editor;
        f.typeIntoCell(2, 1, QString::fromUtf8("A\xC3\xA7\xC4\xB1k"));
        // Queued before the change, so the save question gets this answer.
        f.dialogs.answers.push_back(c.answer);
        f.chooseLanguage("de");
        ASSERT_EQ(f.dialogs.texts(), std::vector<QString>{"Do you want to save changes?"});
        EXPECT_EQ(readFile("tr.json"), c.turkishFile);
        // The combo box shows de in every case; after Cancel the grid still shows tr.
        EXPECT_EQ(ed.cbLanguage->text(), "de");
        EXPECT_EQ(ed.sgTranslations->cell(2, 0), c.gridLanguage);
        EXPECT_EQ(ed.Modified, c.modified);
        if (c.answer == plat::Answer::Cancel) {
            // The grid still shows Turkish; saving goes into Turkish.
            ed.btSave->click();
            EXPECT_EQ(ed.LabelStatus->text(), "Saved!");
            EXPECT_EQ(readFile("tr.json"), saved);
        } else {
            // After switching, the grid shows German text for Open.
            EXPECT_EQ(ed.sgTranslations->cell(2, 1), "Offnen");
        }
    }
}

TEST(TranslationEditor, AddKey)
{
    EditorFixture f("tr");
    TfTranslationEditor& ed = *f.editor;
    plat::StringGrid& g = *ed.sgTranslations;
    // Spaces and tabs around the key are trimmed.
    ed.edNewKey->setText("  Reload \t");
    ed.btAddKey->click();
    ASSERT_EQ(g.rowCount(), 4);
    // The new key is appended at the end of the grid, with the key as the English text and an
    // empty translation.
    EXPECT_EQ(g.cell(0, 3), "Reload");
    EXPECT_EQ(g.cell(1, 3), "Reload");
    EXPECT_EQ(g.cell(2, 3), "");
    EXPECT_EQ(ed.edNewKey->text(), "");
    EXPECT_TRUE(ed.Modified);
    EXPECT_EQ(ed.LabelStatus->text(), "Key added - don't forget to save");

    ed.edNewKey->setText("Reload");
    ed.btAddKey->click();
    EXPECT_EQ(ed.LabelStatus->text(), "Key already exists");
    // A blank key adds nothing and shows the same message as a duplicate.
    ed.edNewKey->setText("   ");
    ed.btAddKey->click();
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(ed.LabelStatus->text(), "Key already exists");

    ed.btSave->click(); // stored with an empty translation
    // In the file the new key sorts between Open and Save, unlike its place in the grid.
    EXPECT_EQ(readFile("tr.json"), "\xEF\xBB\xBF{\r\n  \"Open\": \"A\xC3\xA7\",\r\n  \"Reload\": \"\",\r\n"
                                   "  \"Save\": \"Kaydet\"\r\n}\r\n");
}

TEST(TranslationEditor, ReloadDropsEditsWithoutAsking)
{
    EditorFixture f("tr");
    TfTranslationEditor& ed = *f.editor;
    f.typeIntoCell(2, 1, "edited");
    // The file now holds only Open, with new text.
    writeFile("tr.json", "{\"Open\": \"A\xC3\xA7ma\"}");
    // Reload rereads the file without asking, drops the pending edit and leaves a header plus one
    // row.
    ed.btReload->click();
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_FALSE(ed.Modified);
    EXPECT_EQ(ed.LabelStatus->text(), "Reloaded");
    EXPECT_EQ(ed.sgTranslations->rowCount(), 2);
    EXPECT_EQ(ed.sgTranslations->cell(2, 1), QString::fromUtf8("A\xC3\xA7ma"));
}

TEST(TranslationEditor, EmptyFileShowsOneEmptyRow)
{
    // An empty object: the file has no keys at all.
    writeFile("tr.json", "{}");
    TTranslationManager m;
    TranslationManager = &m;
    TfTranslationEditor ed;
    // A stale row count and cell are put in before showing, to check that showing refills the
    // grid.
    ed.sgTranslations->setRowCount(5);
    ed.sgTranslations->setCell(0, 1, "stale");
    ed.show();
    // A header and one empty row, with the stale text gone.
    EXPECT_EQ(ed.sgTranslations->rowCount(), 2);
    EXPECT_EQ(ed.sgTranslations->cell(0, 1), "");
    TranslationManager = nullptr;
}
