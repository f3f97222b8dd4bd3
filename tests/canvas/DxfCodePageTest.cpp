// The code pages of DXF texts: what the export writes, how the import decodes, and both
// checked against two independent readers and writers (ezdxf and GDAL).
#include "canvas/DxfExport.h"
#include "canvas/DxfImport.h"

#include "DxfTestSupport.h"
#include "platform/Locations.h"
#include "widgets/Dialogs.h"

#include <QProcess>
#include <QStandardPaths>


using namespace dxftest;

namespace {

// Sets OVX_CODEPAGE (empty: unset) for its lifetime.
class CodePageEnvironment {
public:
    // Records whether OVX_CODEPAGE was set and its old bytes before changing anything, so the
    // destructor can put back exactly that state. An empty value unsets the variable rather than
    // setting it empty, which is how each case table below asks for the program's default code
    // page.
    explicit CodePageEnvironment(const char* value)
        : m_had(qEnvironmentVariableIsSet("OVX_CODEPAGE")), m_old(qgetenv("OVX_CODEPAGE"))
    {
        if (*value)
            qputenv("OVX_CODEPAGE", value);
        else
            qunsetenv("OVX_CODEPAGE");
        // Locations is reloaded after every change, here and in the destructor, so whatever it
        // derives from the environment matches the variable for this object's lifetime and again
        // afterwards.
        plat::Locations::reload();
    }
    ~CodePageEnvironment()
    {
        // The restore goes by m_had, not by whether m_old is empty, so a variable that was set to
        // an empty value comes back set rather than unset.
        if (m_had)
            qputenv("OVX_CODEPAGE", m_old);
        else
            qunsetenv("OVX_CODEPAGE");
        plat::Locations::reload();
    }

private:
    // True when OVX_CODEPAGE existed on entry, which tells "unset" apart from "set to nothing".
    bool m_had;
    // The variable's earlier bytes; only used when m_had is true.
    QByteArray m_old;
};

// Mixes letters that both Windows-1252 and 1254 hold (ö, ü) with letters only 1254 holds (ı, ş),
// so one text shows both a kept and a lost character under 1252.
const QString kTurkish = QString::fromUtf8("K\xC3\xB6pr\xC3\xBC \xC4\xB1\xC5\x9F\xC4\xB1k"); // "Köprü ışık"

// An empty codePage leaves the $DWGCODEPAGE group out entirely, so the import finds no code page
// in the file and must fall back to the program's own.
std::string headerFor(const std::string& version, const std::string& codePage)
{
    std::string body = groups({{9, "$ACADVER"}, {1, version}});
    if (!codePage.empty())
        body += groups({{9, "$DWGCODEPAGE"}, {3, codePage}});
    return section("HEADER", body);
}

// The same raw bytes go in twice, as a TEXT and as an MTEXT behind a \fArial; font code, so every
// decoding check expects two equal texts and covers both entity kinds in one load.
std::string textFile(const std::string& version, const std::string& codePage, const std::string& raw)
{
    return headerFor(version, codePage) +
           section("ENTITIES", groups({{0, "TEXT"}, {10, "1"}, {20, "2"}, {1, raw}}) +
                                   groups({{0, "MTEXT"}, {10, "1"}, {20, "2"}, {1, "\\fArial;" + raw}})) +
           groups({{0, "EOF"}});
}

// The texts the import reads from a file.
std::vector<QString> importedTexts(const QString& path)
{
    // Loads into a fresh drawing and returns the Text of each TVText on the import's layer, in the
    // order shapesOf gives them; a failed load is reported through EXPECT_TRUE but the function
    // still returns whatever was read.
    TVDrawing d;
    TDxfImports imports;
    plat::TestDialogs dialogs;
    EXPECT_TRUE(LoadDXF(d, imports, path, {}));
    std::vector<QString> out;
    for (const TVText* t : shapesOf<TVText>(d, imports.DxfLayer))
        out.push_back(t->Text);
    return out;
}

QString pythonWithEzdxf()
{
    // /usr/bin/python3 is tried before the python3 on PATH; an empty result from findExecutable is
    // skipped rather than started.
    for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3")}) {
        if (python.isEmpty())
            continue;
        QProcess p;
        p.start(python, {"-c", "import ezdxf"});
        // A candidate counts only if importing ezdxf ends normally with exit code 0 within 60
        // seconds; when none does, the empty result makes the ezdxf test skip.
        if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return python;
    }
    return {};
}

