// Writing a drawing as project text, packing it and the file operations.
#include "canvas/ProjectFile.h"

#include "canvas/Drawing.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/ParallelDeflate.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <zlib.h>

namespace canvas {

namespace {

// The text being written, handed on in runs of about a megabyte when a taker is given.
struct TextSink {
    // A run is handed on only once it reaches this size, so every run but the last holds at least
    // 1 MiB. The one that crosses the mark also carries the whole line that crossed it: text at
    // 1,048,500 bytes plus a 100-byte line is handed on at 1,048,600.
    static constexpr std::size_t kPieceBytes = std::size_t(1) << 20;
    std::string text;
    const std::function<void(std::string_view)>* piece = nullptr;

    // This is called after every shape and every polyline vertex. With no taker set, the text only
    // grows and is returned whole.
    void handOn()
    {
        if (piece && text.size() >= kPieceBytes) {
            (*piece)(text);
            text.clear();
        }
    }
};

// Appends fields separated by one blank.
class Line {
public:
    // The constructor writes the keyword and the destructor writes the line end. A temporary Line
    // therefore finishes its record at the end of its full expression, after all the chained
    // fields.
    explicit Line(std::string& out, const char* keyword) : m_out(out) { m_out += keyword; }
    ~Line() { m_out += '\n'; }
    Line& real(double v)
    {
        m_out += ' ';
        // Always six decimals, the precision the reader gets back.
        plat::appendFixed(m_out, v, 6);
        return *this;
    }
    Line& integer(long long v)
    {
        m_out += ' ';
        m_out += std::to_string(v);
        return *this;
    }
    Line& word(const std::string& w)
    {
        m_out += ' ';
        m_out += w;
        return *this;
    }

private:
    std::string& m_out;
};

// A text kept on one line: its line breaks become blanks.
std::string oneLine(const QString& text)
{
    // The reader splits records on '\n' and treats '\r' as a blank. A break left in a name or text
    // would end the record early, and its remainder would be read as a record of its own.
    std::string s = plat::toAnsi(text);
    for (char& c : s)
        if (c == '\r' || c == '\n')
            c = ' ';
    return s;
}

// A font name as one word: blanks become "_"; an empty name is "0" (keep the style's font).
std::string fontWord(const QString& name)
{
    // The reader takes the font as one word and turns '_' back into blanks. The "0" marker is
    // skipped on reading, so the text keeps its default font.
    std::string s = oneLine(name);
    for (char& c : s)
        if (c == ' ' || c == '\t')
            c = '_';
    return s.empty() ? "0" : s;
}

void writePolyline(TextSink& sink, const TVPolyline& p)
{
    std::string& out = sink.text;
    const char* keyword = nullptr;
    // The keyword follows Closed for both polyline types, so a closed skPolyline is written as
    // POLYGON and reads back as skPolygon. Any other type writes nothing.
    switch (p.ShapeType) {
    case skPolyline:
    case skPolygon: keyword = p.Closed ? "POLYGON" : "POLYLINE"; break;
    case skSpline: keyword = "SPLINE"; break;
    case skArc3P: keyword = "ARC3P"; break;
    default: return;
    }
    // The header holds the layer, the vertex count, the colour and the width. The reader then
    // takes exactly that many following lines as "X Y" vertices.
    Line(out, keyword).integer(p.Layer).integer(static_cast<long long>(p.Vertices.size())).integer(p.Color).integer(p.Width);
    for (const TPolyVertex& v : p.Vertices) {
        plat::appendFixed(out, v.X, 6);
        out += ' ';
        plat::appendFixed(out, v.Y, 6);
        out += '\n';
        // A long polyline may be split between runs in mid-record. The runs only ever get
        // concatenated, so this costs nothing.
        sink.handOn();
    }
}

void writeShape(TextSink& sink, const TVShape& s)
{
    std::string& out = sink.text;
    // The first branch whose test holds decides. A TVLine whose type is not skLine fails this test
    // and goes on to the casts below.
    if (const auto* l = dynamic_cast<const TVLine*>(&s); l && s.ShapeType == skLine) {
        Line(out, "LINE").real(l->X1).real(l->Y1).real(l->X2).real(l->Y2).integer(s.Layer).integer(s.Color).integer(s.Width);
    } else if (const auto* c = dynamic_cast<const TVCircle*>(&s)) {
        Line(out, "CIRCLE").real(c->CX).real(c->CY).real(c->Radius).integer(s.Layer).integer(s.Color).integer(s.Width);
    } else if (const auto* r = dynamic_cast<const TVRectangle*>(&s)) {
        // A TVRectangle of any other type ends the chain here and writes nothing. The fill, brush
        // and Z come last, and the reader defaults them when they are missing.
        if (s.ShapeType == skRectangle)
            Line(out, "RECTANGLE")
                .real(r->X1).real(r->Y1).real(r->X2).real(r->Y2)
                .integer(s.Layer).integer(s.Color).integer(s.Width).integer(s.FillColor).integer(s.BrushStyle)
                .real(r->Z);
    } else if (const auto* e = dynamic_cast<const TVEllipse*>(&s)) {
        Line(out, "ELLIPSE").real(e->X1).real(e->Y1).real(e->X2).real(e->Y2).integer(s.Layer).integer(s.Color).integer(s.Width);
    } else if (const auto* p = dynamic_cast<const TVPoint*>(&s)) {
        Line(out, "POINT").real(p->X).real(p->Y).integer(s.Layer).integer(s.Color).integer(s.Width).real(p->Z);
    } else if (const auto* t = dynamic_cast<const TVText*>(&s)) {
        // The text body must be the last field, because it may contain blanks. The reader takes
        // everything after the font word as the body.
        Line(out, "TEXT")
            .real(t->X).real(t->Y).integer(s.Layer).integer(t->StyleIndex).integer(s.Color)
            .real(t->Size).real(t->Angle).integer(t->Bold ? 1 : 0).integer(t->Italic ? 1 : 0)
            .word(fontWord(t->FontName)).word(oneLine(t->Text));
    } else if (const auto* pl = dynamic_cast<const TVPolyline*>(&s)) {
        writePolyline(sink, *pl);
    } else if (const auto* a = dynamic_cast<const TVArc*>(&s)) {
        Line(out, "ARC")
            .real(a->X1).real(a->Y1).real(a->X2).real(a->Y2).real(a->X3).real(a->Y3)
            .integer(s.Layer).integer(s.Color).integer(s.Width);
    }
}

std::string createdLine(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime tm = t.time();
    char buf[64];
    // Milliseconds become hundredths: 987 ms is written as 98.
    std::snprintf(buf, sizeof buf, "# Created on: %04d-%02d-%02d %02d:%02d:%02d.%02d\n", d.year(), d.month(), d.day(),
                  tm.hour(), tm.minute(), tm.second(), tm.msec() / 10);
    return buf;
}

void writeProjectText(TextSink& sink, const TVDrawing& drawing, const QDateTime& created)
{
    std::string& out = sink.text;
    out += "# Brisvane - BVN\n";
    out += "# Ostrevan hydrographic survey by Varnek\n";
    out += createdLine(created);
    out += "#\n";
    // The order is left, right, bottom, top, the order in which the reader assigns them.
    Line(out, "WORLD").real(drawing.WorldLeft).real(drawing.WorldRight).real(drawing.WorldBottom).real(drawing.WorldTop);
    // Layers are written before any shape, so the reader has mapped every file layer id before a
    // shape refers to it.
    for (const TVLayer& l : drawing.Layers()) {
        out += "LAYER ";
        out += std::to_string(l.Id);
        out += ' ';
        out += oneLine(l.Name);
        out += '\n';
    }
    for (const auto& s : drawing.Shapes()) {
        writeShape(sink, *s);
        sink.handOn();
    }
}

} // namespace

std::string ProjectText(const TVDrawing& drawing, const QDateTime& created)
{
    TextSink sink;
    // About 64 bytes per shape plus a header, only to limit reallocation; the string still grows
    // past this when needed.
    sink.text.reserve(64 * drawing.Shapes().size() + 256);
    writeProjectText(sink, drawing, created);
    // Moving the member out avoids copying what may be the whole project text.
    return std::move(sink.text);
}

void WriteProjectText(const TVDrawing& drawing, const QDateTime& created,
                      const std::function<void(std::string_view)>& piece)
{
    TextSink sink;
    // This leaves room for a full run plus the record that crosses the mark, so the buffer seldom
    // grows.
    sink.text.reserve(TextSink::kPieceBytes + 4096);
    sink.piece = &piece;
    writeProjectText(sink, drawing, created);
    // The last run, under a megabyte, is handed on here. An empty rest never reaches the taker.
    if (!sink.text.empty())
        piece(sink.text);
}

std::string PackProjectText(std::string_view text)
{
    plat::ParallelDeflate packer;
    packer.add(text);
    return std::string(kProjectMagic) + packer.finish();
}

std::string UnpackProjectBytes(const std::string& bytes, std::size_t maxText)
{
    // Bytes shorter than the magic, or without it, compare unequal and are returned as plain text.
    if (bytes.compare(0, kProjectMagic.size(), kProjectMagic) != 0)
        return bytes;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        throw plat::DecompressError("Error decompressing the project");
    // zlib's next_in is a non-const pointer, but inflate only reads through it.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + kProjectMagic.size()));
    zs.avail_in = static_cast<uInt>(bytes.size() - kProjectMagic.size());
    std::string text;
    char block[4096];
    int rc = Z_OK;
    do {
        zs.next_out = reinterpret_cast<Bytef*>(block);
        zs.avail_out = sizeof block;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            throw plat::DecompressError("Error decompressing the project: the compressed data is damaged or incomplete");
        }
        const std::size_t produced = sizeof block - zs.avail_out;
        // This cannot underflow, since text.size() never exceeds maxText. With maxText at 512 MiB
        // and 4,096 bytes already held, a block is refused once it is larger than the 512 MiB -
        // 4,096 still free.
        if (produced > maxText - text.size()) {
            inflateEnd(&zs);
            throw plat::DecompressError("Error decompressing the project: it would inflate to more than " +
                                        std::to_string(maxText >> 20) + " MB, more than any project holds");
        }
        text.append(block, produced);
    } while (rc != Z_STREAM_END);
    inflateEnd(&zs);
    return text;
}

