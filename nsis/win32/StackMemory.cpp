/*
 * Allocates zero-filled fixed global memory for stack entries and frees it; freeing null does
 * nothing.
 */
#include "nsis/StackMemory.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace dw::nsis {

void* AllocateStackEntry(std::size_t bytes) {
  return GlobalAlloc(GPTR, bytes);
}

void FreeStackEntry(void* entry) {
  if (entry != nullptr) GlobalFree(entry);
}

}  // namespace dw::nsis
