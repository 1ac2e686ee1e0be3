// DirectWrite, loaded at run time: the DLL imports nothing new, and a system without
// dwrite.dll (or without the font fallback of IDWriteFactory2) simply has no library.
#pragma once

#include <wrl/client.h>

#include "platform/win32/WinInclude.h"

// WinInclude.h leaves out what dwrite.h needs from the full <windows.h>.
#include <dwrite_2.h>

namespace dw {

using Microsoft::WRL::ComPtr;

struct DWriteLibrary {
  ComPtr<IDWriteFactory2> factory;
  ComPtr<IDWriteFontCollection> fonts;   // the system's
  ComPtr<IDWriteFontFallback> fallback;  // the system's own fallback per script
  ComPtr<IDWriteTextAnalyzer> analyzer;
};

// The library, created on the first call and kept for the process (dwrite.dll stays
// loaded). Null when DirectWrite is missing or fails. Under Wine the first call builds the
// system font collection, which takes a good part of a second.
const DWriteLibrary* LoadDWrite();

}  // namespace dw
