#pragma once
// Reading the drawing entities of an ASCII DXF file into a layer of their own.
//
// The reader understands LINE, CIRCLE, ARC, ELLIPSE, SOLID, TRACE, POINT, SPLINE (through its
// control points), LWPOLYLINE, POLYLINE with its VERTEX entities, TEXT, MTEXT, and INSERT of
// blocks made of lines; the colours of the layer table; everything else is skipped. Curves
// become polylines. All shapes go to the import layer "_dxf_" + file name, whatever DXF layer
// they name.
#include "canvas/Drawing.h"
#include "platform/Color.h"

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A block definition: the lines of a BLOCK ... ENDBLK entry and its base point.
struct TDxfBlock {
    std::string Name;
    double BaseX = 0;
    double BaseY = 0;
    std::vector<TVLine> Lines;
    // Which import read the block (1 for the first), for the lookup order below.
    int ImportNumber = 0;
};

// The most shapes one DXF import may create: far beyond any chart or plan a survey loads, and a
// bound on what a small file of blocks inserted many times can make the import hold.
inline constexpr int kMaxDxfImportShapes = 2'000'000;

// What the map control keeps of its DXF imports for its whole life.
struct TDxfImports {
    // The ceiling of one import's shapes: the import stops there, keeps the shapes it made and
    // tells the user.
    int MaxShapesPerImport = kMaxDxfImportShapes;
    // Id of the layer of the latest import; -1 before the first.
    int32_t DxfLayer = -1;
    // The blocks of every import, in reading order.
    std::vector<TDxfBlock> DxfBlocks;
    int ImportCount = 0;

    // The block of that name among the blocks of the newest import first (the first of that
    // name there), then among each earlier import, newest first; nullptr when none has it.
    const TDxfBlock* FindDxfBlock(std::string_view name) const;
};

namespace canvas {

// The AutoCAD Color Index as a colour: 1..9 the standard colours, 10..255 a spread of distinct
// colours (red 17n, green 37n, blue 53n, each mod 256); none for 0 (by block), 256 (by layer)
// and anything else.
std::optional<TColor> AciToColor(int aci);

// The text of an MTEXT value without its formatting codes (\A \C \F \H \K \L \O \P \Q \S \T \W
// \f \p, each up to and including the next ";" or blank); "\\" gives one backslash; braces stay.
std::string StripMTextCodes(std::string_view text);

} // namespace canvas

// Imports the DXF file onto the layer "_dxf_" + its file name, emptied first. True when the
// ENTITIES section held at least one entity the reader knows (an INSERT counts by the lines it
// places). False, without a message, when the file does not exist or cannot be opened; false
// with the message box "DXF load failed: ENTITIES section not found" when it has no such
// section. An import that reaches MaxShapesPerImport stops reading, keeps the shapes made so far
// and says so in a message box. After reading the entities it calls zoomExtents and repaints the drawing.
bool LoadDXF(TVDrawing& drawing, TDxfImports& imports, const QString& fileName,
             const std::function<void()>& zoomExtents);
