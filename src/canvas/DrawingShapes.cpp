// Shape fields and geometry of the drawing, addressed by shape number.
#include "canvas/Drawing.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <cmath>

// Searches from the end of m_shapes, the topmost shape, so when two shapes share a number the one
// appended last is returned; nullptr when none matches.
TVShape* TVDrawing::FindShape(int number)
{
    for (auto it = m_shapes.rbegin(); it != m_shapes.rend(); ++it)
        if ((*it)->ShapeNumber == number)
            return it->get();
    return nullptr;
}

const TVShape* TVDrawing::FindShape(int number) const
{
    // Casts away const only to reuse the non-const search; the shape it finds is still returned as
    // const.
    return const_cast<TVDrawing*>(this)->FindShape(number);
}

// Returns nullptr both for an unknown number and for a shape that is not a TVPolyline.
TVPolyline* TVDrawing::FindPolyline(int number) { return dynamic_cast<TVPolyline*>(FindShape(number)); }

const TVPolyline* TVDrawing::FindPolyline(int number) const
{
    return dynamic_cast<const TVPolyline*>(FindShape(number));
}

namespace {

// Requires both the type code skText and a successful cast, so a shape whose ShapeType is not
// skText yields nullptr even if it derives from T.
template <class T> T* textShape(TVShape* s)
{
    return s && s->ShapeType == skText ? dynamic_cast<T*>(s) : nullptr;
}

template <class T> T* pointShape(TVShape* s)
{
    return s && s->ShapeType == skPoint ? dynamic_cast<T*>(s) : nullptr;
}

} // namespace

// Each use defines a setter and a getter for one shape field. The setter does nothing for an
// unknown number; otherwise it stores the value and runs How. The getter returns the field, or
// None when no shape has that number, so its result cannot tell a missing shape from one that
// holds the default.
#define OVX_SHAPE_FIELD(SetName, GetName, Field, Type, GetType, None, How)                                                      \
    void TVDrawing::SetName(int number, Type value)                                                                   \
    {                                                                                                                  \
        if (TVShape* s = FindShape(number)) {                                                                          \
            s->Field = value;                                                                                          \
            How;                                                                                                       \
        }                                                                                                              \
    }                                                                                                                  \
    GetType TVDrawing::GetName(int number) const                                                                      \
    {                                                                                                                  \
        const TVShape* s = FindShape(number);                                                                          \
        return s ? s->Field : (None);                                                                                  \
    }

OVX_SHAPE_FIELD(SetShapeLayer, GetShapeLayer, Layer, int, int, -1, Changed(Repaint::Dirty))
OVX_SHAPE_FIELD(SetShapeWidth, GetShapeWidth, Width, int, int, 1, Changed(Repaint::Dirty))
OVX_SHAPE_FIELD(SetShapeColor, GetShapeColor, Color, TColor, TColor, clBlack, Changed(Repaint::Dirty))
OVX_SHAPE_FIELD(SetShapePenStyle, GetShapePenStyle, PenStyle, int, int, 0, Changed(Repaint::Dirty))
OVX_SHAPE_FIELD(SetShapeFillColor, GetShapeFillColor, FillColor, TColor, TColor, clWhite, Changed(Repaint::Dirty))
OVX_SHAPE_FIELD(SetShapeBrushStyle, GetShapeBrushStyle, BrushStyle, TBrushStyle, TBrushStyle, 0, Changed(Repaint::Dirty))
OVX_SHAPE_FIELD(SetShapeTag, GetShapeTag, Tag, int, int, 0, Changed(Repaint::Dirty))
OVX_SHAPE_FIELD(SetShapeData, GetShapeData, Data, int, int, 0, Changed(Repaint::Dirty))
OVX_SHAPE_FIELD(SetShapeName, GetShapeName, Name, const QString&, QString, QString(), (void)0)
OVX_SHAPE_FIELD(SetShapeLabel, GetShapeLabel, Label, const QString&, QString, QString(), Changed(Repaint::Dirty))
#undef OVX_SHAPE_FIELD

int TVDrawing::GetShapeType(int number) const
{
    const TVShape* s = FindShape(number);
    return s ? s->ShapeType : 0;
}

bool TVDrawing::GetShapeSelected(int number) const
{
    const TVShape* s = FindShape(number);
    return s ? s->Selected : false;
}

