#pragma once

#include <string>
#include <vector>

#include "Picture.h"
#include "SkeletonDoc.h"

namespace assetgen {

// Places named pictures on one sheet in rows (shelves), in the order given,
// one pixel apart.
class SheetPacker {
public:
    struct Placement {
        std::string name;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // Throws std::runtime_error on an empty picture or a repeated name.
    explicit SheetPacker(const std::vector<NamedPicture>& pictures);

    const std::vector<Placement>& placements() const { return placements_; }
    // At least 1 x 1.
    const Picture& sheet() const { return sheet_; }

private:
    std::vector<Placement> placements_;
    Picture sheet_;
};

} // namespace assetgen
