#include "platform/win32/DWriteLibrary.h"

namespace dw {

namespace {

using CreateFactoryFunction = HRESULT(WINAPI*)(DWRITE_FACTORY_TYPE, REFIID, IUnknown**);

bool Create(DWriteLibrary& library) {
  HMODULE module = LoadLibraryW(L"dwrite.dll");
  if (!module) return false;
  const auto create = reinterpret_cast<CreateFactoryFunction>(
      reinterpret_cast<void*>(GetProcAddress(module, "DWriteCreateFactory")));
  if (!create) return false;
  ComPtr<IUnknown> unknown;
  // The shared factory shares the system's font cache with other programs.
  if (FAILED(create(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory2), &unknown)) || !unknown ||
      FAILED(unknown.As(&library.factory))) {
    return false;
  }
  return SUCCEEDED(library.factory->CreateTextAnalyzer(&library.analyzer)) && library.analyzer &&
         SUCCEEDED(library.factory->GetGdiInterop(&library.gdi)) && library.gdi;
}

bool Create(const DWriteLibrary& library, DWriteSystemFonts& fonts) {
  return SUCCEEDED(library.factory->GetSystemFontCollection(&fonts.fonts, FALSE)) && fonts.fonts &&
         SUCCEEDED(library.factory->GetSystemFontFallback(&fonts.fallback)) && fonts.fallback;
}

}  // namespace

// Never released: at process exit dwrite.dll is detached before this DLL, so releasing its
// objects from our static destructors would call into a library already shut down.
const DWriteLibrary* LoadDWrite() {
  static const DWriteLibrary* const library = [] {
    auto* created = new DWriteLibrary;
    if (Create(*created)) return created;
    delete created;
    return static_cast<DWriteLibrary*>(nullptr);
  }();
  return library;
}

const DWriteSystemFonts* LoadSystemFonts() {
  static const DWriteSystemFonts* const fonts = []() -> DWriteSystemFonts* {
    const DWriteLibrary* library = LoadDWrite();
    if (!library) return nullptr;
    auto* created = new DWriteSystemFonts;
    if (Create(*library, *created)) return created;
    delete created;
    return nullptr;
  }();
  return fonts;
}

}  // namespace dw
