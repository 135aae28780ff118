#pragma once
// The parsed tree shared by a document and its elements (internal to platform/xml).
#include <cstddef>
#include <pugixml.hpp>
#include <vector>

namespace sluice::detail {

struct XmlTree {
    pugi::xml_document doc;
    std::vector<std::size_t> lineStarts;  // byte offset where each line of the source begins
    std::size_t textSize = 0;             // bytes of the source

    // 1-based line of a byte offset of the source; 0 when there is no source.
    int LineOf(std::ptrdiff_t offset) const;
};

}  // namespace sluice::detail
