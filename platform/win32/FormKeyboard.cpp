#include "platform/win32/FormKeyboard.h"

#include <algorithm>
#include <vector>

#include "platform/win32/EntryBarrier.h"

namespace dw::win32 {

namespace {

HHOOK keyboard_hook = nullptr;

std::vector<HWND>& Forms() {
  // Never destroyed: the hook may run while statics go at unload.
  static auto* forms = new std::vector<HWND>;
  return *forms;
}

// Key-downs that the hook took: their key-ups are taken too, and only theirs (a key pressed
// while the host had it is released to the host). Never destroyed, as above.
bool* TakenDowns() {
  static auto* taken = new bool[256]();
  return taken;
}

// The modifier's state when the key was pressed (the thread's key state follows the queue),
// not the state of the physical keyboard now.
bool IsDown(int virtualKey) {
  return (GetKeyState(virtualKey) & 0x8000) != 0;
}

// The shown form inside the top-level window that the key is aimed at, if any.
HWND FormForKey() {
  HWND target = GetFocus();
  if (target == nullptr) target = GetActiveWindow();
  // Right after a window of the thread closed (a message box) neither may be set yet while
  // the keys already go to the foreground window.
  if (target == nullptr) {
    HWND foreground = GetForegroundWindow();
    if (foreground != nullptr &&
        GetWindowThreadProcessId(foreground, nullptr) == GetCurrentThreadId()) {
      target = foreground;
    }
  }
  if (target == nullptr) return nullptr;
  HWND root = GetAncestor(target, GA_ROOT);
  for (HWND form : Forms()) {
    if (IsWindowVisible(form) && GetAncestor(form, GA_ROOT) == root) return form;
  }
  return nullptr;
}

}  // namespace

KeyRouting RouteKey(WPARAM virtualKey, LPARAM flags, bool formWantsKeys, bool downTaken) {
  const bool released = (flags & (LPARAM{1} << 31)) != 0;
  const bool repeated = (flags & (LPARAM{1} << 30)) != 0;
  const bool alt = (flags & (LPARAM{1} << 29)) != 0;
  if (released) {
    // Space presses when it is released, as a Windows button does.
    if (!downTaken) return KeyRouting::Pass;
    return virtualKey == VK_SPACE && formWantsKeys ? KeyRouting::TakeAndPress : KeyRouting::Take;
  }
  if (!formWantsKeys) return KeyRouting::Pass;
  // A key held since before the form took the keys stays the host's to its release.
  if (repeated && !downTaken) return KeyRouting::Pass;
  // The host's system menu: Alt+Space opens it, F10 enters its menu mode.
  if (virtualKey == VK_F10 || (virtualKey == VK_SPACE && alt)) return KeyRouting::Pass;
  if (virtualKey == VK_SPACE) return KeyRouting::Take;
  // A held key repeats: the moving keys move on, a key that presses something presses once.
  const bool moves = virtualKey == VK_TAB || virtualKey == VK_UP || virtualKey == VK_PRIOR ||
                     virtualKey == VK_NEXT || virtualKey == VK_HOME || virtualKey == VK_END ||
                     (virtualKey == VK_DOWN && !alt);
  if (repeated && !moves) return KeyRouting::Take;
  return KeyRouting::TakeAndPress;
}

namespace {

// True when the key is the form's (and not to be passed on).
bool TakeKey(int code, WPARAM virtualKey, LPARAM flags) {
  // A key only peeked at (PM_NOREMOVE) comes again when it is taken from the queue.
  if (code == HC_ACTION && virtualKey < 256) {
    HWND form = FormForKey();
    bool& downTaken = TakenDowns()[virtualKey];
    const bool released = (flags & (LPARAM{1} << 31)) != 0;
    const KeyRouting routing = RouteKey(virtualKey, flags, form != nullptr, downTaken);
    if (!released) downTaken = routing != KeyRouting::Pass;
    if (released) downTaken = false;
    if (routing == KeyRouting::TakeAndPress && form != nullptr) {
      KeyModifiers modifiers;
      modifiers.shift = IsDown(VK_SHIFT);
      modifiers.control = IsDown(VK_CONTROL);
      modifiers.alt = (flags & (LPARAM{1} << 29)) != 0;
      // Posted, not handled here: the form's handlers nest message loops and send
      // messages, which a hook procedure should not.
      PostMessageW(form, kFormKeyMessage, virtualKey, PackModifiers(modifiers));
    }
    if (routing != KeyRouting::Pass) return true;
  }
  return false;
}

LRESULT CALLBACK KeyboardProc(int code, WPARAM virtualKey, LPARAM flags) {
  // A key whose routing failed goes on to the host as if the form were not there.
  if (Guarded("the keyboard hook", false, [&] { return TakeKey(code, virtualKey, flags); })) {
    return 1;
  }
  return CallNextHookEx(keyboard_hook, code, virtualKey, flags);
}

}  // namespace

void RegisterFormKeyboard(HWND form) {
  std::vector<HWND>& forms = Forms();
  if (std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(form);
  if (keyboard_hook == nullptr) {
    keyboard_hook = SetWindowsHookExW(WH_KEYBOARD, KeyboardProc, nullptr, GetCurrentThreadId());
  }
}

void UnregisterFormKeyboard(HWND form) {
  std::vector<HWND>& forms = Forms();
  forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
  if (forms.empty()) StopFormKeyboard();
}

void StopFormKeyboard() {
  if (keyboard_hook != nullptr) UnhookWindowsHookEx(keyboard_hook);
  keyboard_hook = nullptr;
  Forms().clear();
}

Key KeyOfVirtualKey(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_TAB:
      return Key::Tab;
    case VK_RETURN:
      return Key::Enter;
    case VK_SPACE:
      return Key::Space;
    case VK_ESCAPE:
      return Key::Escape;
    case VK_UP:
      return Key::Up;
    case VK_DOWN:
      return Key::Down;
    case VK_PRIOR:
      return Key::PageUp;
    case VK_NEXT:
      return Key::PageDown;
    case VK_HOME:
      return Key::Home;
    case VK_END:
      return Key::End;
    case VK_F4:
      return Key::F4;
    case VK_LEFT:
      return Key::Left;
    case VK_RIGHT:
      return Key::Right;
    default:
      return Key::Other;
  }
}

LPARAM PackModifiers(KeyModifiers modifiers) {
  return (modifiers.shift ? 1 : 0) | (modifiers.control ? 2 : 0) | (modifiers.alt ? 4 : 0);
}

KeyModifiers UnpackModifiers(LPARAM packed) {
  KeyModifiers modifiers;
  modifiers.shift = (packed & 1) != 0;
  modifiers.control = (packed & 2) != 0;
  modifiers.alt = (packed & 4) != 0;
  return modifiers;
}

}  // namespace dw::win32
