// The form window's IAccessible under Windows (run under Wine), over a fixed description:
// reached through AccessibleObjectFromWindow only when asked, roles, names, states, values,
// screen locations at the window's density, children, hit tests, navigation, focus, the
// posted default action, the WinEvents, and a client that outlives the window.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/Win32WindowSystem.h"
#include "platform/win32/WinInclude.h"

namespace dw {
namespace {

// Builds one element in document units. Only push buttons are marked pressable, so the static
// text, edit box and progress bar have no default action, while both buttons, the unavailable Back
// included, have one.
AccessibleElement MakeElement(long id, AccessibleRole role, std::u16string name,
                              std::u16string value, unsigned state, float left, float top,
                              float width, float height) {
  AccessibleElement e;
  e.id = id;
  e.role = role;
  e.name = std::move(name);
  e.value = std::move(value);
  e.state = state;
  e.left = left;
  e.top = top;
  e.width = width;
  e.height = height;
  e.pressable = role == AccessibleRole::PushButton;
  return e;
}

// One object plays both parts the form window is given: the events sink it is created with, and
// the accessible source it hands out from NativeAccessibleSource. Tests set its public fields
// between calls to steer focus and to read presses and requests.
class FixedSource : public AccessibleSource, public NativeWindowEvents {
 public:
  // The form itself, answered for kAccessibleSelf. Its 854 x 512 box matches the size the suite's
  // window is created with.
  AccessibleElement Window() override {
    return MakeElement(kAccessibleSelf, AccessibleRole::Dialog, u"Nightfall", u"", 0, 0, 0, 854,
                       512);
  }
  std::vector<AccessibleElement> Elements() override { return elements; }
  long FocusedElement() override { return focused; }
  bool DoDefaultAction(long id) override {
    presses.push_back(id);
    return true;
  }
  // Counting here lets the first test prove that the window asks for the source only when a client
  // object is requested.
  AccessibleSource* NativeAccessibleSource() override {
    ++requests;
    return this;
  }
  // Mouse and paint input are not under test here, so these do nothing.
  void NativeMouseMove(float, float) override {}
  void NativeMouseDown(MouseButton, float, float) override {}
  void NativeMouseUp(MouseButton, float, float) override {}
  void NativeMouseLeave() override {}
  void NativeMouseWheel(int, float, float) override {}
  void NativePaintRequested() override {}

