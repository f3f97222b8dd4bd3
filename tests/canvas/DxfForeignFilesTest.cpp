// Files written by an independent DXF library (tests/data/dxf/make_samples.py) read by our
// import, and files of our export checked by that library.
#include "canvas/DxfExport.h"
#include "canvas/DxfImport.h"

#include "DxfTestSupport.h"
#include "widgets/Dialogs.h"

#include <QProcess>
#include <QStandardPaths>

using namespace dxftest;

namespace {

struct Expected {
    const char* file;
    size_t lines, circles, polylines, points, texts;
};

// A Python interpreter that has the ezdxf package; empty when there is none.
QString pythonWithEzdxf()
{
    QStringList candidates = {"/usr/bin/python3"};
    const QString onPath = QStandardPaths::findExecutable("python3");
    if (!onPath.isEmpty())
        candidates << onPath;
    for (const QString& python : candidates) {
        QProcess p;
        p.start(python, {"-c", "import ezdxf"});
        if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return python;
    }
    return {};
}

} // namespace

TEST(DxfForeignFiles, SamplesOfAnotherLibraryAreRead)
{
    // R12: 2 lines + 8 placed by two INSERTs, a circle, ARC/SOLID/TRACE/POLYLINE, a point, a TEXT.
    // R2018 adds ELLIPSE, LWPOLYLINE, SPLINE, MTEXT and a solid hatch (skipped).
    const Expected cases[] = {
        {"tests/data/dxf/ezdxf_r12.dxf", 10, 1, 4, 1, 1},
        {"tests/data/dxf/ezdxf_r2018.dxf", 10, 1, 7, 1, 2},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.file);
        TVDrawing d;
        TDxfImports imports;
        plat::TestDialogs dialogs;
        ASSERT_TRUE(LoadDXF(d, imports, QString::fromStdString(source(e.file)), {}));
        const int layer = imports.DxfLayer;
        EXPECT_EQ(d.GetLayerColor(layer), clBlue); // "Depths", the last layer entry, colour 5
        const auto lines = shapesOf<TVLine>(d, layer);
        ASSERT_EQ(lines.size(), e.lines);
        EXPECT_DOUBLE_EQ(lines[0]->X1, 500000.25);
        EXPECT_DOUBLE_EQ(lines[0]->Y2, 4500050.125);
        EXPECT_EQ(lines[0]->Color, clRed);
        EXPECT_EQ(lines[1]->Color, clBlue);
        EXPECT_NEAR(lines[2]->X1, 10, 1e-9); // the block's (1,1)-(2,1) at (10,20), scale 2, 90 degrees
        EXPECT_NEAR(lines[2]->Y2, 22, 1e-9);
        EXPECT_EQ(lines[9]->Color, clRed); // the second INSERT's colour 1
        EXPECT_EQ(shapesOf<TVCircle>(d, layer).size(), e.circles);
        const auto polys = shapesOf<TVPolyline>(d, layer);
        ASSERT_EQ(polys.size(), e.polylines);
        EXPECT_EQ(polys[0]->Vertices.size(), 21u); // the arc
        EXPECT_NEAR(polys[0]->Vertices[10].X, 10, 1e-9);
        EXPECT_EQ(polys[1]->Vertices.size(), 4u); // the solid
        EXPECT_EQ(polys[2]->Vertices.size(), 3u); // the trace, a triangle
        EXPECT_EQ(polys[3]->Vertices.size(), 3u); // the closed POLYLINE
        EXPECT_TRUE(polys[3]->Closed);
        EXPECT_EQ(shapesOf<TVPoint>(d, layer).size(), e.points);
        const auto texts = shapesOf<TVText>(d, layer);
        ASSERT_EQ(texts.size(), e.texts);
        EXPECT_EQ(texts[0]->Text, "Shoal 2.4");
        EXPECT_EQ(texts[0]->Angle, 30);
        EXPECT_EQ(texts[0]->Size, 3);
        if (e.texts > 1) {
            EXPECT_EQ(texts[1]->Text, "Depth");
        }
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

TEST(DxfForeignFiles, ExportPassesAnotherLibrarysAudit)
{
    const QString python = pythonWithEzdxf();
    if (python.isEmpty())
        GTEST_SKIP() << "no Python with the ezdxf package (Debian: python3-ezdxf)";

    TVDrawing d;
    const int survey = d.AddLayer("Survey");
    d.AddLine(500000.25, 4500000.5, 500100.75, 4500050.125, survey);
    d.AddRectangle(0, 0, 10, 5, survey);
    d.AddCircle(3, 4, 5, 0);
    d.AddEllipse(0, 0, 10, 4, survey);
    d.AddPoint(1, 2, survey);
    d.AddText(survey, QString::fromUtf8("Köprü 2.4"), 5, 5, 0);
    d.AddPolyline({{0, 0}, {1, 1}, {2, 0}}, survey, true);
    d.AddPolyline({{0, 0}, {5, 5}}, 0, false);
    const int rotated = d.AddText(0, "rotated", 1, 1, 0);
    static_cast<TVText*>(d.FindShape(rotated))->Angle = 45;
    const int orphan = d.AddLine(0, 0, 1, 1, survey);
    d.FindShape(orphan)->Layer = 42; // a layer that does not exist: written on layer "0"

    const QString path = dxftest::path("export.dxf");
    ASSERT_TRUE(SaveDXF(d, path));
    const char* audit = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print(doc.dxfversion, len(doc.modelspace()), len(auditor.errors))
for e in auditor.errors:
    print(e)
sys.exit(1 if auditor.has_errors else 0)
)";
    QProcess p;
    p.start(python, {"-c", audit, path});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.startsWith("AC1009 10 0")) << out.toStdString();
}
