#pragma once
// The placemark elements of a KML text read from a device a piece at a time: the elements a
// search of the whole text finds, in its order, with no more held at once than a piece and the
// placemark it ends in. A large file then needs no room of its size.
#include <QIODevice>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace nav {

class KmlPlacemarkPieces {
public:
    // Reads from the device's position on.
    KmlPlacemarkPieces(QIODevice& device, std::size_t pieceBytes);

    // Given every piece as it is read, before any element in it is returned.
    std::function<void(std::string_view)> onPiece;

    // The text between the tags of the next "<Placemark>" element, valid until the next call;
    // false when there is none.
    bool next(std::string_view& body);
    // The device failed to read; what was read before is all next() gave.
    bool failed() const { return failed_; }

private:
    // Drops the text before `keepFrom` and appends the next piece; false when none is left.
    bool readPiece(std::size_t keepFrom);

    QIODevice& device_;
    std::size_t pieceBytes_;
    std::string text_; // the part of the text still needed, and the piece read last
    std::size_t pos_ = 0; // where the search for the next element starts
    bool failed_ = false;
};

} // namespace nav
