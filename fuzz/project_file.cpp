// The project file: the bytes of a file unpacked (zlib after the magic "BVN1", else
// plain text) and its records read into a drawing, in memory and through the file.
//
// Input: the bytes of a project file.
//
// Checked: packed text unpacks to itself, also with a ceiling of its own length, and is
// refused with a ceiling one byte shorter; bytes without the magic are their own text;
// the text written for the drawing read reads back to a drawing with the same text
// (reading is stable after one pass); loading the file replaces a drawing with the same
// drawing the text gave. Damaged compressed data may throw DecompressError, nothing else.
#include "FuzzApplication.h"
#include "canvas/Drawing.h"
#include "canvas/ProjectFile.h"
#include "platform/Exceptions.h"

#include <QDateTime>

#include <string>

namespace {

const QDateTime kCreated(QDate(2024, 5, 7), QTime(8, 30));

std::string summary(const TVDrawing& d) { return canvas::ProjectText(d, kCreated); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::string text;
    try {
        text = canvas::UnpackProjectBytes(bytes);
    } catch (const plat::DecompressError&) {
        FUZZ_CHECK(bytes.compare(0, canvas::kProjectMagic.size(), canvas::kProjectMagic) == 0,
                   "plain text refused as damaged");
        return 0;
    }
    if (bytes.compare(0, canvas::kProjectMagic.size(), canvas::kProjectMagic) != 0)
        FUZZ_CHECK(text == bytes, "plain text changed when unpacked");
    const std::string packed = canvas::PackProjectText(text);
    FUZZ_CHECK(canvas::UnpackProjectBytes(packed) == text, "packed text does not unpack");
    // The inflate ceiling: text of exactly the ceiling unpacks, one byte more is refused.
    FUZZ_CHECK(canvas::UnpackProjectBytes(packed, text.size()) == text, "text at the ceiling refused");
    if (!text.empty()) {
        bool refused = false;
        try {
            (void)canvas::UnpackProjectBytes(packed, text.size() - 1);
        } catch (const plat::DecompressError&) {
            refused = true;
        }
        FUZZ_CHECK(refused, "text above the ceiling unpacked");
    }

    TVDrawing first;
    canvas::ReadProjectText(first, text);
    const std::string written = summary(first);
    TVDrawing second;
    canvas::ReadProjectText(second, written);
    FUZZ_CHECK(second.Shapes().size() == first.Shapes().size(), written);
    FUZZ_CHECK(summary(second) == written, written + "\n----- read back as -----\n" + summary(second));

    // Loading the file (mode 0) replaces what the drawing held.
    const std::string path = fuzz::writeScratchFile("project.bvnx", bytes);
    TVDrawing loaded;
    loaded.AddLayer(QStringLiteral("Old"));
    loaded.AddPoint(1, 1, 0);
    FUZZ_CHECK(canvas::LoadProject(loaded, QString::fromStdString(path), 0), "the file was not loaded");
    FUZZ_CHECK(summary(loaded) == written, "the loaded file differs from its text");
    return 0;
}
