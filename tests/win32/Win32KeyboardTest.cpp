// How the form's keyboard hook routes each key message (platform/win32/FormKeyboard.cpp):
// what the host keeps (its system menu, the releases of keys it was pressed with), what a
// held key does, and Space pressing on release as a Windows button does.
#include <gtest/gtest.h>

#include "platform/win32/FormKeyboard.h"

namespace dw::win32 {
namespace {

constexpr LPARAM kAlt = LPARAM{1} << 29;
constexpr LPARAM kRepeat = LPARAM{1} << 30;
constexpr LPARAM kRelease = (LPARAM{1} << 31) | (LPARAM{1} << 30);

struct RouteCase {
  const char* what;
  WPARAM key;
  LPARAM flags;
  bool formWantsKeys;
  bool downTaken;
  KeyRouting expected;
};

const RouteCase kCases[] = {
    {"Enter pressed on the form", VK_RETURN, 0, true, false, KeyRouting::TakeAndPress},
    {"Enter held: its repeats press nothing", VK_RETURN, kRepeat, true, true, KeyRouting::Take},
    {"Escape held", VK_ESCAPE, kRepeat, true, true, KeyRouting::Take},
    {"Alt+F4 held", VK_F4, kAlt | kRepeat, true, true, KeyRouting::Take},
    {"Tab held moves on", VK_TAB, kRepeat, true, true, KeyRouting::TakeAndPress},
    {"Down held scrolls on", VK_DOWN, kRepeat, true, true, KeyRouting::TakeAndPress},
    {"Alt+Down held browses once", VK_DOWN, kAlt | kRepeat, true, true, KeyRouting::Take},
    {"Space goes down: nothing yet", VK_SPACE, 0, true, false, KeyRouting::Take},
    {"Space comes up: the press", VK_SPACE, kRelease, true, true, KeyRouting::TakeAndPress},
    {"Space up after the form hid", VK_SPACE, kRelease, false, true, KeyRouting::Take},
    {"Enter up after its down was taken", VK_RETURN, kRelease, true, true, KeyRouting::Take},
    {"a release whose press went to the host", VK_RETURN, kRelease, true, false, KeyRouting::Pass},
    {"Space up whose press went to the host", VK_SPACE, kRelease, true, false, KeyRouting::Pass},
    {"Alt+Space opens the host's system menu", VK_SPACE, kAlt, true, false, KeyRouting::Pass},
    {"F10 enters the host's menu mode", VK_F10, 0, true, false, KeyRouting::Pass},
    {"no shown form in that window", VK_RETURN, 0, false, false, KeyRouting::Pass},
    {"a key held since the host had it", VK_DOWN, kRepeat, true, false, KeyRouting::Pass},
};

TEST(FormKeyboard, RoutesEachKeyMessage) {
  for (const RouteCase& c : kCases) {
    EXPECT_EQ(RouteKey(c.key, c.flags, c.formWantsKeys, c.downTaken), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace dw::win32
