/*
 * Finds the line of a byte offset by binary search in the ascending line starts.
 */
#include "platform/xml/XmlTree.h"

#include <algorithm>

namespace sluice::detail {

int XmlTree::LineOf(std::ptrdiff_t offset) const {
    if (offset < 0 || lineStarts.empty()) return 0;
    const auto it =
        std::upper_bound(lineStarts.begin(), lineStarts.end(), static_cast<std::size_t>(offset));
    return static_cast<int>(it - lineStarts.begin());
}

}  // namespace sluice::detail
