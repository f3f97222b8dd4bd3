// Layers, adding and deleting shapes, selection, text styles and background of the drawing.
#include "canvas/Drawing.h"

#include "platform/CodePage.h"
#include "platform/Format.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

// The first layer gets id 0 and becomes CurrentLayer; text style 0 is Arial 10, which AddText uses
// for styleIndex 0.
TVDrawing::TVDrawing()
{
    AddLayer(QStringLiteral("Default"));
    m_textStyles.push_back({QStringLiteral("Arial"), 10, false, false, 0});
}

TVDrawing::~TVDrawing() = default;

// ---- layers

TVLayer* TVDrawing::FindLayer(int id)
{
    // Linear search by id. The returned pointer points into m_layers and becomes invalid once
    // AddLayer grows the vector.
    for (TVLayer& l : m_layers)
        if (l.Id == id)
            return &l;
    return nullptr;
}

const TVLayer* TVDrawing::FindLayer(int id) const
{
    return const_cast<TVDrawing*>(this)->FindLayer(id);
}

int TVDrawing::AddLayer(const QString& name)
{
    // An existing name is reused rather than duplicated. In both cases the layer becomes
    // CurrentLayer. Ids only grow until ResetDrawing.
    int id = LayerByName(name);
    if (id < 0) {
        TVLayer layer;
        layer.Id = m_nextLayerId++;
        layer.Name = name;
        m_layers.push_back(layer);
        id = layer.Id;
    }
    CurrentLayer = id;
    return id;
}

int TVDrawing::LayerByName(const QString& name) const
{
    for (const TVLayer& l : m_layers)
        if (l.Name == name)
            return l.Id;
    return -1;
}

// Each setter ignores an unknown id without notice; each getter returns the given None value for
// it. Only setters report a change.
#define OVX_LAYER_FIELD(SetName, GetName, Field, Type, None)                                                           \
    void TVDrawing::SetName(int id, Type value)                                                                       \
    {                                                                                                                  \
        if (TVLayer* l = FindLayer(id)) {                                                                              \
            l->Field = value;                                                                                          \
            Changed(Repaint::Dirty);                                                                                   \
        }                                                                                                              \
    }                                                                                                                  \
    Type TVDrawing::GetName(int id) const                                                                             \
    {                                                                                                                  \
        const TVLayer* l = FindLayer(id);                                                                              \
        return l ? l->Field : (None);                                                                                  \
    }

OVX_LAYER_FIELD(SetLayerFlags, GetLayerFlags, Flags, int, 0)
OVX_LAYER_FIELD(SetLayerPenStyle, GetLayerPenStyle, PenStyle, int, 0)
OVX_LAYER_FIELD(SetLayerFillColor, GetLayerFillColor, FillColor, TColor, clWhite)
OVX_LAYER_FIELD(SetLayerFillColor2, GetLayerFillColor2, FillColor2, TColor, clWhite)
OVX_LAYER_FIELD(SetLayerBrushStyle, GetLayerBrushStyle, BrushStyle, TBrushStyle, bsClear)
OVX_LAYER_FIELD(SetLayerTag, GetLayerTag, Tag, int, 0)
OVX_LAYER_FIELD(SetLayerVisible, GetLayerVisible, Visible, bool, false)
#undef OVX_LAYER_FIELD

void TVDrawing::SetLayerColor(int id, TColor value)
{
    TVLayer* l = FindLayer(id);
    if (!l)
        return;
    l->Color = value;
    // Every shape on the layer is overwritten as well, so colours set per shape on that layer are
    // lost.
    for (auto& s : m_shapes)
        if (s->Layer == id)
            s->Color = value;
    Changed(Repaint::Dirty);
}

TColor TVDrawing::GetLayerColor(int id) const
{
    const TVLayer* l = FindLayer(id);
    return l ? l->Color : clBlack;
}

