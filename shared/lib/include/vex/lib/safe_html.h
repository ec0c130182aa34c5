// HTML reduced to what an article may hold on the outside portal: an allow-list of elements,
// attributes, style properties and address schemes. Nothing that runs (scripts, event handlers,
// frames, objects, forms, javascript: addresses) and no data: address other than a raster image
// survives; a picture keeps only a web address, an embedded picture or a mail part (cid:). The input is parsed as a browser parses it and the output written anew from the tree,
// so no text of the input reaches the output unescaped. The server cleans every stored article
// with it and the client every document it saves, pastes or seeds an article with.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vex::lib {

enum class HtmlPart {
  kDocument,  // <html><head><title>...</title></head><body ...>...</body></html>
  kBody,      // <body ...>...</body>, the part an article stores
  kFragment,  // what the body holds, without the body tag: for pasting and inserting
};

// Link targets by address: a link to an address in the map that names no target gets that one.
using LinkTargets = std::map<std::string, std::string, std::less<>>;

// The safe form of `html` (UTF-8; invalid bytes become U+FFFD), as the part asked for.
std::string SafeHtml(std::string_view html, HtmlPart part, const LinkTargets& targets = {});

}  // namespace vex::lib
