// Handles of the C interface and the nodes behind them, and texts in and out.
#pragma once

#include <string>

#include "kit/core/node.h"

namespace kit {

// Every handle is a Node; a handle of the wrong kind gives no part, so the call is ignored.
inline Node* NodeOf(void* handle) { return From(handle); }
template <class H>
H* HandleOf(Node* node) {
    return reinterpret_cast<H*>(node);
}
template <class Part>
Part* PartOf(void* handle) {
    return dynamic_cast<Part*>(NodeOf(handle));
}
template <class H, class Part>
H* HandleOfPart(Part* part) {
    return HandleOf<H>(dynamic_cast<Node*>(part));
}

// A null text is an empty one.
inline std::string TextOf(const char* text) { return text ? text : ""; }
// A heap copy the caller releases with uiFreeText; null when memory ran out.
char* CopyOut(const std::string& utf8);

}  // namespace kit