void TVDrawing::SetLayerWidth(int id, int value)
{
    TVLayer* l = FindLayer(id);
    if (!l)
        return;
    l->Width = value;
    for (auto& s : m_shapes)
        if (s->Layer == id)
            s->Width = value;
    Changed(Repaint::Dirty);
}

int TVDrawing::GetLayerWidth(int id) const
{
    const TVLayer* l = FindLayer(id);
    return l ? l->Width : 1;
}

void TVDrawing::MoveLayerShapes(int fromId, int toId, int mode)
{
    // Only mode 1 moves shapes; any other mode changes nothing but still reports a change. toId is
    // not checked against the layers.
    if (mode == 1)
        for (auto& s : m_shapes)
            if (s->Layer == fromId)
                s->Layer = toId;
    Changed(Repaint::Dirty);
}

// ---- adding shapes

int TVDrawing::LayerOrDefault(int layer)
{
    if (FindLayer(layer))
        return layer;
    // An unknown id falls back to the layer named "Default", which is created if needed. Through
    // AddLayer this also makes it CurrentLayer.
    return AddLayer(QStringLiteral("Default"));
}

int TVDrawing::AppendShape(std::unique_ptr<TVShape> shape)
{
    // Numbers only grow, so a deleted shape's number is not given out again until
    // DeleteLayerShapes(-1) or ResetDrawing restarts at 1.
    shape->ShapeNumber = m_nextShapeNumber++;
    m_shapes.push_back(std::move(shape));
    return m_shapes.back()->ShapeNumber;
}

namespace {

// The helper returns the shape so penFrom and fillFrom can be chained, as in AddCircle.
template <class S> S& penFrom(S& s, const TVLayer& l)
{
    s.Color = l.Color;
    s.Width = l.Width;
    return s;
}

template <class S> S& fillFrom(S& s, const TVLayer& l)
{
    s.FillColor = l.FillColor;
    s.BrushStyle = l.BrushStyle;
    return s;
}

} // namespace

int TVDrawing::AddLine(double x1, double y1, double x2, double y2, int layer)
{
    layer = LayerOrDefault(layer);
    auto s = std::make_unique<TVLine>(x1, y1, x2, y2, layer);
    // LayerOrDefault guarantees the layer exists, so the FindLayer result is never null here. It
    // is looked up after any AddLayer call, so it is still valid.
    penFrom(*s, *FindLayer(layer));
    const int n = AppendShape(std::move(s));
    Changed(Repaint::Dirty);
    return n;
}

int TVDrawing::AddCircle(double cx, double cy, double radius, int layer)
{
    layer = LayerOrDefault(layer);
    auto s = std::make_unique<TVCircle>(cx, cy, radius, layer);
    // Circles and rectangles take both pen and fill from the layer; lines, ellipses, arcs and
    // points take only the pen.
    fillFrom(penFrom(*s, *FindLayer(layer)), *FindLayer(layer));
    const int n = AppendShape(std::move(s));
    Changed(Repaint::Dirty);
    return n;
}

int TVDrawing::AddRectangle(double x1, double y1, double x2, double y2, int layer)
{
    layer = LayerOrDefault(layer);
    auto s = std::make_unique<TVRectangle>(x1, y1, x2, y2, layer, 0, 0.0);
    fillFrom(penFrom(*s, *FindLayer(layer)), *FindLayer(layer));
    const int n = AppendShape(std::move(s));
    Changed(Repaint::Dirty);
    return n;
}

int TVDrawing::AddEllipse(double x1, double y1, double x2, double y2, int layer)
{
    layer = LayerOrDefault(layer);
    auto s = std::make_unique<TVEllipse>(x1, y1, x2, y2, layer);
    penFrom(*s, *FindLayer(layer));
    const int n = AppendShape(std::move(s));
    Changed(Repaint::Dirty);
    return n;
}