// Waits up to 120 seconds; *ok is true only for a normal exit with code 0. Standard output and
// standard error are joined and decoded as UTF-8, so a failed assertion can print both.
QString run(const QString& program, const QStringList& arguments, bool* ok)
{
    QProcess p;
    p.start(program, arguments);
    *ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

} // namespace

TEST(DxfCodePage, ExportWritesItsCodePageAndTextsInIt)
{
    struct Case {
        const char* environment;
        const char* name;
        std::string text;  // the bytes of kTurkish
        std::string layer; // the bytes of "Şamandıra"
    };
    // An unset OVX_CODEPAGE and "1254" give the same bytes, so 1254 is the export's default. Under
    // 1252, ı and ş, which that code page lacks, are each written as '?', while ö and ü keep their
    // single-byte forms.
    const Case cases[] = {
        {"", "ANSI_1254", "K\xF6pr\xFC \xFD\xFE\xFDk", "\xDE" "amand\xFDra"},
        {"1254", "ANSI_1254", "K\xF6pr\xFC \xFD\xFE\xFDk", "\xDE" "amand\xFDra"},
        {"1252", "ANSI_1252", "K\xF6pr\xFC ???k", "?amand?ra"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        CodePageEnvironment env(c.environment);
        TVDrawing d;
        const int layer = d.AddLayer(QString::fromUtf8("\xC5\x9E" "amand\xC4\xB1ra"));
        d.AddText(layer, kTurkish, 1, 2, 0);
        const std::string text = DxfText(d);
        // The header must hold $ACADVER AC1009 immediately followed by $DWGCODEPAGE and the chosen
        // name, so this pins both the release the export writes and the order of the two groups.
        EXPECT_NE(text.find(std::string("9\n$ACADVER\n1\nAC1009\n9\n$DWGCODEPAGE\n3\n") + c.name + "\n"),
                  std::string::npos);
        EXPECT_NE(text.find("\n1\n" + c.text + "\n"), std::string::npos);
        // The layer name must be encoded the same way in its LAYER table entry and in the TEXT's
        // group 8, so a reader matching the two byte for byte finds the layer.
        EXPECT_NE(text.find("0\nLAYER\n2\n" + c.layer + "\n"), std::string::npos);
        EXPECT_NE(text.find("0\nTEXT\n8\n" + c.layer + "\n"), std::string::npos);
    }
}

TEST(DxfCodePage, ImportDecodesByTheFilesReleaseAndCodePage)
{
    struct Case {
        const char* environment;
        const char* version;
        const char* codePage;
        std::string raw;
        const char* expected; // UTF-8
    };
    // With a code page in the file, AC1009 and AC1015 decode by it, and the name matches
    // case-insensitively (ansi_1254). The AC1021, AC1024 and AC1032 rows keep UTF-8 bytes whatever
    // the page says. Without a page, the program's own applies: UTF-8 when unset, 1254 by the
    // environment. An unknown table (ANSI_936) reads the bytes as UTF-8 here, and the file's own
    // page beats the environment.
    const Case cases[] = {
        {"", "AC1009", "ANSI_1254", "K\xF6pr\xFC \xFE\xFD", "K\xC3\xB6pr\xC3\xBC \xC5\x9F\xC4\xB1"},
        {"", "AC1015", "ansi_1254", "\xDE", "\xC5\x9E"},
        {"", "AC1009", "ANSI_1252", "\xFE\xFD", "\xC3\xBE\xC3\xBD"},
        {"", "AC1021", "ANSI_1252", "\xC5\x9F", "\xC5\x9F"},
        {"", "AC1032", "ANSI_1254", "\xC3\xB6", "\xC3\xB6"},
        {"", "AC1009", "", "\xC3\xB6", "\xC3\xB6"},          // the program's code page: UTF-8
        {"", "AC1009", "ANSI_936", "\xC3\xB6", "\xC3\xB6"},  // a table the program lacks
        {"1254", "AC1009", "", "\xFE", "\xC5\x9F"},          // the program's code page: 1254
        {"1252", "AC1009", "ANSI_1254", "\xFE", "\xC5\x9F"}, // the file's own wins
        {"1254", "AC1024", "", "\xC5\x9F", "\xC5\x9F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.environment) + " " + c.version + " " + c.codePage);
        CodePageEnvironment env(c.environment);
        // Every case overwrites the same file name; the file's content alone decides the result.
        const QString path = write("codepage.dxf", textFile(c.version, c.codePage, c.raw));
        const QString expected = QString::fromUtf8(c.expected);
        EXPECT_EQ(importedTexts(path), (std::vector<QString>{expected, expected}));
    }
}

TEST(DxfCodePage, UnicodeEscapesBecomeTheirCharacters)
{
    struct Case {
        std::string raw;
        const char* expected; // UTF-8
    };
    const Case cases[] = {
        {"\\U+015Fam\\U+0131", "\xC5\x9F" "am\xC4\xB1"},
        {"a\\U+00e7b", "a\xC3\xA7" "b"},
        {"\\U+D800 \\U+12 \\U+00G1 \\u+00E7", "\\U+D800 \\U+12 \\U+00G1 \\u+00E7"},
        {"end\\U+00E", "end\\U+00E"},
    };
    // One R12 release and one later release, so escapes are decoded on both code-page paths chosen
    // above, here with ANSI_1252 in the file.
    for (const char* version : {"AC1009", "AC1027"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(version) + " " + c.raw);
            const QString path = write("escapes.dxf", textFile(version, "ANSI_1252", c.raw));
            const QString expected = QString::fromUtf8(c.expected);
            EXPECT_EQ(importedTexts(path), (std::vector<QString>{expected, expected}));
        }
    }
}

TEST(DxfCodePage, ExportReadsBackTheSame)
{
    // For each environment the export writes its code page and the import decodes by it, so the
    // text read back must equal the text written.
    for (const char* environment : {"", "1254", "1252"}) {
        SCOPED_TRACE(environment);
        CodePageEnvironment env(environment);
        // In 1252 a text of the characters it holds.
        const QString text =
            std::string(environment) == "1252" ? QString::fromUtf8("K\xC3\xB6pr\xC3\xBC \xC3\xA9t\xC3\xA9") : kTurkish;
        TVDrawing d;
        d.AddText(0, text, 1, 2, 0);
        const QString path = dxftest::path("back.dxf");
        ASSERT_TRUE(SaveDXF(d, path));
        // Exactly one text comes back: the single TEXT the export wrote for the shape.
        EXPECT_EQ(importedTexts(path), std::vector<QString>{text});
    }
}

TEST(DxfCodePage, EzdxfReadsOurTextsAndWeReadItsFiles)
{
    const QString python = pythonWithEzdxf();
    if (python.isEmpty())
        GTEST_SKIP() << "no Python with the ezdxf package (Debian: python3-ezdxf)";
    TVDrawing d;
    d.AddText(d.AddLayer(QString::fromUtf8("\xC5\x9E" "amand\xC4\xB1ra")), kTurkish, 1, 2, 0);
    const QString ours = dxftest::path("ours.dxf");
    ASSERT_TRUE(SaveDXF(d, ours));
    // Prints layer|text for each TEXT as UTF-8 through sys.stdout.buffer, which keeps the
    // interpreter's locale out of the comparison below.
    const char* read = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query("TEXT"):
    sys.stdout.buffer.write((e.dxf.layer + "|" + e.dxf.text + "\n").encode("utf-8"))
)";
    bool ok = false;
    const QString out = run(python, {"-c", read, ours}, &ok);
    ASSERT_TRUE(ok) << out.toStdString();
    // One line is expected, because the drawing holds exactly one TEXT and the query selects TEXT
    // entities only.
    EXPECT_EQ(out, QString::fromUtf8("\xC5\x9E" "amand\xC4\xB1ra|") + kTurkish + "\n");

    // ezdxf writes R12, R2000 and R2018 files, each declaring ANSI_1254 and holding kTurkish
    // (argv[2]) as one TEXT, in the folder given as argv[1]; each must import back unchanged.
    const char* writeFiles = R"(
import sys, ezdxf
for version, name in (("R12", "ezdxf_tr_r12.dxf"), ("R2000", "ezdxf_tr_r2000.dxf"), ("R2018", "ezdxf_tr_r2018.dxf")):
    doc = ezdxf.new(version)
    doc.header["$DWGCODEPAGE"] = "ANSI_1254"
    doc.modelspace().add_text(sys.argv[2], dxfattribs={"height": 2.5})
    doc.saveas(sys.argv[1] + "/" + name)
)";
    const QString folder = QString::fromStdString(testsupport::TestDirs::root());
    const QString outWrite = run(python, {"-c", writeFiles, folder, kTurkish}, &ok);
    ASSERT_TRUE(ok) << outWrite.toStdString();
    for (const char* name : {"ezdxf_tr_r12.dxf", "ezdxf_tr_r2000.dxf", "ezdxf_tr_r2018.dxf"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(importedTexts(folder + "/" + name), std::vector<QString>{kTurkish});
    }
}