  // This order is the reading order the client must keep: ids 7, 3, 9, 11, 12. The edit box (y
  // 194..226) and the progress bar (y 196..396) overlap, which the hit test relies on to pick the
  // smaller one.
  std::vector<AccessibleElement> elements = {
      MakeElement(7, AccessibleRole::PushButton, u"Next", u"",
                  kAccessibleFocusable | kAccessibleDefault, 722, 472, 100, 32),
      MakeElement(3, AccessibleRole::StaticText, u"Select directory", u"", 0, 32, 108, 790, 40),
      MakeElement(9, AccessibleRole::EditableText, u"Installation directory", u"C:\\Games",
                  kAccessibleReadOnly | kAccessibleFocusable, 32, 194, 790, 32),
      MakeElement(11, AccessibleRole::ProgressBar, u"Installation progress", u"40%", 0, 32, 196,
                  200, 200),
      MakeElement(12, AccessibleRole::PushButton, u"Back", u"", kAccessibleUnavailable, 614, 472,
                  100, 32),
  };
  // Starts at the window itself. The focus test puts it back afterwards, since one source serves
  // the whole suite.
  long focused = kAccessibleSelf;
  std::vector<long> presses;
  int requests = 0;
};

// A child id as IAccessible takes it. VT_I4 with CHILDID_SELF names the object itself.
VARIANT Child(long id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

// Converts the returned BSTR and frees it, so each result is released exactly once. A null BSTR
// reads as empty text.
std::u16string Take(BSTR text) {
  std::u16string out = text ? win32::FromWide(text, SysStringLen(text)) : std::u16string();
  SysFreeString(text);
  return out;
}

// Five rounds of draining the thread's queue with 10 ms pauses. This gives posted default actions
// and out-of-context WinEvents, both delivered as messages on this thread, time to arrive.
void Pump() {
  MSG message;
  for (int round = 0; round < 5; ++round) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(10);
  }
}

// One WinEvent as Record saw it. The defaulted == lets a whole list be compared with EXPECT_EQ.
struct SeenEvent {
  DWORD event;
  LONG object;
  LONG child;
  bool operator==(const SeenEvent&) const = default;
};
// Globals, because a WinEvent callback receives no context pointer. The hook covers the whole
// process, so watched filters out events for any other window.
std::vector<SeenEvent> seen;
HWND watched = nullptr;
void CALLBACK Record(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                     DWORD) {
  if (window == watched) seen.push_back({event, object, child});
}

// One hidden window for the suite (destroying a shown window under Wine is slow).
class Win32AccessibleTest : public ::testing::Test {
 protected:
  // COM is set up as a single-threaded apartment on the test thread, since without an apartment
  // the window gives no client object (see the last test). The window is released from its owner
  // into a static so every test shares it.
  static void SetUpTestSuite() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    system = new Win32WindowSystem;
    source = new FixedSource;
    window = system->CreateFormWindow(854, 512, source).release();
  }
  // Destroyed in reverse order of creation: the window first, since it was given the source and
  // made by the system.
  static void TearDownTestSuite() {
    delete window;
    delete source;
    delete system;
  }
  void SetUp() override {
    ASSERT_NE(window, nullptr);
    hwnd = reinterpret_cast<HWND>(window->Handle());
  }
  // Asks the window afresh on each call; the caller owns the returned reference and must Release
  // it. A failure is recorded but still returns null, which callers check with ASSERT_NE.
  IAccessible* Client() {
    IAccessible* client = nullptr;
    const HRESULT result =
        AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&client));
    EXPECT_EQ(result, S_OK);
    return client;
  }
  // Converts document units to physical pixels, rounded to nearest. For example, at a scale of
  // 1.25, 722 becomes 902.5, which rounds away from zero to 903.
  long Physical(float dips) const { return std::lround(dips * window->Scale()); }

  static Win32WindowSystem* system;
  static FixedSource* source;
  static NativeWindow* window;
  HWND hwnd = nullptr;
};

Win32WindowSystem* Win32AccessibleTest::system = nullptr;
FixedSource* Win32AccessibleTest::source = nullptr;
NativeWindow* Win32AccessibleTest::window = nullptr;

// Runs first (gtest keeps the order of definition): nothing is asked before a client asks,
// and asking for another object of the window does not make one.
TEST_F(Win32AccessibleTest, TheSourceIsAskedOnlyForTheClientObject) {
  // Still zero, since this test runs first and nothing has asked yet.
  EXPECT_EQ(source->requests, 0);
  // A request for a different object of the window must not reach the source.
  SendMessageW(hwnd, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_VSCROLL));
  EXPECT_EQ(source->requests, 0);
  IAccessible* client = Client();
  ASSERT_NE(client, nullptr);
  // One client object costs exactly one request.
  EXPECT_EQ(source->requests, 1);
  client->Release();
}

