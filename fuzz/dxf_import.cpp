// DXF import: a file read onto its import layer (layer table colour, blocks, entities),
// and the group reader and text helpers it is built on.
//
// Input: the bytes of a DXF file.
//
// Checked: every shape goes to the import layer; an import that added shapes reports
// success; a file without an ENTITIES section asks for one message box and reports
// failure; an import stops at the shape ceiling (set low here) and only then tells so in
// a message box; importing the same file again empties the layer first and gives the
// same shapes; the group reader ends and gives trimmed lines; removing MTEXT formatting
// never lengthens a text; colour numbers map exactly for 1 to 255.
#include "FuzzApplication.h"
#include "canvas/DxfImport.h"
#include "canvas/DxfReader.h"
#include "canvas/ProjectFile.h"

#include <QDateTime>

#include <string>

namespace {

constexpr int kShapeCeiling = 5000;

std::string shapesText(const TVDrawing& d) { return canvas::ProjectText(d, QDateTime(QDate(2024, 5, 7), QTime(8, 30))); }

void checkReader(std::string_view bytes)
{
    DxfReader reader(bytes);
    int code = 0;
    std::string_view value;
    size_t groups = 0;
    while (reader.NextGroup(code, value)) {
        FUZZ_CHECK(++groups <= bytes.size(), "the reader does not end");
        FUZZ_CHECK(value.find('\n') == std::string_view::npos, std::string(value));
        if (!value.empty()) {
            FUZZ_CHECK(value.front() != ' ' && value.front() != '\t' && value.front() != '\r', std::string(value));
            FUZZ_CHECK(value.back() != ' ' && value.back() != '\t' && value.back() != '\r', std::string(value));
        }
        if (code == 1 || code == 3)
            FUZZ_CHECK(canvas::StripMTextCodes(value).size() <= value.size(), std::string(value));
        if (code == 62) {
            const int aci = DxfInt(value);
            FUZZ_CHECK(canvas::AciToColor(aci).has_value() == (aci >= 1 && aci <= 255), std::string(value));
        }
        (void)DxfReal(value);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::QuietDialogs& dialogs = fuzz::startApplication();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkReader(bytes);

    const QString path = QString::fromStdString(fuzz::writeScratchFile("drawing.dxf", bytes));
    TVDrawing drawing;
    TDxfImports imports;
    // A low shape ceiling, so that inputs of the fuzzed length reach it.
    imports.MaxShapesPerImport = kShapeCeiling;
    int zooms = 0;
    const int shownBefore = dialogs.shown;
    const bool ok = LoadDXF(drawing, imports, path, [&] { ++zooms; });
    FUZZ_CHECK(imports.DxfLayer >= 0 && drawing.FindLayer(imports.DxfLayer), "no import layer");
    for (const auto& s : drawing.Shapes())
        FUZZ_CHECK(s->Layer == imports.DxfLayer, "a shape outside the import layer");
    // Shapes come only from entities the reader knows, and those make the import succeed.
    if (!drawing.Shapes().empty())
        FUZZ_CHECK(ok, "an import that added shapes reports failure");

    DxfReader probe(bytes);
    if (!probe.FindSection("ENTITIES")) {
        FUZZ_CHECK(!ok && dialogs.shown == shownBefore + 1 && zooms == 0, "no message for a file without entities");
        return 0;
    }
    // The one message of a readable file: the ceiling reached, with the shapes made so far kept.
    const size_t made = drawing.Shapes().size();
    FUZZ_CHECK(made <= size_t(kShapeCeiling), "more shapes than the ceiling");
    FUZZ_CHECK(dialogs.shown == shownBefore || (dialogs.shown == shownBefore + 1 && made == size_t(kShapeCeiling)),
               "a message box for a readable file below the ceiling");
    FUZZ_CHECK(zooms == 1, "no zoom for a readable file");

    // The same file again: the layer is emptied and filled the same way.
    const std::string first = shapesText(drawing);
    const bool again = LoadDXF(drawing, imports, path, {});
    FUZZ_CHECK(again == ok, "a second import of the same file reports otherwise");
    FUZZ_CHECK(shapesText(drawing) == first, "a second import of the same file gives other shapes");
    return 0;
}
