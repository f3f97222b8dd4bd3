#pragma once
// The project file: the world window, the layers and the shapes of a drawing as a
// line-oriented 8-bit text (LF line ends, reals with 6 decimals), stored as the magic "BVN1"
// followed by one zlib stream of the text. A file without the magic is read as plain text.
#include "platform/ParallelDeflate.h"

#include <QDateTime>
#include <QString>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class TVDrawing;

namespace canvas {

inline constexpr std::string_view kProjectMagic = "BVN1";

// The text of the whole drawing; `created` goes into the header comment.
std::string ProjectText(const TVDrawing& drawing, const QDateTime& created);
// The same text in runs of about a megabyte, each handed to `piece` in order: a drawing of
// millions of vertices never needs its whole text at once.
void WriteProjectText(const TVDrawing& drawing, const QDateTime& created,
                      const std::function<void(std::string_view)>& piece);

// Applies the records of a project text to the drawing (adding to what it holds); file
// layer ids are mapped to the ids the drawing gives the layers by name.
void ReadProjectText(TVDrawing& drawing, std::string_view text);

// "BVN1" and one zlib stream of the text at zlib's default level (deflated in pieces on
// worker threads, see plat::ParallelDeflate).
std::string PackProjectText(std::string_view text);
// The most text a project file may inflate to: far beyond any survey's drawing (some
// millions of shapes), well below what would exhaust the memory of a small field computer.
inline constexpr std::size_t kMaxProjectTextBytes = std::size_t(512) << 20;

// The text of a file's bytes: inflated after the magic, else the bytes themselves.
// Throws plat::DecompressError when the compressed body cannot be inflated, or when it
// would inflate to more than maxText bytes (inflating stops there).
std::string UnpackProjectBytes(const std::string& bytes, std::size_t maxText = kMaxProjectTextBytes);

// A drawing's project file in two steps, for a drawing that changes again before the file is
// on disk: the text is taken from the drawing at construction (its pieces deflated on worker
// threads while it is being written), then write() finishes the stream and writes the file,
// from any thread.
class ProjectFileWriter {
public:
    ProjectFileWriter(const TVDrawing& drawing, const QDateTime& created);
    // Writes the magic and the stream to the file (through a temporary file in the same folder
    // that then replaces it). Throws plat::FileCreateError when it cannot be written. Once only.
    void write(const QString& fileName);

private:
    plat::ParallelDeflate m_packer;
};

// Writes the drawing to the file as ProjectFileWriter does; returns true.
bool SaveProject(const TVDrawing& drawing, const QString& fileName);
// false, changing nothing, when the file does not exist. Mode 0 replaces the drawing, any
// other mode adds to it. Read and decompression errors are thrown before anything changes.
bool LoadProject(TVDrawing& drawing, const QString& fileName, int mode);

} // namespace canvas