int TVDrawing::AddArc(double x1, double y1, double x2, double y2, double x3, double y3, int layer)
{
    layer = LayerOrDefault(layer);
    auto s = std::make_unique<TVArc>(x1, y1, x2, y2, x3, y3, layer);
    penFrom(*s, *FindLayer(layer));
    const int n = AppendShape(std::move(s));
    Changed(Repaint::Dirty);
    return n;
}

int TVDrawing::AddPoint(double x, double y, int layer)
{
    layer = LayerOrDefault(layer);
    auto s = std::make_unique<TVPoint>(x, y, layer);
    penFrom(*s, *FindLayer(layer));
    const int n = AppendShape(std::move(s));
    Changed(Repaint::Dirty);
    return n;
}

int TVDrawing::AddText(int layer, const QString& text, double x, double y, int styleIndex)
{
    layer = LayerOrDefault(layer);
    auto s = std::make_unique<TVText>(x, y, text, styleIndex, layer);
    s->Color = FindLayer(layer)->Color;
    // An out-of-range style index leaves the font fields as the TVText constructor set them.
    // Bounds are recomputed only when the font fields were just changed.
    if (styleIndex >= 0 && styleIndex < static_cast<int>(m_textStyles.size())) {
        const TVTextStyle& st = m_textStyles[styleIndex];
        s->FontName = st.FontName;
        s->Size = st.Size;
        s->Bold = st.Bold;
        s->Italic = st.Italic;
        s->UpdateBounds();
    }
    const int n = AppendShape(std::move(s));
    Changed(Repaint::Dirty);
    return n;
}

int TVDrawing::AddPolyline(const std::vector<TWorldPoint>& points, int layer, bool closed)
{
    // The check comes before LayerOrDefault, so a rejected polyline never creates the "Default"
    // layer.
    if (points.size() < 2)
        return -1;
    layer = LayerOrDefault(layer);
    const TVLayer& l = *FindLayer(layer);
    auto s = std::make_unique<TVPolyline>();
    s->Layer = layer;
    s->Closed = closed;
    s->ShapeType = closed ? skPolygon : skPolyline;
    penFrom(*s, l);
    fillFrom(*s, l);
    s->PenStyle = l.PenStyle;
    s->Vertices.reserve(points.size());
    for (const TWorldPoint& p : points)
        s->Vertices.push_back({p.X, p.Y});
    s->UpdateBounds();
    const int n = AppendShape(std::move(s));
    Changed(Repaint::Dirty);
    return n;
}

// ---- deleting shapes

template <class Pred> void TVDrawing::DeleteShapesIf(Pred pred)
{
    std::unordered_set<int> gone;
    // remove_if keeps the order of the remaining shapes, and with it the drawing order. Removed
    // numbers are collected only when there is a selection to clean.
    auto keep = std::remove_if(m_shapes.begin(), m_shapes.end(), [&](const std::unique_ptr<TVShape>& s) {
        if (!pred(*s))
            return false;
        if (!m_selection.empty())
            gone.insert(s->ShapeNumber);
        return true;
    });
    m_shapes.erase(keep, m_shapes.end());
    if (!gone.empty())
        std::erase_if(m_selection, [&](int n) { return gone.count(n) != 0; });
}

void TVDrawing::DeleteLayerShapes(int layerId, Repaint how)
{
    // Deleting everything keeps the layers but restarts shape numbering at 1.
    if (layerId == -1) {
        m_shapes.clear();
        m_selection.clear();
        m_nextShapeNumber = 1;
    } else {
        DeleteShapesIf([layerId](const TVShape& s) { return s.Layer == layerId; });
    }
    Changed(how);
}

void TVDrawing::DeleteLayerShapesByName(const QString& layerName)
{
    // Names are compared in their 8-bit code-page form, and every layer that matches loses its
    // shapes.
    const std::string wanted = plat::toAnsi(layerName);
    std::vector<int> ids;
    for (const TVLayer& l : m_layers)
        if (plat::toAnsi(l.Name) == wanted)
            ids.push_back(l.Id);
    DeleteShapesIf([&ids](const TVShape& s) { return std::find(ids.begin(), ids.end(), s.Layer) != ids.end(); });
    Changed(Repaint::DirtyNow);
}

