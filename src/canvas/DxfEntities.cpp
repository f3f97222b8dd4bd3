// One reader per DXF entity kind, chosen from a table by the entity's type.
#include "canvas/DxfEntities.h"

#include "canvas/DxfTextCodec.h"
#include "platform/Locations.h"

#include <cmath>
#include <numbers>

namespace {

// Holds the state of one ReadDxfEntities call. Each reader takes it, reads its entity's groups
// through readGroups, and leaves in type the next entity's name and in more whether any data
// remains.
struct Context {
    Context(DxfReader& r, TVDrawing& d, const TDxfImports& i) : reader(r), drawing(d), imports(i) {}
    DxfReader& reader;
    TVDrawing& drawing;
    const TDxfImports& imports;
    // The import layer and its colour and width are taken once from the drawing before reading;
    // clBlack and 1 stay when the layer does not exist.
    int layer = 0;
    TColor layerColor = clBlack;
    int layerWidth = 1;
    // Counts the entities recognised so far and is returned by ReadDxfEntities; it also limits the
    // LINE debug output to the first five.
    int count = 0;
    int made = 0;          // shapes created, against imports.MaxShapesPerImport
    bool full = false;     // the ceiling was reached: reading stops
    DxfTextCodec codec; // how the file's texts are decoded
    std::string_view type; // the type of the entity after the one just read
    bool more = true;      // false once the data has ended
};

// Reads the groups of one entity up to its closing group 0, whose value becomes the next type.
template <class F> void readGroups(Context& c, F&& onGroup)
{
    int code = 0;
    std::string_view value;
    // When the data ends without a group 0, more becomes false and type keeps the name of the
    // entity just read, so callers check more before trusting type.
    while ((c.more = c.reader.NextGroup(code, value))) {
        if (code == 0) {
            c.type = value;
            return;
        }
        onGroup(code, value);
    }
}

// An entity's own colour number when it maps, else the import layer's colour.
TColor colorOf(const Context& c, int aci)
{
    // -1 is the value the readers start with when an entity has no group 62; a number that
    // AciToColor does not map also falls back to the layer colour.
    if (aci >= 0)
        if (const auto color = canvas::AciToColor(aci))
            return *color;
    return c.layerColor;
}

// Whether the import may make one more shape; counts it.
bool room(Context& c)
{
    // The check comes before the increment, so made never exceeds MaxShapesPerImport. With a
    // ceiling of 2, the third call sets full and refuses; a ceiling of 0 or less refuses the first
    // shape.
    if (c.made >= c.imports.MaxShapesPerImport) {
        c.full = true;
        return false;
    }
    ++c.made;
    return true;
}

// A shape whose geometry is not finite (an axis or ratio too large for a double gives
// infinite or NaN vertices) is not taken: it could never be drawn, measured or saved.
void append(Context& c, std::unique_ptr<TVShape> shape)
{
    // The finiteness test runs before room, so a rejected shape does not use up the ceiling.
    if (!std::isfinite(shape->MinX) || !std::isfinite(shape->MinY) || !std::isfinite(shape->MaxX) ||
        !std::isfinite(shape->MaxY))
        return;
    if (!room(c))
        return;
    c.drawing.AppendShape(std::move(shape));
}

void addPolyline(Context& c, std::vector<TPolyVertex> vertices, bool closed, TColor color)
{
    for (const TPolyVertex& v : vertices)
        if (!std::isfinite(v.X) || !std::isfinite(v.Y))
            return; // see append
    // Every imported polyline gets width 1, not the import layer's width that lines and circles
    // take.
    auto s = std::make_unique<TVPolyline>();
    s->Layer = c.layer;
    s->Closed = closed;
    s->ShapeType = closed ? skPolygon : skPolyline;
    s->Color = color;
    s->Width = 1;
    s->Vertices = std::move(vertices);
    s->UpdateBounds();
    append(c, std::move(s));
}

const char* flagText(const TVLayer* layer, bool TVLayer::*flag)
{
    // "NULL" marks a missing layer; the result only feeds the debug line.
    if (!layer)
        return "NULL";
    return layer->*flag ? "Y" : "N";
}

void readLine(Context& c)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int aci = -1;
    std::string dxfLayer = "0";
    readGroups(c, [&](int code, std::string_view v) {
        switch (code) {
        case 8: dxfLayer = std::string(v); break;
        case 10: x1 = DxfReal(v); break;
        case 20: y1 = DxfReal(v); break;
        case 11: x2 = DxfReal(v); break;
        case 21: y2 = DxfReal(v); break;
        case 62: aci = DxfInt(v); break;
        default: break;
        }
    });
    // count includes every recognised entity, not just lines, so LINE debug output stops once five
    // entities of any kind have been read.
    if (c.count < 5) {
        const TVLayer* l = c.drawing.FindLayer(c.layer);
        plat::debugOutput("DXF LINE: layer='" + dxfLayer + "' lid=" + std::to_string(c.layer) +
                          " visible=" + flagText(l, &TVLayer::Visible) + " locked=" + flagText(l, &TVLayer::Locked));
    }
    auto s = std::make_unique<TVLine>(x1, y1, x2, y2, c.layer);
    s->Color = colorOf(c, aci);
    s->Width = c.layerWidth;
    append(c, std::move(s));
}

