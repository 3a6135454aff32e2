/*
 * Destroys the children with their container and passes removals to Forget.
 */
#include "kit/win32/container.h"

namespace kit {

Container::Container() = default;

Container::~Container() { DestroyChildren(); }

void Container::Removed(Node*, size_t index) { Forget(index); }

}  // namespace kit
