/*
 * Parses text into a shared pugixml tree and notes where each source line begins, so byte offsets
 * can later be turned into line numbers. Load builds the new tree on the side and keeps it only
 * when parsing succeeded and found an element; Root then hands out handles that share it.
 */
#include "platform/xml/XmlDocument.h"

#include <sstream>

#include "platform/xml/XmlTree.h"

namespace sluice {

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Load(std::string_view text, XmlError* error) {
    // Dropped before parsing, so a failed load can't leave the old content behind; elements taken
    // from the old tree still hold it.
    tree_.reset();
    auto tree = std::make_shared<detail::XmlTree>();
    tree->lineStarts.push_back(0);
    tree->textSize = text.size();
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') tree->lineStarts.push_back(i + 1);

    // Default parsing minus DOCTYPE handling: pugixml never fetches anything either way.
    const unsigned options = pugi::parse_default & ~pugi::parse_doctype;
    const pugi::xml_parse_result result =
        tree->doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    std::string message;
    std::size_t offset = 0;
    if (!result) {
        message = result.description();
        offset = result.offset < 0 ? 0 : static_cast<std::size_t>(result.offset);
    } else if (!tree->doc.document_element()) {
        message = "No document element found";
        offset = text.size();
    } else {
        tree_ = std::move(tree);
        return true;
    }
    if (error) {
        error->message = message;
        error->offset = offset;
        error->line = tree->LineOf(static_cast<std::ptrdiff_t>(offset));
        error->column =
            static_cast<int>(offset - tree->lineStarts[static_cast<std::size_t>(error->line) - 1]) +
            1;
    }
    return false;
}

XmlDocument XmlDocument::Parse(std::string_view text, XmlError* error) {
    XmlDocument d;
    d.Load(text, error);
    return d;
}

bool XmlDocument::empty() const {
    return !tree_;
}

XmlElement XmlDocument::Root() const {
    if (!tree_) return {};
    return XmlElement(tree_, tree_->doc.document_element().internal_object());
}

std::string XmlDocument::ToString() const {
    if (!tree_) return {};
    std::ostringstream out;
    tree_->doc.save(out, "  ");
    return out.str();
}

}  // namespace sluice