void readCircle(Context& c)
{
    double x = 0, y = 0, r = 0;
    int aci = -1;
    readGroups(c, [&](int code, std::string_view v) {
        switch (code) {
        case 10: x = DxfReal(v); break;
        case 20: y = DxfReal(v); break;
        case 40: r = DxfReal(v); break;
        case 62: aci = DxfInt(v); break;
        default: break;
        }
    });
    auto s = std::make_unique<TVCircle>(x, y, r, c.layer);
    s->Color = colorOf(c, aci);
    s->Width = c.layerWidth;
    append(c, std::move(s));
}

constexpr double kDegree = std::numbers::pi / 180.0;

void readArc(Context& c)
{
    double x = 0, y = 0, r = 0, start = 0, end = 360;
    int aci = -1;
    readGroups(c, [&](int code, std::string_view v) {
        switch (code) {
        case 10: x = DxfReal(v); break;
        case 20: y = DxfReal(v); break;
        case 40: r = DxfReal(v); break;
        case 50: start = DxfReal(v); break;
        case 51: end = DxfReal(v); break;
        case 62: aci = DxfInt(v); break;
        default: break;
        }
    });
    // A negative sweep wraps once, so start 350 and end 10 give 20 degrees, drawn from 350 to 370.
    // The 21 vertices make 20 equal steps. Start equal to end gives 21 copies of one point, and
    // the default 0 to 360 gives a full but open circle.
    double sweep = end - start;
    if (sweep < 0)
        sweep += 360;
    std::vector<TPolyVertex> v(21);
    for (int i = 0; i <= 20; ++i) {
        const double a = (start + sweep * i / 20) * kDegree;
        v[i] = {x + r * std::cos(a), y + r * std::sin(a)};
    }
    addPolyline(c, std::move(v), false, colorOf(c, aci));
}

void readEllipse(Context& c)
{
    double x = 0, y = 0, mx = 0, my = 0, ratio = 1, t0 = 0, t1 = 2 * std::numbers::pi;
    int aci = -1;
    readGroups(c, [&](int code, std::string_view v) {
        switch (code) {
        case 10: x = DxfReal(v); break;
        case 20: y = DxfReal(v); break;
        case 11: mx = DxfReal(v); break;
        case 21: my = DxfReal(v); break;
        case 40: ratio = DxfReal(v); break;
        case 41: t0 = DxfReal(v); break;
        case 42: t1 = DxfReal(v); break;
        case 62: aci = DxfInt(v); break;
        default: break;
        }
    });
    // (mx, my) is the end of the major axis relative to the centre. R is its length, theta its
    // direction and r the minor radius. Each vertex is the centre plus R cos t along the major
    // axis and r sin t along its perpendicular.
    const double R = std::hypot(mx, my);
    const double theta = std::atan2(my, mx);
    const double r = ratio * R;
    const double ct = std::cos(theta), st = std::sin(theta);
    std::vector<TPolyVertex> v(37);
    for (int i = 0; i <= 36; ++i) {
        const double t = t0 + (t1 - t0) * i / 36;
        v[i] = {x + R * std::cos(t) * ct - r * std::sin(t) * st, y + R * std::cos(t) * st + r * std::sin(t) * ct};
    }
    // A parameter span within 0.01 of a full turn, or larger, makes a closed polygon; 0 to pi
    // gives an open half ellipse of 37 vertices.
    addPolyline(c, std::move(v), std::fabs(t1 - t0) >= 2 * std::numbers::pi - 0.01, colorOf(c, aci));
}

