/*
 * Lays pictures out left to right in rows and copies them onto one sheet. The first pass checks
 * the pictures and fixes their places while tracking the extent; the sheet is then created at its
 * final size, and a second pass pastes by matching index.
 */
#include "SheetPacker.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace assetgen {
namespace {

constexpr int kMaxRowWidth = 2048;
constexpr int kGap = 1;

} // namespace

SheetPacker::SheetPacker(const std::vector<NamedPicture>& pictures) {
    std::set<std::string> names;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    int width = 1;
    for (const NamedPicture& named : pictures) {
        const Picture& p = named.picture;
        if (p.width() <= 0 || p.height() <= 0) throw std::runtime_error("empty picture for region " + named.name);
        if (!names.insert(named.name).second) throw std::runtime_error("region named twice: " + named.name);
        // The x > 0 test keeps a picture wider than the limit from opening an empty row. With x at
        // 2000, a width of 48 still fits and 49 wraps.
        if (x > 0 && x + p.width() > kMaxRowWidth) {
            y += rowHeight + kGap;
            x = 0;
            rowHeight = 0;
        }
        placements_.push_back({named.name, x, y, p.width(), p.height()});
        x += p.width() + kGap;
        rowHeight = std::max(rowHeight, p.height());
        width = std::max(width, x - kGap);
    }
    sheet_ = Picture(width, std::max(y + rowHeight, 1));
    for (std::size_t i = 0; i < pictures.size(); ++i) sheet_.paste(pictures[i].picture, placements_[i].x, placements_[i].y);
}

} // namespace assetgen
