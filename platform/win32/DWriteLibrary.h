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
  ComPtr<IDWriteTextAnalyzer> analyzer;
  ComPtr<IDWriteGdiInterop> gdi;  // the UI face as GDI picks it, without the collection
};

// The system's fonts and its fallback per script. Building the collection is DirectWrite's
// costly first step (a good part of a second under Wine), so it waits for the first
// character that the UI face lacks.
struct DWriteSystemFonts {
  ComPtr<IDWriteFontCollection> fonts;
  ComPtr<IDWriteFontFallback> fallback;
};

// Each created on its first call and kept for the process; null when DirectWrite is
// missing or fails.
const DWriteLibrary* LoadDWrite();
const DWriteSystemFonts* LoadSystemFonts();

}  // namespace dw
