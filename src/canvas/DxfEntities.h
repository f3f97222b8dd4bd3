#pragma once
// The ENTITIES section of a DXF file turned into shapes on the import layer.
#include "canvas/DxfImport.h"
#include "canvas/DxfReader.h"

// Reads the entities of the ENTITIES section onto the import layer imports.DxfLayer and returns
// how many the reader recognised (an INSERT counts by the lines it places). Entities it does
// not know are skipped group by group, so their values never start an entity. Reading stops
// when the import has made imports.MaxShapesPerImport shapes; reachedCeiling tells whether it did.
int ReadDxfEntities(DxfReader& reader, TVDrawing& drawing, const TDxfImports& imports, bool& reachedCeiling);
