// The DXF release 12 writer.
#include "canvas/DxfExport.h"

#include "canvas/DxfTextCodec.h"
#include "platform/CodePage.h"
#include "platform/Format.h"

#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// Every coordinate, size and extent is written with six fixed decimals.
std::string real(double v) { return plat::formatFixed(v, 6); }

// A text as one DXF value line: in the export's code page, a line break inside it a blank, so
// the text cannot break the file's code and value structure.
std::string value(const QString& text)
{
    std::string s = plat::toAnsi(text, DxfExportCodePage());
    // The text is converted before the line breaks are replaced, so the replacement works on the
    // code-page bytes.
    std::replace_if(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return s;
}

class DxfWriter {
public:
    explicit DxfWriter(const TVDrawing& d) : m_drawing(d) {}

    // Sections are written as header, tables, then entities, and only visible shapes become
    // entities. The buffer is moved out, so each writer produces its text once.
    std::string Write()
    {
        Header();
        Tables();
        m_out += "0\nSECTION\n2\nENTITIES\n";
        for (const auto& s : m_drawing.Shapes())
            if (s->Visible)
                Entity(*s);
        m_out += "0\nENDSEC\n0\nEOF\n";
        return std::move(m_out);
    }

private:
    void Header()
    {
        const TVDrawing& d = m_drawing;
        m_out += "0\nSECTION\n2\nHEADER\n";
        // AC1009 marks the file as release 12; the code page is named so that readers can decode
        // the texts written by value.
        m_out += "9\n$ACADVER\n1\nAC1009\n";
        m_out += std::string("9\n$DWGCODEPAGE\n3\n") + DxfCodePageName(DxfExportCodePage()) + "\n";
        m_out += "9\n$INSBASE\n10\n0.0\n20\n0.0\n30\n0.0\n";
        // The extents are the drawing's world bounds, not the bounds of the shapes written.
        m_out += "9\n$EXTMIN\n10\n" + real(d.WorldLeft) + "\n20\n" + real(d.WorldBottom) + "\n30\n0.0\n";
        m_out += "9\n$EXTMAX\n10\n" + real(d.WorldRight) + "\n20\n" + real(d.WorldTop) + "\n30\n0.0\n";
        m_out += "0\nENDSEC\n";
    }

    // One LAYER entry per layer id the shapes use (hidden shapes too), in order of first use;
    // the count is of the ids, whether their layers exist or not.
    void Tables()
    {
        std::vector<int> ids;
        for (const auto& s : m_drawing.Shapes())
            if (std::find(ids.begin(), ids.end(), s->Layer) == ids.end())
                ids.push_back(s->Layer);
        m_out += "0\nSECTION\n2\nTABLES\n";
        m_out += "0\nTABLE\n2\nLAYER\n70\n" + std::to_string(ids.size()) + "\n";
        for (int id : ids)
            if (const TVLayer* l = m_drawing.FindLayer(id))
                m_out += "0\nLAYER\n2\n" + value(l->Name) + "\n70\n0\n62\n7\n6\nCONTINUOUS\n";
        m_out += "0\nENDTAB\n";
        m_out += "0\nENDSEC\n";
    }

    void Point(const char* x, const char* y, double px, double py, const char* z)
    {
        // Writes the X, Y and Z groups under the given codes, with Z always 0.0; "11","21","31"
        // give a line's second end.
        m_out += std::string(x) + "\n" + real(px) + "\n" + y + "\n" + real(py) + "\n" + z + "\n0.0\n";
    }

    void Polyline(const std::string& layer, bool closed, const std::vector<TPolyVertex>& vertices)
    {
        // Group 66 set to 1 says that vertices follow, and 70 is 1 for a closed polyline; the
        // sequence ends with SEQEND on the same layer.
        m_out += "0\nPOLYLINE\n8\n" + layer + "\n66\n1\n70\n" + (closed ? "1" : "0") + "\n";
        for (const TPolyVertex& v : vertices) {
            m_out += "0\nVERTEX\n8\n" + layer + "\n";
            Point("10", "20", v.X, v.Y, "30");
        }
        m_out += "0\nSEQEND\n8\n" + layer + "\n";
    }

    void Circle(const std::string& layer, double cx, double cy, double radius)
    {
        m_out += "0\nCIRCLE\n8\n" + layer + "\n";
        Point("10", "20", cx, cy, "30");
        m_out += "40\n" + real(radius) + "\n";
    }

    void Entity(const TVShape& s)
    {
        const TVLayer* l = m_drawing.FindLayer(s.Layer);
        // A shape whose layer does not exist goes on layer "0".
        const std::string layer = l ? value(l->Name) : std::string("0");
        switch (s.ShapeType) {
        case skLine:
            if (const auto* line = dynamic_cast<const TVLine*>(&s)) {
                m_out += "0\nLINE\n8\n" + layer + "\n";
                Point("10", "20", line->X1, line->Y1, "30");
                Point("11", "21", line->X2, line->Y2, "31");
            }
            break;
        case skRectangle:
            if (const auto* r = dynamic_cast<const TVRectangle*>(&s))
                Polyline(layer, true, {{r->X1, r->Y1}, {r->X2, r->Y1}, {r->X2, r->Y2}, {r->X1, r->Y2}});
            break;
        case skPolyline:
        case skPolygon:
            if (const auto* p = dynamic_cast<const TVPolyline*>(&s); p && !p->Vertices.empty())
                Polyline(layer, p->Closed, p->Vertices);
            break;
        case skText:
            if (const auto* t = dynamic_cast<const TVText*>(&s)) {
                m_out += "0\nTEXT\n8\n" + layer + "\n";
                Point("10", "20", t->X, t->Y, "30");
                // A size of 0 or less is written as 2.5, and the rotation group is written only
                // when the angle is non-zero.
                m_out += "40\n" + real(t->Size > 0 ? t->Size : 2.5) + "\n";
                m_out += "1\n" + value(t->Text) + "\n";
                if (t->Angle != 0)
                    m_out += "50\n" + real(t->Angle) + "\n";
            }
            break;
        case skPoint:
            if (const auto* p = dynamic_cast<const TVPoint*>(&s)) {
                m_out += "0\nPOINT\n8\n" + layer + "\n";
                Point("10", "20", p->X, p->Y, "30");
            }
            break;
        case skCircle:
            if (const auto* c = dynamic_cast<const TVCircle*>(&s))
                Circle(layer, c->CX, c->CY, c->Radius);
            break;
        case skEllipse:
            if (const auto* e = dynamic_cast<const TVEllipse*>(&s)) {
                // An ellipse is written as a circle whose radius is the mean of its half-width and
                // half-height, so a 10 by 4 box gives 3.5.
                const double radius = (std::fabs(e->X2 - e->X1) / 2 + std::fabs(e->Y2 - e->Y1) / 2) / 2;
                Circle(layer, (e->X1 + e->X2) / 2, (e->Y1 + e->Y2) / 2, radius);
            }
            break;
        default: // rounded rectangles, splines, three-point arcs
            break;
        }
    }

    const TVDrawing& m_drawing;
    std::string m_out;
};

} // namespace

std::string DxfText(const TVDrawing& drawing) { return DxfWriter(drawing).Write(); }

bool WriteDxfFile(const QString& fileName, std::string_view text)
{
    // The file is written beside the target and renamed over it, so a failed export keeps an
    // earlier file of that name.
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        // Every LF becomes CRLF. The reserve allows one added CR per eight characters, and more
        // simply grows the string.
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    QSaveFile file(fileName);
    // Without the fallback, a directory where no temporary file can be made makes open fail
    // instead of writing over the target directly.
    file.setDirectWriteFallback(false);
    // commit runs only after open and a complete write succeed, so a short write returns false and
    // leaves the target as it was.
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && file.commit();
}

// The whole text is built in memory before the file is opened.
bool SaveDXF(const TVDrawing& drawing, const QString& fileName) { return WriteDxfFile(fileName, DxfText(drawing)); }
