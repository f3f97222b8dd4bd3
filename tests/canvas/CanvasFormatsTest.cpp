/*
 * Round-trips data through TVarnekCanvas's file commands. In the first test a line is saved as DXF
 * from one canvas and loaded into a second. In the second test an XYZ grid written by hand is
 * loaded onto a named layer. Each import must land on a layer, become shape 1, and widen the world
 * window to cover the imported coordinates.
 */
#include "canvas/VarnekCanvas.h"
#include "widgets/Dialogs.h"

#include "support/TestDirs.h"

#include <QFile>
#include <gtest/gtest.h>

// The control's own DXF and XYZ commands: the drawing goes out and comes back
// through the widget, and an import moves the view onto what it brought.
TEST(CanvasFormats, DxfRoundTripThroughTheControlZoomsOntoTheImport)
{
    // Collects any dialog the canvas would show; an empty list at the end means neither the save
    // nor the load reported one.
    plat::TestDialogs dialogs;
    const QString path = QString::fromStdString(testsupport::TestDirs::root() + "/plan.dxf");

    TVarnekCanvas source;
    source.resize(400, 300);
    source.AddLine(5000, 7000, 5100, 7050, 0);
    ASSERT_TRUE(source.SaveDXF(path));

    TVarnekCanvas target;
    target.resize(400, 300);
    target.Resize();
    // No DXF layer exists before a load, and the load creates one numbered 1 or higher.
    EXPECT_EQ(target.GetDxfLayer(), -1);
    ASSERT_TRUE(target.LoadDXF(path));
    EXPECT_GE(target.GetDxfLayer(), 1);
    EXPECT_EQ(target.GetShapeLayer(1), target.GetDxfLayer());
    EXPECT_LE(target.WorldLeft, 5000.0);
    EXPECT_GE(target.WorldRight, 5100.0);
    EXPECT_LE(target.WorldBottom, 7000.0);
    EXPECT_GE(target.WorldTop, 7050.0);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(CanvasFormats, XyzGridImportThroughTheControlZoomsOntoTheGrid)
{
    const QString path = QString::fromStdString(testsupport::TestDirs::root() + "/grid.xyz");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 10 × 10 points: x goes from 300000 to 300045 in steps of 5, y from 4500000 to 4500018 in
    // steps of 2, and z = i + j runs 0 to 18.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            f.write(QByteArray::number(300000 + 5 * i) + " " + QByteArray::number(4500000 + 2 * j) + " " +
                    QByteArray::number(i + j) + "\n");
    f.close();

    TVarnekCanvas canvas;
    canvas.resize(400, 300);
    canvas.Resize();
    const int layer = canvas.AddLayer("Grid");
    // The last two arguments match the grid's z values, 0 to 18.
    ASSERT_TRUE(canvas.LoadXYZGrid(path, layer, 0, 18));
    EXPECT_EQ(canvas.GetShapeLayer(1), layer);
    EXPECT_LE(canvas.WorldLeft, 300000.0);
    EXPECT_GE(canvas.WorldRight, 300045.0);
}
