// The memory of NSIS stack entries: NSIS frees what a plug-in pushes and a plug-in frees
// what it pops, both with the system's global heap on Windows.
#pragma once

#include <cstddef>

namespace dw::nsis {

// Zero-filled; null when out of memory.
void* AllocateStackEntry(std::size_t bytes);
void FreeStackEntry(void* entry);

}  // namespace dw::nsis
