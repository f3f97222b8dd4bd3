// DXF import: the layer table's colours, the blocks, then the entities as shapes.
#include "canvas/DxfImport.h"

#include "canvas/DxfEntities.h"
#include "canvas/DxfReader.h"
#include "widgets/Dialogs.h"
#include "platform/FileUtil.h"

#include <QFile>

// Keeps the block with the highest ImportNumber. The strict comparison keeps the first of equal
// numbers, so with blocks named "A" from imports 1, 2 and 2, the first of import 2 is returned.
const TDxfBlock* TDxfImports::FindDxfBlock(std::string_view name) const
{
    const TDxfBlock* found = nullptr;
    for (const TDxfBlock& b : DxfBlocks)
        if (b.Name == name && (!found || b.ImportNumber > found->ImportNumber))
            found = &b;
    return found;
}

namespace canvas {

std::optional<TColor> AciToColor(int aci)
{
    static constexpr TColor standard[] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000,
                                          0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
    if (aci >= 1 && aci <= 9)
        return standard[aci - 1];
    // For 10: 17 × 10 = 170, 370 mod 256 = 114 and 530 mod 256 = 18, so plat::rgb(170, 114, 18).
    if (aci >= 10 && aci <= 255)
        return plat::rgb(17 * aci % 256, 37 * aci % 256, 53 * aci % 256);
    return std::nullopt;
}

// Copies characters, but after a backslash and a code letter it drops everything up to and
// including the terminator: "\H2.5;Deep" gives "Deep". A backslash before any other character, or
// at the very end, is copied as it is.
std::string StripMTextCodes(std::string_view text)
{
    static constexpr std::string_view codeLetters = "ACFHKLOPQSTWfp";
    std::string out;
    out.reserve(text.size());
    bool dropping = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (dropping) {
            // The ";" or blank ends the drop and is itself dropped; a code with no terminator
            // drops the rest of the text.
            dropping = c != ';' && c != ' ';
            continue;
        }
        if (c == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (codeLetters.find(next) != std::string_view::npos) {
                dropping = true;
                ++i;
                continue;
            }
            if (next == '\\') {
                out += '\\';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace canvas

namespace {

// The colour of the last named entry of the LAYER table whose colour number maps.
std::optional<TColor> readLayerTableColor(DxfReader& reader)
{
    // FindSection starts from the first line, so this works whatever the reader's position;
    // without a TABLES section the colour stays empty.
    std::optional<TColor> color;
    if (!reader.FindSection("TABLES"))
        return color;
    std::string_view type;
    if (!reader.SkipToNextEntry(type))
        return color;
    for (;;) {
        if (type == "ENDSEC")
            break;
        // TABLE, ENDTAB and the entries of other tables are skipped whole.
        if (type != "LAYER") {
            if (!reader.SkipToNextEntry(type))
                break;
            continue;
        }
        std::string_view name;
        // A layer without group 62 counts as colour 7; a negative number maps to no colour, so
        // that layer changes nothing.
        int aci = 7;
        int code = 0;
        std::string_view value;
        bool more = false;
        while ((more = reader.NextGroup(code, value)) && code != 0) {
            if (code == 2)
                name = value;
            else if (code == 62)
                aci = DxfInt(value);
        }
        if (!name.empty())
            if (const auto c = canvas::AciToColor(aci))
                color = c;
        if (!more)
            break;
        // The code-0 group that ended this entry names the next one, so no group is read twice.
        type = value;
    }
    return color;
}

// Appends the blocks made of lines that the BLOCKS section defines.
void readBlocks(DxfReader& reader, TDxfImports& imports)
{
    if (!reader.FindSection("BLOCKS"))
        return;
    std::string_view type;
    if (!reader.SkipToNextEntry(type))
        return;
    // The block being read; LINE entities outside a BLOCK ... ENDBLK pair are skipped.
    std::optional<TDxfBlock> current;
    int code = 0;
    std::string_view value;
    for (;;) {
        if (type == "ENDSEC")
            break;
        if (type == "BLOCK") {
            current.emplace();
            // LoadDXF has already raised ImportCount, so the first import numbers its blocks 1.
            current->ImportNumber = imports.ImportCount;
            bool more = false;
            while ((more = reader.NextGroup(code, value)) && code != 0) {
                if (code == 2)
                    current->Name = std::string(value);
                else if (code == 10)
                    current->BaseX = DxfReal(value);
                else if (code == 20)
                    current->BaseY = DxfReal(value);
            }
            if (!more)
                break;
            type = value;
        } else if (type == "LINE" && current) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            bool more = false;
            while ((more = reader.NextGroup(code, value)) && code != 0) {
                switch (code) {
                case 10: x1 = DxfReal(value); break;
                case 20: y1 = DxfReal(value); break;
                case 11: x2 = DxfReal(value); break;
                case 21: y2 = DxfReal(value); break;
                default: break;
                }
            }
            // Missing coordinate groups stay 0.
            current->Lines.emplace_back(x1, y1, x2, y2, 0);
            if (!more)
                break;
            type = value;
        } else {
            // Only ENDBLK stores the block: one still open when ENDSEC or the end of the data
            // comes is not kept.
            if (type == "ENDBLK" && current) {
                imports.DxfBlocks.push_back(std::move(*current));
                current.reset();
            }
            if (!reader.SkipToNextEntry(type))
                break;
        }
    }
}

} // namespace

bool LoadDXF(TVDrawing& drawing, TDxfImports& imports, const QString& fileName,
             const std::function<void()>& zoomExtents)
{
    if (!plat::fileExists(fileName))
        return false;
    // Importing a file of the same name again reuses this layer name, whose shapes are deleted
    // first.
    const QString layerName = QStringLiteral("_dxf_") + plat::extractFileName(fileName);
    const int existing = drawing.LayerByName(layerName);
    if (existing >= 0)
        drawing.DeleteLayerShapes(existing);
    // The layer is made and emptied before the file is opened, so a failed open leaves it empty.
    imports.DxfLayer = drawing.AddLayer(layerName);
    if (TVLayer* layer = drawing.FindLayer(imports.DxfLayer)) {
        layer->Visible = true;
        layer->Locked = true;
    }

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    // The reader views the bytes in place; bytes lives until this function returns.
    DxfReader reader(std::string_view(bytes.constData(), size_t(bytes.size())));

    // This only tests that the section exists; the two readers below each search again from the
    // first line.
    if (!reader.FindSection("ENTITIES")) {
        plat::Dialogs::get().info(QStringLiteral("DXF load failed: ENTITIES section not found"));
        return false;
    }
    if (const auto color = readLayerTableColor(reader))
        if (TVLayer* layer = drawing.FindLayer(imports.DxfLayer))
            layer->Color = *color;
    // Raised only once ENTITIES is found, and before readBlocks stamps it into the block numbers.
    ++imports.ImportCount;
    readBlocks(reader, imports);

    bool reachedCeiling = false;
    const int count = ReadDxfEntities(reader, drawing, imports, reachedCeiling);
    if (reachedCeiling)
        plat::Dialogs::get().info(QStringLiteral("DXF import stopped after %1 shapes, the most one import may create: "
                                                 "the shapes read so far are kept, the rest of the file is not.")
                                      .arg(imports.MaxShapesPerImport));
    // Zooming and repainting run even when nothing was read; the result only tells whether
    // anything was.
    if (zoomExtents)
        zoomExtents();
    drawing.Changed(TVDrawing::Repaint::Dirty);
    return count > 0;
}