TEST(DxfCodePage, GdalReadsOurTextsAndWeReadItsFiles)
{
    // Both GDAL programs are needed, one to read our export and one to write a DXF; without either
    // the test is skipped.
    const QString ogrinfo = QStandardPaths::findExecutable("ogrinfo");
    const QString ogr2ogr = QStandardPaths::findExecutable("ogr2ogr");
    if (ogrinfo.isEmpty() || ogr2ogr.isEmpty())
        GTEST_SKIP() << "no ogrinfo and ogr2ogr (Debian: gdal-bin)";
    TVDrawing d;
    d.AddText(0, kTurkish, 1, 2, 0);
    const QString ours = dxftest::path("ours-gdal.dxf");
    ASSERT_TRUE(SaveDXF(d, ours));
    bool ok = false;
    // -ro opens read-only, -al lists every layer and -q leaves out the summary, so the listing
    // holds the feature fields searched below.
    const QString listing = run(ogrinfo, {"-ro", "-al", "-q", ours}, &ok);
    ASSERT_TRUE(ok) << listing.toStdString();
    EXPECT_TRUE(listing.contains("Text (String) = " + kTurkish)) << listing.toStdString();

    // A label without blanks: GDAL writes a blank in MTEXT as its own escape.
    const QString label = QString::fromUtf8("K\xC3\xB6pr\xC3\xBC\xC4\xB1\xC5\x9F\xC4\xB1k");
    const QString source = dxftest::path("label.geojson");
    // A GeoJSON point whose OGR_STYLE LABEL carries the text as t:; ogr2ogr writes that label into
    // the DXF, and %1 is filled with the label by arg().
    const QString json = R"j({"type":"FeatureCollection","features":[{"type":"Feature","properties":)j"
                         R"j({"OGR_STYLE":"LABEL(f:\"Arial\",t:\"%1\",s:2.5g)"},)j"
                         R"j("geometry":{"type":"Point","coordinates":[10,20]}}]})j";
    write("label.geojson", json.arg(label).toStdString());
    const QString theirs = dxftest::path("gdal.dxf");
    // Removes any earlier gdal.dxf first, so the check below reads what this run of ogr2ogr wrote
    // and not an older file.
    QFile::remove(theirs);
    const QString converted = run(ogr2ogr, {"-f", "DXF", theirs, source}, &ok);
    ASSERT_TRUE(ok) << converted.toStdString();
    // The one label must come back as a single text, decoded into the same characters.
    EXPECT_EQ(importedTexts(theirs), std::vector<QString>{label});
}