void TVDrawing::DeleteShape(int number)
{
    // The search runs from the top of the drawing order, so the topmost shape with that number is
    // the one removed. next(it).base() turns the reverse iterator into the matching forward one.
    for (auto it = m_shapes.rbegin(); it != m_shapes.rend(); ++it) {
        if ((*it)->ShapeNumber == number) {
            m_shapes.erase(std::next(it).base());
            std::erase(m_selection, number);
            Changed(Repaint::Dirty);
            return;
        }
    }
}

void TVDrawing::DeleteSelectedShapes()
{
    // Removal goes by each shape's Selected flag; the number list is then emptied as a whole.
    std::erase_if(m_shapes, [](const std::unique_ptr<TVShape>& s) { return s->Selected; });
    m_selection.clear();
    Changed(Repaint::DirtyNow);
}

void TVDrawing::ResetDrawing()
{
    m_shapes.clear();
    m_selection.clear();
    m_layers.clear();
    // With the id counter back at 0, the new "Default" layer gets id 0, as after construction.
    m_nextLayerId = 0;
    m_nextShapeNumber = 1;
    AddLayer(QStringLiteral("Default"));
}

// ---- selection

void TVDrawing::ClearSelectionFlags()
{
    for (auto& s : m_shapes)
        s->Selected = false;
    m_selection.clear();
}

void TVDrawing::SelectShape(int number, bool add)
{
    TVShape* s = FindShape(number);
    if (!s)
        return;
    // Without add, all flags and the list are cleared first, so the shape ends up alone in the
    // selection.
    if (!add)
        ClearSelectionFlags();
    s->Selected = true;
    m_selection.push_back(number);
    Changed(Repaint::Dirty);
}

void TVDrawing::UnselectShape(int number)
{
    TVShape* s = FindShape(number);
    if (!s)
        return;
    s->Selected = false;
    std::erase(m_selection, number);
    Changed(Repaint::Dirty);
}

void TVDrawing::SelectLayerShapes(int layerId, bool add)
{
    if (!add)
        ClearSelectionFlags();
    for (auto& s : m_shapes) {
        if (s->Layer == layerId) {
            s->Selected = true;
            m_selection.push_back(s->ShapeNumber);
        }
    }
    Changed(Repaint::Dirty);
}

void TVDrawing::UnselectLayerShapes(int layerId)
{
    std::unordered_set<int> gone;
    for (auto& s : m_shapes) {
        if (s->Layer == layerId) {
            s->Selected = false;
            gone.insert(s->ShapeNumber);
        }
    }
    std::erase_if(m_selection, [&](int n) { return gone.count(n) != 0; });
    Changed(Repaint::Dirty);
}

void TVDrawing::SelectShapesOfLayers(const std::vector<int>& layerIds)
{
    // The previous selection is always replaced here, unlike SelectLayerShapes, where add can keep
    // it.
    ClearSelectionFlags();
    for (auto& s : m_shapes) {
        if (std::find(layerIds.begin(), layerIds.end(), s->Layer) != layerIds.end()) {
            s->Selected = true;
            m_selection.push_back(s->ShapeNumber);
        }
    }
    Changed(Repaint::Invalidate);
}

void TVDrawing::SelectAll()
{
    for (auto& s : m_shapes) {
        s->Selected = true;
        m_selection.push_back(s->ShapeNumber);
    }
    Changed(Repaint::Dirty);
}

void TVDrawing::UnselectAll()
{
    ClearSelectionFlags();
    Changed(Repaint::Dirty);
}

// Unlike UnselectAll, no change is reported, so the caller must repaint.
void TVDrawing::ClearSelection() { ClearSelectionFlags(); }

