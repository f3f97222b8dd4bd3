/*
 * Exercises TTranslationManager against JSON language files written into the Languages folder
 * under the test program directory. A new manager starts in English. Each test switches language
 * with SetLanguage, then checks Translate, GetText, SetText, SaveLanguageFile, Reload and the
 * missing.log file. Translate works both ways: outside English it maps keys to captions and leaves
 * captions alone, and in English it maps a known caption back to its key. Files written by one
 * test stay for the next unless it calls emptyFolders first.
 */
#include "app/TranslationManager.h"

#include "support/TestDirs.h"
#include "platform/Locations.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The manager must report this exact path, trailing slash included, as LanguagesFolder.
QString languagesFolder()
{
    return QString::fromStdString(testsupport::TestDirs::programDir()) + "/Languages/";
}

// The folder is created here so a test can write files before any manager exists.
void writeFile(const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(languagesFolder());
    QFile f(languagesFolder() + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns the "<missing>" marker when the file cannot be opened, so an absent log differs from an
// empty one.
QByteArray readFile(const QString& name)
{
    QFile f(languagesFolder() + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

using Codes = std::vector<std::string>;

} // namespace

TEST(TranslationManager, EnglishToTurkishAndBack)
{
    writeFile("tr.json", "{\"Open\": \"A\xC3\xA7\", \"Save\": \"Kaydet\"}");
    TTranslationManager m;
    // Even in English the tr.json entries are loaded, which lets the reverse lookup of "Kaydet"
    // below find "Save".
    EXPECT_EQ(m.CurrentLanguage, "en");
    EXPECT_EQ(m.LanguagesFolder, languagesFolder().toStdString());
    EXPECT_EQ(m.Translate("Open"), "Open");
    // In English a caption showing the Turkish text goes back to English.
    EXPECT_EQ(m.Translate("Kaydet"), "Save");

    m.SetLanguage("tr");
    const std::string open = m.Translate("Open");
    EXPECT_EQ(open, "A\xC3\xA7");
    EXPECT_EQ(m.Translate(open), open); // translating again keeps it

    m.SetLanguage("en");
    // Back in English, the reverse map turns the Turkish caption into its key again.
    EXPECT_EQ(m.Translate(open), "Open");
    EXPECT_EQ(readFile("missing.log"), "<missing>"); // nothing missed in English
}

TEST(TranslationManager, OfTwoTextsWithOneTranslationTheLastSortingComesBack)
{
    // Both keys share one caption, so the reverse map holds only one of them; "Exit" sorts after
    // "Close" and is the one returned.
    writeFile("tr.json", "{\"Exit\": \"Kapat\", \"Close\": \"Kapat\"}");
    TTranslationManager m;
    m.SetLanguage("tr");
    const std::string close = m.Translate("Close");
    const std::string exit = m.Translate("Exit");
    EXPECT_EQ(close, "Kapat");
    EXPECT_EQ(exit, "Kapat");
    m.SetLanguage("en");
    EXPECT_EQ(m.Translate(close), "Exit");
    EXPECT_EQ(m.Translate(exit), "Exit");
}

TEST(TranslationManager, MissingTextsAreLoggedOnceEachEmptyOneToo)
{
    writeFile("tr.json", "{\"Open\": \"A\xC3\xA7\"}");
    TTranslationManager m;
    m.SetLanguage("tr");
    // Three rounds show that a repeated miss is logged once and that the empty text is a miss of
    // its own, which leaves an empty CRLF line in the log.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.Translate("Zoomwindow"), "Zoomwindow");
        EXPECT_EQ(m.Translate(""), "");
        EXPECT_EQ(m.Translate("Open"), "A\xC3\xA7");
    }
    EXPECT_EQ(readFile("missing.log"), "Zoomwindow\r\n\r\n");
}

TEST(TranslationManager, MissingLogKeepsTheByteOrderMarkItBeganWith)
{
    // The log starts with a UTF-8 byte order mark and one entry. The first lookup matches that
    // entry, so only "Ay" is appended, and the mark is kept.
    writeFile("missing.log", "\xEF\xBB\xBFG\xC3\xBC\x6e\r\n");
    TTranslationManager m;
    m.SetLanguage("tr"); // no file: every lookup misses
    m.Translate("G\xC3\xBCn");
    m.Translate("Ay");
    EXPECT_EQ(readFile("missing.log"), "\xEF\xBB\xBFG\xC3\xBCn\r\nAy\r\n");
}

TEST(TranslationManager, SwitchingBetweenTwoOtherLanguagesLeavesTheFirstOnesCaptions)
{
    testsupport::TestDirs::emptyFolders(); // what earlier tests of the process left
    writeFile("tr.json", "{\"Open\": \"A\xC3\xA7\"}");
    writeFile("de.json", "{\"Open\": \"\xC3\x96\x66\x66nen\"}");
    TTranslationManager m;
    m.SetLanguage("tr");
    const std::string caption = m.Translate("Open");
    m.SetLanguage("de");
    // The first language's caption is neither a German key nor a German caption, so it passes
    // through unchanged and is logged as a miss.
    EXPECT_EQ(m.Translate(caption), caption);
    EXPECT_EQ(m.Translate("Open"), "\xC3\x96\x66\x66nen");
    EXPECT_EQ(readFile("missing.log"), "A\xC3\xA7\r\n");
}

TEST(TranslationManager, LanguageCodesFromTheFolderThenEnglishAndTurkish)
{
    testsupport::TestDirs::emptyFolders(); // what earlier tests of the process left
    {
        // With no language files the list falls back to English and Turkish.
        TTranslationManager m; // the folder is created empty
        EXPECT_TRUE(QDir(languagesFolder()).exists());
        EXPECT_EQ(m.LanguageCodes, (Codes{"en", "tr"}));
    }
    writeFile("tr.json", "{}");
    writeFile("de.json", "{}");
    writeFile("notes.txt", "");
    TTranslationManager m;
    // Codes come from *.json names in sorted order, other files are skipped, and "en" is appended
    // when en.json is absent.
    EXPECT_EQ(m.LanguageCodes, (Codes{"de", "tr", "en"}));
    writeFile("en.json", "{}");
    // Reload also rescans the folder, so "en" now takes its sorted place.
    m.Reload();
    EXPECT_EQ(m.LanguageCodes, (Codes{"de", "en", "tr"}));
}

TEST(TranslationManager, GetTextByLanguage)
{
    // "Key" has an empty caption, which GetText must return as empty rather than falling back to
    // the key.
    writeFile("tr.json", "{\"Open\": \"A\xC3\xA7\", \"Key\": \"\"}");
    writeFile("de.json", "{\"Open\": \"Offnen\"}");
    TTranslationManager m;
    m.SetLanguage("tr");
    EXPECT_EQ(m.GetText("en", "Open"), "Open");
    EXPECT_EQ(m.GetText("tr", "Open"), "A\xC3\xA7");
    EXPECT_EQ(m.GetText("tr", "Key"), "");      // present with an empty translation
    EXPECT_EQ(m.GetText("tr", "Absent"), "Absent");
    EXPECT_EQ(m.GetText("de", "Open"), "Offnen");
    writeFile("de.json", "{\"Open\": \"\xC3\x96\x66\x66nen\"}");
    EXPECT_EQ(m.GetText("de", "Open"), "\xC3\x96\x66\x66nen"); // read at every call
    // With no fr.json the key itself comes back.
    EXPECT_EQ(m.GetText("fr", "Open"), "Open");
    EXPECT_EQ(m.GetKeys(), (Codes{"Key", "Open"}));
}

TEST(TranslationManager, SetTextAndSaveOnlyForTheCurrentLanguage)
{
    writeFile("tr.json", "{\"Open\": \"A\xC3\xA7\"}");
    writeFile("de.json", "{\"Open\": \"Offnen\"}");
    TTranslationManager m;
    // SetText and SaveLanguageFile act only on the current language, so this text is neither
    // stored in Texts nor saved.
    m.SetText("en", "Save", "Kaydet");
    EXPECT_FALSE(m.SaveLanguageFile("en"));
    EXPECT_EQ(m.Texts.count("Save"), 0u);

    m.SetLanguage("tr");
    m.SetText("de", "Save", "Speichern");
    EXPECT_FALSE(m.SaveLanguageFile("de"));
    EXPECT_EQ(readFile("de.json"), "{\"Open\": \"Offnen\"}");

    m.SetText("tr", "Save", "Kaydet");
    EXPECT_EQ(m.Translate("Kaydet"), "Kaydet"); // the reverse map is not rebuilt
    // Written with a byte order mark, two-space indent, keys in sorted order and CRLF line ends.
    ASSERT_TRUE(m.SaveLanguageFile("tr"));
    EXPECT_EQ(readFile("tr.json"),
              "\xEF\xBB\xBF{\r\n  \"Open\": \"A\xC3\xA7\",\r\n  \"Save\": \"Kaydet\"\r\n}\r\n");
}

TEST(TranslationManager, ReloadReadsTheCurrentLanguageAgain)
{
    writeFile("tr.json", "{\"Open\": \"A\xC3\xA7\"}");
    TTranslationManager m;
    m.SetLanguage("tr");
    // Translate keeps the map loaded before the file changed until Reload is called.
    writeFile("tr.json", "{\"Open\": \"A\xC3\xA7ma\"}");
    EXPECT_EQ(m.Translate("Open"), "A\xC3\xA7");
    m.Reload();
    EXPECT_EQ(m.Translate("Open"), "A\xC3\xA7ma");
    EXPECT_EQ(m.Translate("A\xC3\xA7ma"), "A\xC3\xA7ma");
}

TEST(TranslationManager, UnreadableFilesGiveEmptyMaps)
{
    testsupport::TestDirs::emptyFolders(); // what earlier tests of the process left
    // An empty file, a cut-off object, an array and a bare string: none is a JSON object, and each
    // gives an empty Texts map.
    const QByteArray bad[] = {"", "{\"Open\": ", "[\"Open\"]", "\"Open\""};
    for (const QByteArray& bytes : bad) {
        writeFile("tr.json", bytes);
        TTranslationManager m;
        EXPECT_TRUE(m.Texts.empty()) << bytes.toStdString();
        m.SetLanguage("tr");
        EXPECT_EQ(m.Translate("Open"), "Open");
    }
    // Four managers each miss "Open", but the shared log holds it only once.
    EXPECT_EQ(readFile("missing.log"), "Open\r\n");
}