int TVDrawing::GetTextHAlign(int number) const
{
    // The const getter goes through the non-const lookup because textShape takes a non-const
    // pointer; the result is held as const.
    const TVText* t = textShape<TVText>(const_cast<TVDrawing*>(this)->FindShape(number));
    return t ? t->HAlign : 0;
}

void TVDrawing::SetTextHAlign(int number, int align)
{
    // Alignment setters ignore non-text shapes and leave the drawing unmarked for them.
    if (TVText* t = textShape<TVText>(FindShape(number))) {
        t->HAlign = align;
        Changed(Repaint::Dirty);
    }
}

int TVDrawing::GetTextVAlign(int number) const
{
    const TVText* t = textShape<TVText>(const_cast<TVDrawing*>(this)->FindShape(number));
    return t ? t->VAlign : 0;
}

void TVDrawing::SetTextVAlign(int number, int align)
{
    if (TVText* t = textShape<TVText>(FindShape(number))) {
        t->VAlign = align;
        Changed(Repaint::Dirty);
    }
}

int TVDrawing::GetPointExtent(int number) const
{
    const TVPoint* p = pointShape<TVPoint>(const_cast<TVDrawing*>(this)->FindShape(number));
    return p ? p->Extent : 0;
}

void TVDrawing::SetPointExtent(int number, int extent)
{
    // After the extent is stored, UpdateBounds recomputes the point's bounds before the repaint is
    // requested.
    if (TVPoint* p = pointShape<TVPoint>(FindShape(number))) {
        p->Extent = extent;
        p->UpdateBounds();
        Changed(Repaint::Dirty);
    }
}

// ---- geometry

bool TVDrawing::GetLineEnds(int number, double& x1, double& y1, double& x2, double& y2) const
{
    const TVShape* s = FindShape(number);
    if (!s)
        return false;
    // A skLine shape yields its two end points. Any other shape that is a TVPolyline with at least
    // two vertices yields its first and last stored vertex: vertices (0,0),(5,0),(5,5) give 0,0
    // and 5,5. The outputs are left untouched when false is returned.
    if (s->ShapeType == skLine) {
        if (const auto* l = dynamic_cast<const TVLine*>(s)) {
            x1 = l->X1;
            y1 = l->Y1;
            x2 = l->X2;
            y2 = l->Y2;
            return true;
        }
    }
    if (const auto* p = dynamic_cast<const TVPolyline*>(s); p && p->Vertices.size() >= 2) {
        x1 = p->Vertices.front().X;
        y1 = p->Vertices.front().Y;
        x2 = p->Vertices.back().X;
        y2 = p->Vertices.back().Y;
        return true;
    }
    return false;
}

bool TVDrawing::GetPointXY(int number, double& x, double& y) const
{
    const TVPoint* p = pointShape<TVPoint>(const_cast<TVDrawing*>(this)->FindShape(number));
    if (!p)
        return false;
    x = p->X;
    y = p->Y;
    return true;
}

bool TVDrawing::GetTextData(int number, double& x, double& y, std::string& text) const
{
    const TVText* t = textShape<TVText>(const_cast<TVDrawing*>(this)->FindShape(number));
    if (!t)
        return false;
    x = t->X;
    y = t->Y;
    // The text goes through plat::toAnsi's default code page, unlike the DXF export, which passes
    // its own code page.
    text = plat::toAnsi(t->Text);
    return true;
}

int TVDrawing::GetVertexCount(int number) const
{
    const TVPolyline* p = FindPolyline(number);
    return p ? static_cast<int>(p->Vertices.size()) : 0;
}

double TVDrawing::GetVertexX(int number, int index) const
{
    const TVPolyline* p = FindPolyline(number);
    // Index checking is left to VertexX; an unknown number or a non-polyline gives 0.
    return p ? p->VertexX(index) : 0;
}

double TVDrawing::GetVertexY(int number, int index) const
{
    const TVPolyline* p = FindPolyline(number);
    return p ? p->VertexY(index) : 0;
}

void TVDrawing::SetShapeVertex(int number, int index, double x, double y)
{
    if (TVPolyline* p = FindPolyline(number)) {
        p->SetVertex(index, x, y);
        Changed(Repaint::Dirty);
    }
}

void TVDrawing::InsertShapeVertex(int number, int index, double x, double y)
{
    TVPolyline* p = FindPolyline(number);
    // index may equal the vertex count, which appends. With 3 vertices, index 3 adds a fourth at
    // the end, while 4 or a negative index does nothing.
    if (!p || index < 0 || index > static_cast<int>(p->Vertices.size()))
        return;
    p->Vertices.insert(p->Vertices.begin() + index, TPolyVertex{x, y});
    p->UpdateBounds();
    Changed(Repaint::Dirty);
}