TEST_F(Win32AccessibleTest, RolesNamesStatesValuesAndLocations) {
  IAccessible* client = Client();
  ASSERT_NE(client, nullptr);
  BSTR name = nullptr;
  EXPECT_EQ(client->get_accName(Child(CHILDID_SELF), &name), S_OK);
  EXPECT_EQ(Take(name), u"Nightfall");
  long count = 0;
  EXPECT_EQ(client->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 5);

  // Children as a screen reader lists them: simple elements, their ids in reading order.
  VARIANT children[5];
  long obtained = 0;
  // AccessibleChildren goes through the object's enumeration. All five must come back as plain
  // VT_I4 ids in list order, not as child objects.
  ASSERT_EQ(AccessibleChildren(client, 0, 5, children, &obtained), S_OK);
  ASSERT_EQ(obtained, 5);
  const long ids[] = {7, 3, 9, 11, 12};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(children[i].vt, VT_I4);
    EXPECT_EQ(children[i].lVal, ids[i]);
  }

  struct Case {
    long id;
    long role;
    long state;
    std::u16string name;
    std::u16string value;
  };
  // Expected MSAA values for each element. The window's own entry carries focusable and invisible,
  // even though its element state is 0 and the suite's window is never shown.
  const Case cases[] = {
      {CHILDID_SELF, ROLE_SYSTEM_DIALOG, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_INVISIBLE,
       u"Nightfall", u""},
      {7, ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_DEFAULT, u"Next", u""},
      {3, ROLE_SYSTEM_STATICTEXT, 0, u"Select directory", u""},
      {9, ROLE_SYSTEM_TEXT, STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE,
       u"Installation directory", u"C:\\Games"},
      {11, ROLE_SYSTEM_PROGRESSBAR, 0, u"Installation progress", u"40%"},
      {12, ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_UNAVAILABLE, u"Back", u""},
  };
  POINT origin{0, 0};
  // Screen position of the client area's top-left corner, which every reported location is offset
  // by.
  ClientToScreen(hwnd, &origin);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    VARIANT role, state;
    ASSERT_EQ(client->get_accRole(Child(c.id), &role), S_OK);
    EXPECT_EQ(role.lVal, c.role);
    ASSERT_EQ(client->get_accState(Child(c.id), &state), S_OK);
    EXPECT_EQ(state.lVal, c.state);
    BSTR text = nullptr;
    client->get_accName(Child(c.id), &text);
    EXPECT_EQ(Take(text), c.name);
    // An empty value is answered with S_FALSE, a present one with S_OK.
    EXPECT_EQ(client->get_accValue(Child(c.id), &text), c.value.empty() ? S_FALSE : S_OK);
    EXPECT_EQ(Take(text), c.value);
  }
  // The box on the screen, in physical pixels at the window's density.
  long x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(client->accLocation(&x, &y, &w, &h, Child(7)), S_OK);
  // Edges are rounded separately and the size is their difference. At 1.25, 722..822 becomes
  // 903..1028, a width of 125, so the box matches the pixels its edges land on.
  EXPECT_EQ(x, origin.x + Physical(722));
  EXPECT_EQ(y, origin.y + Physical(472));
  EXPECT_EQ(w, Physical(822) - Physical(722));
  EXPECT_EQ(h, Physical(504) - Physical(472));
  BSTR text = nullptr;
  // An id that no element has is refused as an invalid argument.
  EXPECT_EQ(client->get_accName(Child(99), &text), E_INVALIDARG);
  client->Release();
}

TEST_F(Win32AccessibleTest, HitTestNavigationAndFocus) {
  IAccessible* client = Client();
  ASSERT_NE(client, nullptr);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  VARIANT hit;
  // The smallest element under the point wins.
  ASSERT_EQ(client->accHitTest(origin.x + Physical(772), origin.y + Physical(488), &hit), S_OK);
  EXPECT_EQ(hit.lVal, 7);
  ASSERT_EQ(client->accHitTest(origin.x + Physical(100), origin.y + Physical(210), &hit), S_OK);
  EXPECT_EQ(hit.lVal, 9);  // the edit box (790 x 32) over the progress bar (200 x 200)
  // (500, 20) is above every element (the highest starts at y 108), so only the window itself is
  // hit.
  ASSERT_EQ(client->accHitTest(origin.x + Physical(500), origin.y + Physical(20), &hit), S_OK);
  EXPECT_EQ(hit.lVal, CHILDID_SELF);
  // A point above and left of the client area hits nothing: S_FALSE with the VARIANT left empty.
  EXPECT_EQ(client->accHitTest(origin.x - 5, origin.y - 5, &hit), S_FALSE);
  EXPECT_EQ(hit.vt, VT_EMPTY);

  VARIANT at;
  // Navigation follows the list order, not the ids: first is 7, next after 7 is 3, last is 12, and
  // there is nothing past 12.
  ASSERT_EQ(client->accNavigate(NAVDIR_FIRSTCHILD, Child(CHILDID_SELF), &at), S_OK);
  EXPECT_EQ(at.lVal, 7);
  ASSERT_EQ(client->accNavigate(NAVDIR_NEXT, Child(7), &at), S_OK);
  EXPECT_EQ(at.lVal, 3);
  ASSERT_EQ(client->accNavigate(NAVDIR_PREVIOUS, Child(3), &at), S_OK);
  EXPECT_EQ(at.lVal, 7);
  ASSERT_EQ(client->accNavigate(NAVDIR_LASTCHILD, Child(CHILDID_SELF), &at), S_OK);
  EXPECT_EQ(at.lVal, 12);
  EXPECT_EQ(client->accNavigate(NAVDIR_NEXT, Child(12), &at), S_FALSE);

  // get_accFocus reads the source's focus at the moment of the call. It is reset afterwards
  // because the source is shared.
  source->focused = 9;
  VARIANT focus;
  ASSERT_EQ(client->get_accFocus(&focus), S_OK);
  EXPECT_EQ(focus.vt, VT_I4);
  EXPECT_EQ(focus.lVal, 9);
  source->focused = kAccessibleSelf;
  client->Release();
}