ProjectFileWriter::ProjectFileWriter(const TVDrawing& drawing, const QDateTime& created)
{
    // The text is built here while the workers deflate the pieces already written.
    WriteProjectText(drawing, created, [this](std::string_view piece) { m_packer.add(piece); });
}

void ProjectFileWriter::write(const QString& fileName)
{
    // finish() ends the stream that the constructor fed, so it can be called only once, as the
    // header says.
    const std::string bytes = std::string(kProjectMagic) + m_packer.finish();
    QSaveFile file(fileName);
    // If no temporary file can be made, the write fails instead of writing into the target, so a
    // half-written file never replaces a good one.
    file.setDirectWriteFallback(false);
    // Any failure leaves the commit undone, and QSaveFile then discards its temporary file, so the
    // old file stays as it was.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file.commit())
        throw plat::FileCreateError(("Cannot create file \"" + fileName + "\". " + file.errorString()).toStdString());
}

bool SaveProject(const TVDrawing& drawing, const QString& fileName)
{
    // Failures arrive as exceptions from write(), so the result is always true.
    ProjectFileWriter(drawing, plat::Clock::get().now()).write(fileName);
    return true;
}

bool LoadProject(TVDrawing& drawing, const QString& fileName, int mode)
{
    // A path that is missing, or that names a folder, gives false.
    if (!QFileInfo(fileName).isFile())
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw plat::FileOpenError(("Cannot open file \"" + fileName + "\". " + file.errorString()).toStdString());
    const QByteArray raw = file.readAll();
    file.close();
    // The whole file is read and unpacked before the drawing is reset, so a throw here leaves the
    // drawing untouched.
    const std::string text = UnpackProjectBytes(std::string(raw.constData(), static_cast<size_t>(raw.size())));
    if (mode == 0)
        drawing.ResetDrawing();
    ReadProjectText(drawing, text);
    drawing.Changed(TVDrawing::Repaint::Dirty);
    return true;
}

} // namespace canvas