void readSolid(Context& c)
{
    double x[4] = {}, y[4] = {};
    int aci = -1;
    readGroups(c, [&](int code, std::string_view v) {
        if (code >= 10 && code <= 13)
            x[code - 10] = DxfReal(v);
        else if (code >= 20 && code <= 23)
            y[code - 20] = DxfReal(v);
        else if (code == 62)
            aci = DxfInt(v);
    });
    // The corners are taken in the order 1, 2, 4, 3, so (0,0),(1,0),(0,1),(1,1) becomes the square
    // (0,0),(1,0),(1,1),(0,1). When corners 3 and 4 coincide, the shape is the triangle of the
    // first three.
    std::vector<TPolyVertex> v = {{x[0], y[0]}, {x[1], y[1]}, {x[3], y[3]}};
    if (x[2] != x[3] || y[2] != y[3])
        v.push_back({x[2], y[2]});
    addPolyline(c, std::move(v), true, colorOf(c, aci));
}

void readPoint(Context& c)
{
    double x = 0, y = 0;
    readGroups(c, [&](int code, std::string_view v) {
        if (code == 10)
            x = DxfReal(v);
        else if (code == 20)
            y = DxfReal(v);
    });
    // Points bypass append: they count against the ceiling, but their coordinates are not tested
    // for finiteness.
    if (room(c))
        c.drawing.AddPoint(x, y, c.layer);
}

void readSpline(Context& c)
{
    std::vector<double> xs, ys;
    int aci = -1, flags = 0;
    readGroups(c, [&](int code, std::string_view v) {
        switch (code) {
        case 10: xs.push_back(DxfReal(v)); break;
        case 20: ys.push_back(DxfReal(v)); break;
        case 62: aci = DxfInt(v); break;
        case 70: flags = DxfInt(v); break;
        default: break;
        }
    });
    // The 10 and 20 groups are collected separately and paired by position. Unequal counts or
    // fewer than two points make no shape, though the entity is still counted; bit 1 of group 70
    // closes it.
    if (xs.size() < 2 || xs.size() != ys.size())
        return;
    std::vector<TPolyVertex> v(xs.size());
    for (size_t i = 0; i < xs.size(); ++i)
        v[i] = {xs[i], ys[i]};
    addPolyline(c, std::move(v), flags & 1, colorOf(c, aci));
}

void readLwPolyline(Context& c)
{
    std::vector<TPolyVertex> v;
    double x = 0;
    bool haveX = false;
    int aci = -1, flags = 0;
    readGroups(c, [&](int code, std::string_view value) {
        switch (code) {
        // A 20 without a preceding 10 is ignored, and a second 10 before its 20 replaces the first
        // x.
        case 10: x = DxfReal(value); haveX = true; break;
        case 20:
            if (haveX)
                v.push_back({x, DxfReal(value)});
            haveX = false;
            break;
        case 62: aci = DxfInt(value); break;
        case 70: flags = DxfInt(value); break;
        default: break;
        }
    });
    if (v.size() >= 2)
        addPolyline(c, std::move(v), flags & 1, colorOf(c, aci));
}

void readPolyline(Context& c)
{
    int aci = -1, flags = 0;
    readGroups(c, [&](int code, std::string_view value) {
        if (code == 62)
            aci = DxfInt(value);
        else if (code == 70)
            flags = DxfInt(value);
    });
    std::vector<TPolyVertex> v;
    // The vertices arrive as separate VERTEX entities after the header. They are read until
    // another type, such as SEQEND, is reached, and the main loop then skips that type as unknown.
    while (c.more && c.type == "VERTEX") {
        double x = 0, y = 0;
        readGroups(c, [&](int code, std::string_view value) {
            if (code == 10)
                x = DxfReal(value);
            else if (code == 20)
                y = DxfReal(value);
        });
        v.push_back({x, y});
    }
    if (v.size() >= 2)
        addPolyline(c, std::move(v), flags & 1, colorOf(c, aci));
}

void readText(Context& c)
{
    std::string_view raw;
    bool haveText = false;
    double x = 0, y = 0, height = 2.5, angle = 0;
    readGroups(c, [&](int code, std::string_view v) {
        switch (code) {
        case 1:
            // Only the first group 1 is kept; later ones and other text groups are ignored.
            if (!haveText)
                raw = v;
            haveText = true;
            break;
        case 10: x = DxfReal(v); break;
        case 20: y = DxfReal(v); break;
        case 40: height = DxfReal(v); break;
        case 50: angle = DxfReal(v); break;
        default: break;
        }
    });
    const std::string clean = canvas::StripMTextCodes(raw);
    const QString text = DecodeDxfText(clean, c.codec);
    // Text that is empty after stripping and decoding makes no shape, though the caller still
    // counts the entity.
    if (text.isEmpty())
        return;
    auto s = std::make_unique<TVText>(x, y, text, -1, c.layer);
    // Texts always take the layer colour, because no group 62 is read, and a height of 0.1 or less
    // becomes 2.5.
    s->Color = c.layerColor;
    s->Size = height > 0.1 ? height : 2.5;
    s->FontName = QStringLiteral("Arial");
    s->Angle = angle;
    s->HAlign = 0;
    s->VAlign = 2;
    s->UpdateBounds();
    append(c, std::move(s));
}