// The press runs from the message loop, not inside the client's call.
TEST_F(Win32AccessibleTest, DefaultActionIsPostedAndPressesThroughTheSource) {
  IAccessible* client = Client();
  ASSERT_NE(client, nullptr);
  source->presses.clear();
  BSTR action = nullptr;
  // Push buttons name their action "Press".
  EXPECT_EQ(client->get_accDefaultAction(Child(7), &action), S_OK);
  EXPECT_EQ(Take(action), u"Press");
  // Accepted at once, but the press is only posted: presses stays empty until the message loop
  // runs.
  ASSERT_EQ(client->accDoDefaultAction(Child(7)), S_OK);
  EXPECT_TRUE(source->presses.empty());
  Pump();
  EXPECT_EQ(source->presses, std::vector<long>{7});
  // Back is a push button but unavailable, and the static text has no action, so both are refused
  // as not found and the unknown id as invalid. The second pump shows none of them posted a press.
  EXPECT_EQ(client->accDoDefaultAction(Child(12)), DISP_E_MEMBERNOTFOUND);  // disabled
  EXPECT_EQ(client->accDoDefaultAction(Child(3)), DISP_E_MEMBERNOTFOUND);   // a text
  EXPECT_EQ(client->accDoDefaultAction(Child(99)), E_INVALIDARG);
  Pump();
  EXPECT_EQ(source->presses, std::vector<long>{7});
  client->Release();
}

TEST_F(Win32AccessibleTest, EventsReachAWinEventHook) {
  // Set before hooking so Record keeps only this window's events from the start.
  watched = hwnd;
  seen.clear();
  // Out-of-context hooking delivers events through this thread's queue, so they are seen only
  // after Pump, and only those from this process.
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, Record, GetCurrentProcessId(),
                                       0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  window->RaiseAccessibleEvent(AccessibleEvent::Focus, 7);
  window->RaiseAccessibleEvent(AccessibleEvent::Show, 3);
  window->RaiseAccessibleEvent(AccessibleEvent::NameChange, kAccessibleSelf);
  window->RaiseAccessibleEvent(AccessibleEvent::ValueChange, 11);
  window->RaiseAccessibleEvent(AccessibleEvent::StateChange, 12);
  Pump();
  UnhookWinEvent(hook);
  // Each event becomes its MSAA event on OBJID_CLIENT, in the order raised; kAccessibleSelf comes
  // out as CHILDID_SELF.
  const std::vector<SeenEvent> expected = {
      {EVENT_OBJECT_FOCUS, OBJID_CLIENT, 7},
      {EVENT_OBJECT_SHOW, OBJID_CLIENT, 3},
      {EVENT_OBJECT_NAMECHANGE, OBJID_CLIENT, CHILDID_SELF},
      {EVENT_OBJECT_VALUECHANGE, OBJID_CLIENT, 11},
      {EVENT_OBJECT_STATECHANGE, OBJID_CLIENT, 12},
  };
  EXPECT_EQ(seen, expected);
}