void TVDrawing::DeleteShapeVertex(int number, int index)
{
    TVPolyline* p = FindPolyline(number);
    // Unlike insertion, index must name an existing vertex; deletion may continue down to an empty
    // vertex list.
    if (!p || index < 0 || index >= static_cast<int>(p->Vertices.size()))
        return;
    p->Vertices.erase(p->Vertices.begin() + index);
    p->UpdateBounds();
    Changed(Repaint::Dirty);
}

void TVDrawing::MoveShape(int number, double dx, double dy)
{
    if (TVShape* s = FindShape(number)) {
        s->Move(dx, dy);
        Changed(Repaint::Dirty);
    }
}

void TVDrawing::ScaleShape(int number, double cx, double cy, double sx, double sy)
{
    if (TVShape* s = FindShape(number)) {
        // Scale takes the factors before the centre, the reverse of this method's parameter order.
        s->Scale(sx, sy, cx, cy);
        Changed(Repaint::Dirty);
    }
}

void TVDrawing::RotateShape(int number, double angle, double cx, double cy)
{
    if (TVShape* s = FindShape(number)) {
        s->Rotate(angle, cx, cy);
        Changed(Repaint::Dirty);
    }
}

void TVDrawing::MirrorShape(int number, int axis, double cx, double cy)
{
    if (TVShape* s = FindShape(number)) {
        // axis 0 negates x about cx and axis 1 negates y about cy. Any other value scales by 1 in
        // both directions, which leaves the shape as it was but still marks the drawing dirty.
        s->Scale(axis == 0 ? -1 : 1, axis == 1 ? -1 : 1, cx, cy);
        Changed(Repaint::Dirty);
    }
}

void TVDrawing::MoveSelectedShapes(double dx, double dy)
{
    for (auto& s : m_shapes)
        if (s->Selected)
            s->Move(dx, dy);
    // Marks the drawing dirty even when no shape is selected.
    Changed(Repaint::Dirty);
}

void TVDrawing::ChangeShapeOrder(int number, int direction)
{
    if (direction == 0)
        return;
    // The search runs from the top, as FindShape does, so the same shape is reordered when numbers
    // repeat.
    auto it = std::find_if(m_shapes.rbegin(), m_shapes.rend(),
                           [number](const std::unique_ptr<TVShape>& s) { return s->ShapeNumber == number; });
    if (it == m_shapes.rend())
        return;
    // base() of the reverse iterator one past it is the forward iterator to the found element
    // itself.
    auto pos = std::next(it).base();
    // A positive direction moves the shape to the end of m_shapes, above all others, and a
    // negative one moves it to the start, below all; the rest keep their order. For example,
    // A,B,C,D with B and direction 1 gives A,C,D,B, and C with -1 gives C,A,B,D.
    if (direction > 0)
        std::rotate(pos, pos + 1, m_shapes.end());
    else
        std::rotate(m_shapes.begin(), pos, pos + 1);
    Changed(Repaint::Dirty);
}

std::vector<int> TVDrawing::GetShapeNumbers() const
{
    // Numbers are listed bottom to top, in the order of m_shapes.
    std::vector<int> out;
    out.reserve(m_shapes.size());
    for (const auto& s : m_shapes)
        out.push_back(s->ShapeNumber);
    return out;
}

std::vector<int> TVDrawing::GetLayerShapeNumbers(int layerId) const
{
    std::vector<int> out;
    for (const auto& s : m_shapes)
        if (s->Layer == layerId)
            out.push_back(s->ShapeNumber);
    return out;
}

int TVDrawing::ShapeAtScale(double x, double y, double unitsPerPixel) const
{
    // Hidden shapes are skipped and the topmost hit wins. The tolerance is the pen width, at least
    // 3 pixels, converted to world units: width 1 at 0.5 units per pixel gives 1.5 units. Returns
    // -1 when nothing is hit.
    for (auto it = m_shapes.rbegin(); it != m_shapes.rend(); ++it) {
        const TVShape& s = **it;
        if (!s.Visible)
            continue;
        if (s.HitTest(x, y, std::max(3, s.Width) * unitsPerPixel))
            return s.ShapeNumber;
    }
    return -1;
}