// Places the lines of the named block; counts each line placed.
void readInsert(Context& c)
{
    std::string name;
    double x = 0, y = 0, sx = 1, sy = 1, angle = 0;
    int aci = -1;
    readGroups(c, [&](int code, std::string_view v) {
        switch (code) {
        case 2: name = std::string(v); break;
        case 10: x = DxfReal(v); break;
        case 20: y = DxfReal(v); break;
        case 41: sx = DxfReal(v); break;
        case 42: sy = DxfReal(v); break;
        case 50: angle = DxfReal(v); break;
        case 62: aci = DxfInt(v); break;
        default: break;
        }
    });
    const TDxfBlock* block = c.imports.FindDxfBlock(name);
    if (!block)
        return;
    const double ca = std::cos(angle * kDegree), sa = std::sin(angle * kDegree);
    const auto place = [&](double px, double py, double& ox, double& oy) {
        // Block coordinates are taken relative to the block base, scaled, rotated by angle degrees
        // and moved to the insertion point. Base (0,0), point (1,0), sx 2, angle 90 and insertion
        // (10,10) give (10,12).
        const double u = sx * (px - block->BaseX), v = sy * (py - block->BaseY);
        ox = x + u * ca - v * sa;
        oy = y + u * sa + v * ca;
    };
    const std::optional<TColor> own = canvas::AciToColor(aci);
    for (const TVLine& line : block->Lines) {
        double x1, y1, x2, y2;
        place(line.X1, line.Y1, x1, y1);
        place(line.X2, line.Y2, x2, y2);
        auto s = std::make_unique<TVLine>(x1, y1, x2, y2, c.layer);
        // An INSERT colour that maps overrides every line; otherwise each line keeps the colour
        // stored with the block, never the layer colour.
        s->Color = own ? *own : line.Color;
        s->Width = 1;
        append(c, std::move(s));
        // The line refused at the ceiling is not counted, but a line rejected as non-finite still
        // is.
        if (c.full)
            return;
        ++c.count;
    }
}

struct EntityRule {
    std::string_view type;
    void (*read)(Context&);
    bool counted; // false for INSERT, which counts the lines it places
};

// TRACE is read as SOLID and MTEXT as TEXT; ruleFor matches types exactly, case included, by a
// linear search.
constexpr EntityRule kRules[] = {
    {"LINE", readLine, true},           {"CIRCLE", readCircle, true},     {"ARC", readArc, true},
    {"ELLIPSE", readEllipse, true},     {"SOLID", readSolid, true},       {"TRACE", readSolid, true},
    {"POINT", readPoint, true},         {"SPLINE", readSpline, true},     {"LWPOLYLINE", readLwPolyline, true},
    {"POLYLINE", readPolyline, true},   {"TEXT", readText, true},         {"MTEXT", readText, true},
    {"INSERT", readInsert, false},
};

const EntityRule* ruleFor(std::string_view type)
{
    for (const EntityRule& r : kRules)
        if (r.type == type)
            return &r;
    return nullptr;
}

} // namespace

int ReadDxfEntities(DxfReader& reader, TVDrawing& drawing, const TDxfImports& imports, bool& reachedCeiling)
{
    reachedCeiling = false;
    Context c(reader, drawing, imports);
    c.layer = imports.DxfLayer;
    if (const TVLayer* l = drawing.FindLayer(c.layer)) {
        c.layerColor = l->Color;
        c.layerWidth = l->Width;
    }
    // The code page is found before the ENTITIES section is sought.
    c.codec = DxfCodecOfFile(reader);
    // A file with no ENTITIES section, or with no entry in it, returns 0 with reachedCeiling
    // false.
    if (!reader.FindSection("ENTITIES") || !reader.SkipToNextEntry(c.type))
        return 0;
    while (c.type != "ENDSEC") {
        if (const EntityRule* rule = ruleFor(c.type)) {
            // The rule reads up to the entity's closing group 0, which names the next one.
            rule->read(c);
            // A counted entity is counted even when it made no shape, and also when it was the one
            // that reached the ceiling.
            if (rule->counted)
                ++c.count;
        } else {
            c.more = reader.SkipToNextEntry(c.type);
        }
        // The ceiling is tested before the end of data, so a ceiling reached on the last entity is
        // still reported.
        if (c.full) {
            reachedCeiling = true;
            break;
        }
        if (!c.more)
            break;
    }
    return c.count;
}