// A client may keep the object after the window has gone: it then fails, and touches
// neither the window nor the source.
TEST_F(Win32AccessibleTest, AClientThatOutlivesTheWindowIsRefused) {
  // A separate window and source on the stack, so the shared ones stay untouched.
  FixedSource other;
  auto otherWindow = system->CreateFormWindow(200, 100, &other);
  IAccessible* client = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(reinterpret_cast<HWND>(otherWindow->Handle()),
                                       static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&client)),
            S_OK);
  ASSERT_NE(client, nullptr);
  // The window goes while the client still holds its reference.
  otherWindow.reset();
  long count = -1;
  // A count, a property and an action each answer disconnected.
  EXPECT_EQ(client->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  BSTR name = nullptr;
  EXPECT_EQ(client->get_accName(Child(CHILDID_SELF), &name), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(client->accDoDefaultAction(Child(7)), CO_E_OBJNOTCONNECTED);
  client->Release();
}

// Nothing (VT_EMPTY) or an optional argument left out names the object itself.
TEST_F(Win32AccessibleTest, AnEmptyOrOmittedChildIsTheObjectItself) {
  IAccessible* client = Client();
  ASSERT_NE(client, nullptr);
  VARIANT empty;
  VariantInit(&empty);
  VARIANT omitted;
  VariantInit(&omitted);
  // VT_ERROR carrying DISP_E_PARAMNOTFOUND is how an omitted optional argument arrives through
  // IDispatch.
  omitted.vt = VT_ERROR;
  omitted.scode = DISP_E_PARAMNOTFOUND;
  for (const VARIANT& self : {empty, omitted}) {
    BSTR name = nullptr;
    EXPECT_EQ(client->get_accName(self, &name), S_OK);
    EXPECT_EQ(Take(name), u"Nightfall");
    VARIANT role;
    VariantInit(&role);
    EXPECT_EQ(client->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_DIALOG);
  }
  client->Release();
}

// Clients that only script reach the properties through IDispatch::Invoke.
TEST_F(Win32AccessibleTest, InvokeAnswersThePropertiesByTheirNumbers) {
  IAccessible* client = Client();
  ASSERT_NE(client, nullptr);
  // With no arguments, the property is asked of the object itself.
  DISPPARAMS none{};
  VARIANT result;
  VariantInit(&result);
  ASSERT_EQ(client->Invoke(DISPID_ACC_NAME, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result,
                           nullptr, nullptr),
            S_OK);
  ASSERT_EQ(result.vt, VT_BSTR);
  EXPECT_EQ(Take(result.bstrVal), u"Nightfall");

  VARIANT argument = Child(9);
  // Fields are the argument array, named-argument ids, one argument, no named ones: the child id
  // as the single positional argument.
  DISPPARAMS one{&argument, nullptr, 1, 0};
  VariantInit(&result);
  ASSERT_EQ(client->Invoke(DISPID_ACC_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &one, &result,
                           nullptr, nullptr),
            S_OK);
  ASSERT_EQ(result.vt, VT_BSTR);
  EXPECT_EQ(Take(result.bstrVal), u"C:\\Games");

  VariantInit(&result);
  ASSERT_EQ(client->Invoke(DISPID_ACC_CHILDCOUNT, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result,
                           nullptr, nullptr),
            S_OK);
  // The count arrives as a long equal to the number of listed elements, five.
  EXPECT_EQ(result.lVal, static_cast<long>(source->elements.size()));
  // Invoke refuses the select method as not found.
  EXPECT_EQ(client->Invoke(DISPID_ACC_SELECT, IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr,
                           nullptr),
            DISP_E_MEMBERNOTFOUND);
  client->Release();
}

// A clone enumerates on from where its original stood, on its own.
TEST_F(Win32AccessibleTest, AClonedEnumerationGoesOnByItself) {
  IAccessible* client = Client();
  ASSERT_NE(client, nullptr);
  IEnumVARIANT* original = nullptr;
  // The accessible object also exposes IEnumVARIANT over its children.
  ASSERT_EQ(client->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&original)), S_OK);
  ASSERT_EQ(original->Reset(), S_OK);
  // Skipping two leaves the cursor at index 2, id 9, when the clone is taken.
  ASSERT_EQ(original->Skip(2), S_OK);
  IEnumVARIANT* clone = nullptr;
  ASSERT_EQ(original->Clone(&clone), S_OK);
  ASSERT_NE(clone, nullptr);
  VARIANT item;
  VariantInit(&item);
  ULONG fetched = 0;
  ASSERT_EQ(clone->Next(1, &item, &fetched), S_OK);
  EXPECT_EQ(item.lVal, source->elements[2].id);
  ASSERT_EQ(clone->Next(1, &item, &fetched), S_OK);
  EXPECT_EQ(item.lVal, source->elements[3].id);
  ASSERT_EQ(original->Next(1, &item, &fetched), S_OK);
  // Two Next calls on the clone left the original where it stood.
  EXPECT_EQ(item.lVal, source->elements[2].id) << "the original did not move";
  clone->Release();
  original->Release();
  client->Release();
}

