// Reading the records of a project text into a drawing.
#include "canvas/Drawing.h"
#include "canvas/ProjectFile.h"
#include "platform/CodePage.h"
#include "platform/Format.h"

#include <map>

namespace canvas {

namespace {

// '\n' is not listed because the lines are already split on it.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The fields of one record, read word by word. A missing field gives the caller's
// starting value; a field that is not a number reads as 0 and ends the reading, so the
// fields after it give their starting values too.
class Fields {
public:
    explicit Fields(std::string_view rest) : m_s(rest) {}

    double real(double start)
    {
        std::string_view w;
        if (!next(w))
            return start;
        if (auto v = plat::tryStrToFloat(w))
            return *v;
        m_stopped = true;
        return 0;
    }
    int integer(int start)
    {
        std::string_view w;
        if (!next(w))
            return start;
        if (auto v = plat::tryStrToInt(w))
            return *v;
        m_stopped = true;
        return 0;
    }
    // The next word, or nothing when the reading ended.
    bool word(std::string_view& out) { return next(out); }
    // The rest of the line after the last word read, one leading blank removed.
    std::string_view rest() const
    {
        // After a failed or missing field, the rest of the line is not trusted either, so a TEXT
        // record that broke early gets an empty body.
        if (m_stopped)
            return {};
        std::string_view r = m_s.substr(m_pos);
        // The writer puts exactly one blank before the body, so any further leading blanks belong
        // to the text and are kept.
        if (!r.empty() && r.front() == ' ')
            r.remove_prefix(1);
        return r;
    }

private:
    bool next(std::string_view& out)
    {
        if (m_stopped)
            return false;
        size_t p = m_pos;
        while (p < m_s.size() && isBlank(m_s[p]))
            ++p;
        // A line that is blank to its end also stops the reading, so rest() is empty from then on.
        if (p == m_s.size()) {
            m_stopped = true;
            return false;
        }
        size_t e = p;
        while (e < m_s.size() && !isBlank(m_s[e]))
            ++e;
        out = m_s.substr(p, e - p);
        m_pos = e;
        return true;
    }

    std::string_view m_s;
    size_t m_pos = 0;
    bool m_stopped = false;
};

class Reader {
public:
    Reader(TVDrawing& d, std::string_view text) : m_d(d), m_text(text) {}

    void run()
    {
        std::string_view line;
        while (nextLine(line)) {
            // The header lines the writer produces start with '#' and are skipped here.
            if (line.empty() || line.front() == '#')
                continue;
            // The keyword runs to the first blank. A line that begins with a blank has an empty
            // keyword and matches no record, so it is ignored.
            size_t k = 0;
            while (k < line.size() && !isBlank(line[k]))
                ++k;
            record(line.substr(0, k), Fields(line.substr(k)));
        }
    }

private:
    bool nextLine(std::string_view& line)
    {
        if (m_pos >= m_text.size())
            return false;
        size_t e = m_text.find('\n', m_pos);
        if (e == std::string_view::npos)
            e = m_text.size();
        line = m_text.substr(m_pos, e - m_pos);
        // Stepping past the '\n' means a text ending in a newline gives no extra empty line. A
        // last line without a newline is still read.
        m_pos = e + 1;
        // Files edited on other systems may end their lines with CR LF.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return true;
    }

    int layer(int fileId) const
    {
        const auto it = m_layerMap.find(fileId);
        // File ids with no LAYER record pass through unchanged, so a shape on file layer 7 goes to
        // drawing layer 7.
        return it == m_layerMap.end() ? fileId : it->second;
    }

    // Colour and width of a shape the drawing made, applied when the colour is not 0.
    void penIfColoured(int number, int color, int width)
    {
        // Colour 0 keeps the colour and width the drawing gave the shape; the width read is then
        // ignored.
        if (color != 0) {
            m_d.SetShapeColor(number, color);
            m_d.SetShapeWidth(number, width);
        }
    }

    template <class S> void appendBuilt(std::unique_ptr<S> s, int fileLayer, int color, int width, bool always)
    {
        // The constructor received the raw file id; it is replaced here by the mapped one.
        s->Layer = layer(fileLayer);
        // RECTANGLE and POINT pass true, so their colour and width are taken even when 0.
        if (always || color != 0) {
            s->Color = color;
            s->Width = width;
        }
        m_d.AppendShape(std::move(s));
    }

