#pragma once
// Writing the visible shapes of a drawing as a minimal ASCII DXF file of release 12 ("AC1009"):
// HEADER (version, insertion base, the extents of the world window), TABLES (one LAYER table
// of the layers the shapes use, each with colour 7) and ENTITIES; no BLOCKS section. Shapes
// keep their layer names; colours, widths and fills are not written.
//
// Lines end with CR LF; texts are in Windows code page 1254, or 1252 when that is the program's
// code page, as the header's $DWGCODEPAGE says (a character the code page cannot hold is
// written "?"); reals have exactly six decimals and Z values are the text "0.0".
#include "canvas/Drawing.h"

#include <QString>
#include <string>
#include <string_view>

// The DXF text of the drawing.
std::string DxfText(const TVDrawing& drawing);

// Writes a DXF text to the file, its lines ended with CR LF, through a temporary file beside it,
// renamed over it at the end; false when it cannot be created or written, and an earlier file
// of that name is then kept. Needs no drawing: it may run on any thread.
bool WriteDxfFile(const QString& fileName, std::string_view text);

// The drawing's DXF text written to the file as WriteDxfFile does. Changes nothing in the drawing.
bool SaveDXF(const TVDrawing& drawing, const QString& fileName);