// The window is destroyed under the form (its host window went): the object, and the
// clones made from it, answer that they are disconnected.
TEST_F(Win32AccessibleTest, DestroyingTheWindowDisconnectsTheObjectAndItsClones) {
  FixedSource other;
  // Here the handle is destroyed directly while its NativeWindow owner is still alive.
  auto otherWindow = system->CreateFormWindow(200, 100, &other);
  const HWND otherHwnd = reinterpret_cast<HWND>(otherWindow->Handle());
  IAccessible* client = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(otherHwnd, static_cast<DWORD>(OBJID_CLIENT),
                                       __uuidof(IAccessible), reinterpret_cast<void**>(&client)),
            S_OK);
  IEnumVARIANT* enumerator = nullptr;
  ASSERT_EQ(client->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&enumerator)), S_OK);
  IEnumVARIANT* clone = nullptr;
  ASSERT_EQ(enumerator->Clone(&clone), S_OK);
  // From now on, the object and the clone made before this both answer disconnected.
  DestroyWindow(otherHwnd);
  long count = -1;
  EXPECT_EQ(client->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  VARIANT item;
  VariantInit(&item);
  ULONG fetched = 0;
  EXPECT_EQ(clone->Next(1, &item, &fetched), CO_E_OBJNOTCONNECTED);
  clone->Release();
  enumerator->Release();
  client->Release();
  otherWindow.reset();
}

// Answering a screen reader leaves a thread without COM as it was: the host may still
// choose its apartment.
TEST_F(Win32AccessibleTest, AThreadWithoutComIsLeftWithout) {
  HRESULT later = E_FAIL;
  LRESULT answer = -1;
  // A fresh thread that never set up COM, with its own window system, source and window.
  std::thread thread([&] {
    Win32WindowSystem threadSystem;
    FixedSource threadSource;
    auto threadWindow = threadSystem.CreateFormWindow(200, 100, &threadSource);
    // Sent on the window's own thread, so its window procedure answers the request directly.
    answer = SendMessageW(reinterpret_cast<HWND>(threadWindow->Handle()), WM_GETOBJECT, 0,
                          static_cast<LPARAM>(OBJID_CLIENT));
    // S_OK here means answering WM_GETOBJECT left no COM set up on the thread. It is undone only
    // when it succeeded, keeping the thread balanced.
    later = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(later)) CoUninitialize();
    threadWindow.reset();
  });
  thread.join();
  EXPECT_EQ(later, S_OK) << "the thread was given an apartment";
  // Zero from WM_GETOBJECT means no object was handed out.
  EXPECT_EQ(answer, 0) << "no object without an apartment to marshal it from";
}

}  // namespace
}  // namespace dw
