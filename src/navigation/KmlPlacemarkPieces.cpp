// Placemark elements found across the pieces of a text: a tag cut by the end of a piece is found
// once the next piece is in, so every search covers the text as a search of the whole would.
#include "navigation/KmlPlacemarkPieces.h"

#include "navigation/KmlElements.h"

#include <algorithm>

namespace nav {

namespace {

constexpr char kOpen[] = "<Placemark>";
constexpr char kClose[] = "</Placemark>";
constexpr std::size_t kOpenLength = sizeof kOpen - 1;
constexpr std::size_t kCloseLength = sizeof kClose - 1;

// Where a search continues once more text is in: the last bytes may begin the tag.
std::size_t resumeAt(std::size_t size, std::size_t tagLength, std::size_t searchedFrom)
{
    return std::max(searchedFrom, size - std::min(size, tagLength - 1));
}

} // namespace

KmlPlacemarkPieces::KmlPlacemarkPieces(QIODevice& device, std::size_t pieceBytes)
    : device_(device), pieceBytes_(std::max<std::size_t>(pieceBytes, 1))
{
}

bool KmlPlacemarkPieces::next(std::string_view& body)
{
    std::size_t open = 0;
    while ((open = findKmlTag(text_, kOpen, pos_)) == std::string_view::npos) {
        const std::size_t keepFrom = resumeAt(text_.size(), kOpenLength, pos_);
        if (!readPiece(keepFrom))
            return false;
        pos_ = 0;
    }
    std::size_t from = open + kOpenLength;
    std::size_t close = 0;
    while ((close = findKmlTag(text_, kClose, from)) == std::string_view::npos) {
        from = resumeAt(text_.size(), kCloseLength, from) - open;
        if (!readPiece(open)) // the element so far stays
            return false;
        open = 0;
    }
    body = std::string_view(text_).substr(open + kOpenLength, close - open - kOpenLength);
    pos_ = close + kCloseLength;
    return true;
}

bool KmlPlacemarkPieces::readPiece(std::size_t keepFrom)
{
    text_.erase(0, keepFrom);
    const std::size_t kept = text_.size();
    text_.resize(kept + pieceBytes_);
    const qint64 n = device_.read(text_.data() + kept, qint64(pieceBytes_));
    text_.resize(kept + std::size_t(std::max<qint64>(n, 0)));
    failed_ = n < 0;
    if (n <= 0)
        return false;
    if (onPiece)
        onPiece(std::string_view(text_).substr(kept));
    return true;
}

} // namespace nav