    void record(std::string_view keyword, Fields f)
    {
        if (keyword == "WORLD") {
            m_d.WorldLeft = f.real(0);
            m_d.WorldRight = f.real(0);
            m_d.WorldBottom = f.real(0);
            m_d.WorldTop = f.real(0);
        } else if (keyword == "LAYER") {
            const int id = f.integer(0);
            // A repeated file id is mapped to the layer of its last record. Shapes read before
            // that keep the earlier mapping.
            m_layerMap[id] = m_d.AddLayer(plat::fromAnsi(std::string(f.rest())));
        } else if (keyword == "LINE") {
            const double x1 = f.real(0), y1 = f.real(0), x2 = f.real(0), y2 = f.real(0);
            const int l = f.integer(0), color = f.integer(0), width = f.integer(1);
            penIfColoured(m_d.AddLine(x1, y1, x2, y2, layer(l)), color, width);
        } else if (keyword == "CIRCLE") {
            const double cx = f.real(0), cy = f.real(0), r = f.real(0);
            const int l = f.integer(0), color = f.integer(0), width = f.integer(1);
            penIfColoured(m_d.AddCircle(cx, cy, r, layer(l)), color, width);
        } else if (keyword == "RECTANGLE") {
            const double x1 = f.real(0), y1 = f.real(0), x2 = f.real(0), y2 = f.real(0);
            const int l = f.integer(0), color = f.integer(0), width = f.integer(1);
            // A record that ends after the width gets a white fill and a clear brush.
            const int fill = f.integer(clWhite), brush = f.integer(bsClear);
            const double z = f.real(0);
            auto s = std::make_unique<TVRectangle>(x1, y1, x2, y2, l, 0, z);
            s->FillColor = fill;
            s->BrushStyle = static_cast<TBrushStyle>(brush);
            appendBuilt(std::move(s), l, color, width, true);
        } else if (keyword == "ELLIPSE") {
            const double x1 = f.real(0), y1 = f.real(0), x2 = f.real(0), y2 = f.real(0);
            const int l = f.integer(0), color = f.integer(0), width = f.integer(1);
            appendBuilt(std::make_unique<TVEllipse>(x1, y1, x2, y2, l), l, color, width, false);
        } else if (keyword == "POINT") {
            const double x = f.real(0), y = f.real(0);
            const int l = f.integer(0), color = f.integer(0), width = f.integer(1);
            auto s = std::make_unique<TVPoint>(x, y, l);
            // Z follows the width, the order the writer uses.
            s->Z = f.real(0);
            appendBuilt(std::move(s), l, color, width, true);
        } else if (keyword == "ARC") {
            const double x1 = f.real(0), y1 = f.real(0), x2 = f.real(0), y2 = f.real(0), x3 = f.real(0), y3 = f.real(0);
            const int l = f.integer(0), color = f.integer(0), width = f.integer(1);
            appendBuilt(std::make_unique<TVArc>(x1, y1, x2, y2, x3, y3, l), l, color, width, false);
        } else if (keyword == "TEXT") {
            text(f);
        } else if (keyword == "POLYLINE" || keyword == "POLYGON" || keyword == "SPLINE" || keyword == "ARC3P") {
            polyline(keyword, f);
        }
    }

    void text(Fields& f)
    {
        const double x = f.real(0), y = f.real(0);
        const int l = f.integer(0), style = f.integer(0), color = f.integer(0);
        // A missing size reads as 10.
        const double size = f.real(10), angle = f.real(0);
        const int bold = f.integer(0), italic = f.integer(0);
        std::string_view font;
        const bool hasFont = f.word(font);
        const QString body = plat::fromAnsi(std::string(f.rest()));
        const int n = m_d.AddText(layer(l), body, x, y, style);
        if (color != 0)
            m_d.SetShapeColor(n, color);
        auto* t = static_cast<TVText*>(m_d.FindShape(n));
        t->Size = size;
        t->Angle = angle;
        t->Bold = bold != 0;
        t->Italic = italic != 0;
        // A font word of "0" keeps the default font, and '_' becomes a blank again as fontWord
        // wrote it.
        if (hasFont && font != "0") {
            std::string name(font);
            for (char& c : name)
                if (c == '_')
                    c = ' ';
            t->FontName = plat::fromAnsi(name);
        }
        // The bounds are recomputed because the size, angle and font were changed after AddText
        // built the shape.
        t->UpdateBounds();
    }

    void polyline(std::string_view keyword, Fields& f)
    {
        const int l = f.integer(0), count = f.integer(0), color = f.integer(0), width = f.integer(1);
        auto s = std::make_unique<TVPolyline>();
        s->Closed = keyword == "POLYGON";
        s->ShapeType = keyword == "POLYGON" ? skPolygon : keyword == "SPLINE" ? skSpline
                                                        : keyword == "ARC3P" ? skArc3P
                                                                             : skPolyline;
        std::string_view line;
        // The vertex lines are taken from the same cursor as run(), so they are never read as
        // records. Fewer are taken if the text ends first, and none if the count is 0 or negative.
        for (int i = 0; i < count && nextLine(line); ++i) {
            Fields v(line);
            const double x = v.real(0);
            const double y = v.real(0);
            s->Vertices.push_back({x, y});
        }
        // The bounds are recomputed once all vertices are in, before the shape is appended.
        s->UpdateBounds();
        appendBuilt(std::move(s), l, color, width, false);
    }

    TVDrawing& m_d;
    std::string_view m_text;
    size_t m_pos = 0;
    std::map<int, int> m_layerMap;
};

} // namespace

void ReadProjectText(TVDrawing& drawing, std::string_view text)
{
    // Each call uses a new Reader, so the layer map starts empty.
    Reader(drawing, text).run();
}

} // namespace canvas
