// The guard that keeps the form above a host's own child windows: the style bits it adds to
// the host's windows, new ones included, and that it takes back when it stops, only those.
#include <gtest/gtest.h>

#include "platform/win32/SiblingGuard.h"
#include "platform/win32/WinInclude.h"

namespace dw::win32 {
namespace {

HWND Child(HWND parent, DWORD style) {
  return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 50, 20, parent,
                         nullptr, nullptr, nullptr);
}

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

TEST(SiblingGuard, StoppingTakesBackOnlyTheBitsItAdded) {
  HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  HWND plain = Child(parent, 0);
  HWND clipping = Child(parent, WS_CLIPSIBLINGS);  // the host's own bit
  HWND guarded = Child(parent, 0);
  const LONG parentStyle = GetWindowLongW(parent, GWL_STYLE);

  GuardAboveSiblings(guarded, parent);
  EXPECT_NE(GetWindowLongW(parent, GWL_STYLE) & WS_CLIPCHILDREN, 0);
  EXPECT_NE(GetWindowLongW(plain, GWL_STYLE) & WS_CLIPSIBLINGS, 0);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), guarded);
  // A page the host creates later gets the bit too, right after its creation.
  HWND later = Child(parent, 0);
  Pump();
  EXPECT_NE(GetWindowLongW(later, GWL_STYLE) & WS_CLIPSIBLINGS, 0);

  StopGuardingSiblingsOf(plain);  // not the guarded window: nothing happens
  EXPECT_NE(GetWindowLongW(plain, GWL_STYLE) & WS_CLIPSIBLINGS, 0);
  StopGuardingSiblingsOf(guarded);
  EXPECT_EQ(GetWindowLongW(parent, GWL_STYLE), parentStyle);
  EXPECT_EQ(GetWindowLongW(plain, GWL_STYLE) & WS_CLIPSIBLINGS, 0);
  EXPECT_EQ(GetWindowLongW(later, GWL_STYLE) & WS_CLIPSIBLINGS, 0);
  EXPECT_NE(GetWindowLongW(clipping, GWL_STYLE) & WS_CLIPSIBLINGS, 0) << "the host's own bit";
  // No hook is left: a page made now keeps its style.
  HWND afterwards = Child(parent, 0);
  Pump();
  EXPECT_EQ(GetWindowLongW(afterwards, GWL_STYLE) & WS_CLIPSIBLINGS, 0);
  DestroyWindow(parent);
}

}  // namespace
}  // namespace dw::win32
