// The control's DXF and XYZ commands: the formats work on the drawing model,
// the control adds its zoom to the extents.
#include "canvas/DxfExport.h"
#include "canvas/VarnekCanvas.h"
#include "canvas/XyzGridImport.h"

bool TVarnekCanvas::LoadDXF(const QString& fileName)
{
    return ::LoadDXF(*this, DxfImports, fileName, [this] { ZoomExtents(); });
}

bool TVarnekCanvas::SaveDXF(const QString& fileName) const
{
    return ::SaveDXF(*this, fileName);
}

bool TVarnekCanvas::LoadXYZGrid(const QString& fileName, int layerId, double zmin, double zmax)
{
    return ::LoadXYZGrid(*this, fileName, layerId, zmin, zmax, [this] { ZoomExtents(); });
}
