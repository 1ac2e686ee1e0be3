/*
 * calloc gives the zero-filled entries the header promises.
 */
#include "nsis/StackMemory.h"

#include <cstdlib>

namespace dw::nsis {

void* AllocateStackEntry(std::size_t bytes) {
  return std::calloc(1, bytes);
}

void FreeStackEntry(void* entry) {
  std::free(entry);
}

}  // namespace dw::nsis