void TVDrawing::AddToSelection(TVShape& shape)
{
    shape.Selected = true;
    m_selection.push_back(shape.ShapeNumber);
}

int TVDrawing::SelectedCount() const
{
    // This counts the flags on shapes, while SelectionListCount counts list entries; SelectAll and
    // SelectShape append without checking, so the two counts can differ.
    return static_cast<int>(
        std::count_if(m_shapes.begin(), m_shapes.end(), [](const std::unique_ptr<TVShape>& s) { return s->Selected; }));
}

int TVDrawing::SelectionListCount() const { return static_cast<int>(m_selection.size()); }

QVariant TVDrawing::GetSelectionArray() const
{
    if (m_selection.empty())
        return QVariant();
    QVariantList list;
    list.reserve(static_cast<qsizetype>(m_selection.size()));
    // The list keeps selection order, not drawing order.
    for (int n : m_selection)
        list.append(n);
    return list;
}

// ---- text styles and background

int TVDrawing::AddTextStyle(const QString& spec)
{
    TVTextStyle st;
    st.Size = 10;
    // The spec is "name[,size[,flags]]". Example: "Courier,12,bi" gives Courier, size 12, bold and
    // italic. A size that does not parse becomes 10, and "Courier" alone keeps size 10.
    const qsizetype c1 = spec.indexOf(QLatin1Char(','));
    if (c1 < 0) {
        st.FontName = spec;
    } else {
        st.FontName = spec.left(c1);
        const QString rest = spec.mid(c1 + 1);
        const qsizetype c2 = rest.indexOf(QLatin1Char(','));
        st.Size = plat::strToIntDef(c2 < 0 ? rest : rest.left(c2), 10);
        if (c2 >= 0) {
            const QString flags = rest.mid(c2 + 1).toUpper();
            st.Bold = flags.contains(QLatin1Char('B'));
            st.Italic = flags.contains(QLatin1Char('I'));
        }
    }
    // The font name "TXT", in any case, stands for Arial.
    if (st.FontName.compare(QLatin1String("TXT"), Qt::CaseInsensitive) == 0)
        st.FontName = QStringLiteral("Arial");
    // The index is the style's position in the list, which AddText's styleIndex refers to.
    st.Index = static_cast<int>(m_textStyles.size());
    m_textStyles.push_back(st);
    return st.Index;
}

void TVDrawing::SetBackgroundColor(TColor color, Repaint how)
{
    // Setting the same colour again reports no change and causes no repaint.
    if (color == ViewBackgroundColor)
        return;
    ViewBackgroundColor = color;
    Changed(how);
}

TColor TVDrawing::ContrastColor(TColor color) const
{
    // Weighted luminance scaled by 1000, from 0 for black to 255000 for white.
    auto lum = [](TColor c) { return 299 * plat::redOf(c) + 587 * plat::greenOf(c) + 114 * plat::blueOf(c); };
    const TColor bg = ViewBackgroundColor;
    const int lc = lum(color);
    const int lb = lum(bg);
    // A dark colour on a dark background becomes white, and a very light colour on a very light
    // background becomes black. Example: black on black gives 0 and 0, so the result is white.
    if (lc <= 49999 && lb < 50000)
        return clWhite;
    if (lc > 200999 && lb > 200999)
        return clBlack;
    const int diff = std::abs(plat::redOf(color) - plat::redOf(bg)) + std::abs(plat::greenOf(color) - plat::greenOf(bg)) +
                     std::abs(plat::blueOf(color) - plat::blueOf(bg));
    // A colour that differs from the background by 60 or more over the summed channels is kept.
    // Otherwise the background's luminance picks white or black. Example: grey (128,128,128) on
    // (120,120,120) differs by 24, and the background's 120000 is below 129000, so the result is
    // white.
    if (diff >= 60)
        return color;
    return lb < 129000 ? clWhite : clBlack;
}
