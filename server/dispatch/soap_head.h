// What the first bytes of a SOAP request show of its call, for a judgement before the rest
// arrives: a scan, not a parse, that follows the nesting of the elements and the namespaces of the
// envelope and its Body, so that it finds the operation where SoapRequest will find it (the first
// element of the envelope's own Body), whatever stands before it. What the scan cannot follow
// (a document type, a namespace written with references, an envelope that declares more
// namespaces than a client ever does) names no operation.
//
// The scan looks at each byte of the head a bounded number of times, however the head is shaped:
// the envelope's namespaces are read once, and each Body candidate finds its prefix among them in
// one look.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vex::dispatch::soap {

struct SoapHead {
  // The local name of the operation; empty when the bytes cannot start a SOAP call.
  std::string operation;
  // The local name of the operation's first parameter, and its text once its element has ended:
  // empty when the element holds anything but plain characters (markup, references, an href or
  // nil attribute), or when the operation has no parameter.
  std::string first_parameter;
  std::optional<std::string> first_text;
};

// The envelope namespaces a scan follows at most.
inline constexpr std::size_t kMostEnvelopeBindings = 64;

// nullopt while `head` ends before it shows the operation. Given `looked_at`, adds the bytes the
// scan looked at to it (a byte looked at twice counts twice).
std::optional<SoapHead> ReadSoapHead(std::string_view head, std::size_t* looked_at = nullptr);

}  // namespace vex::dispatch::soap
