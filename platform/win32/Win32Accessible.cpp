/*
 * Serves a form's client area to accessibility clients as one COM object that implements
 * IAccessible (with IDispatch) and IEnumVARIANT over the elements an AccessibleSource lists. A
 * window hands the object out through Answer, which calls LresultFromObject only in a
 * single-threaded apartment. Each property call resolves its child through Find. A clone shares
 * the object's Connection, so Disconnect empties it for all of them, and the methods that read the
 * source then report CO_E_OBJNOTCONNECTED. Each object registers itself in a locked list, so
 * OrphanAll can point every one still alive at stub tables that must outlive the library.
 */
#include "platform/win32/Win32Accessible.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <type_traits>
#include <vector>

#include "platform/FloatingPointGuard.h"
#include "platform/WindowSystem.h"

namespace dw {

namespace {

// oleacc.dll, loaded on the first request of a client and kept: screen readers come back.
HMODULE Oleacc() {
  // Loaded at most once per process, because the static's initialiser runs once, and never freed.
  // A failed load stays null, so every later lookup returns null without retrying.
  static HMODULE module = LoadLibraryW(L"oleacc.dll");
  return module;
}

// Looks a function up by name in oleacc.dll. It is null when the library or the function is
// missing, and callers then offer nothing: Answer returns 0 and get_accParent returns S_FALSE.
template <class Function>
Function OleaccFunction(const char* name) {
  HMODULE module = Oleacc();
  return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}

// Maps the library's roles to MSAA role constants. Any value outside the listed cases falls
// through to ROLE_SYSTEM_CLIENT.
long ToRole(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::Dialog:
      return ROLE_SYSTEM_DIALOG;
    case AccessibleRole::StaticText:
      return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::PushButton:
      return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::EditableText:
      return ROLE_SYSTEM_TEXT;
    case AccessibleRole::ProgressBar:
      return ROLE_SYSTEM_PROGRESSBAR;
    case AccessibleRole::CheckButton:
      return ROLE_SYSTEM_CHECKBUTTON;
    case AccessibleRole::RadioButton:
      return ROLE_SYSTEM_RADIOBUTTON;
  }
  return ROLE_SYSTEM_CLIENT;
}

// Translates the library's state bits one by one into MSAA bits. Bits with no counterpart are
// dropped, so 0 gives 0.
long ToState(unsigned state) {
  long result = 0;
  if (state & kAccessibleUnavailable) result |= STATE_SYSTEM_UNAVAILABLE;
  if (state & kAccessibleFocused) result |= STATE_SYSTEM_FOCUSED;
  if (state & kAccessibleFocusable) result |= STATE_SYSTEM_FOCUSABLE;
  if (state & kAccessibleReadOnly) result |= STATE_SYSTEM_READONLY;
  if (state & kAccessibleDefault) result |= STATE_SYSTEM_DEFAULT;
  if (state & kAccessibleChecked) result |= STATE_SYSTEM_CHECKED;
  return result;
}

// Reads the child id from a VARIANT. 32-bit and 16-bit integers are taken as they are; any other
// type makes the caller answer E_INVALIDARG.
bool ChildId(const VARIANT& child, long& id) {
  // Nothing, or an optional argument left out, names the object itself.
  if (child.vt == VT_EMPTY || (child.vt == VT_ERROR && child.scode == DISP_E_PARAMNOTFOUND)) {
    id = CHILDID_SELF;
    return true;
  }
  if (child.vt == VT_I4) {
    id = child.lVal;
    return true;
  }
  if (child.vt == VT_I2) {
    id = child.iVal;
    return true;
  }
  return false;
}

// Writes a VT_I4 and serves ids, counts, roles and states alike. VariantInit frees nothing, so
// `out` must hold nothing that needs freeing.
void SetId(VARIANT* out, long id) {
  VariantInit(out);
  out->vt = VT_I4;
  out->lVal = id;
}

// Returns a BSTR copy of the text that the caller owns. The length is passed, so the copy has
// exactly the string's size. Empty text gives a null BSTR with S_FALSE, and a failed allocation
// gives E_OUTOFMEMORY.
HRESULT Text(const std::u16string& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = SysAllocStringLen(win32::Wide(text), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// Every object alive, for OrphanAll. Never destroyed: clients may release objects while
// statics go at unload.
SRWLOCK live_lock = SRWLOCK_INIT;
// Guarded by live_lock. The constructor adds each object, the destructor removes it, and OrphanAll
// empties the list once it has redirected every object.
std::vector<Win32Accessible*>& LiveObjects() {
  static auto* live = new std::vector<Win32Accessible*>;
  return *live;
}

// The bytes a stdcall method with these parameters removes from the stack on x86 (the
// object pointer included); x64 callers clean up themselves.
template <class Parameter>
constexpr unsigned StackBytes() {
  // A reference (REFIID) is passed as a pointer.
  if constexpr (std::is_reference_v<Parameter>) return sizeof(void*);
  // Each parameter takes a whole number of 4-byte slots. A 16-byte VARIANT takes 16; a 2-byte
  // short rounds up, (2 + 3) / 4 * 4 = 4.
  return (sizeof(Parameter) + 3) / 4 * 4;
}
template <class Result, class Interface, class... Parameters>
constexpr unsigned CalleeBytes(Result (STDMETHODCALLTYPE Interface::*)(Parameters...)) {
  // The 4 is the object pointer. The fold adds each parameter's slots, and the + 0 lets a method
  // without parameters, such as AddRef, give 4. For get_accName: 4 + 16 + 4 = 24.
  return 4 + (StackBytes<Parameters>() + ... + 0);
}

#if defined(_M_IX86) || defined(__i386__)
// Counted by hand from the declarations: the object, eight 4-byte slots; the object, a
// 16-byte VARIANT and a pointer; the object, four pointers and a VARIANT.
static_assert(CalleeBytes(&IAccessible::Invoke) == 36);
static_assert(CalleeBytes(&IAccessible::get_accName) == 24);
static_assert(CalleeBytes(&IAccessible::accLocation) == 36);
#endif

// Every stub has the same size: five bytes load the result and three return. The x64 form fills
// its two spare bytes, so stubs stay evenly spaced.
constexpr std::size_t kStubBytes = 8;

// mov eax, result; then ret (x64) or ret n (x86).
void WriteStub(unsigned char* code, HRESULT result, unsigned calleeBytes) {
  // The result is stored as its 32-bit pattern after the opcode. On x86 the count of bytes to pop
  // follows as a little-endian 16-bit number: 36 for Invoke gives the bytes 36 and 0.
  const auto value = static_cast<std::uint32_t>(result);
  code[0] = 0xB8;
  std::memcpy(code + 1, &value, 4);
#if defined(_M_IX86) || defined(__i386__)
  code[5] = 0xC2;
  code[6] = static_cast<unsigned char>(calleeBytes & 0xFF);
  code[7] = static_cast<unsigned char>(calleeBytes >> 8);
#else
  (void)calleeBytes;
  code[5] = 0xC3;
  code[6] = code[7] = 0xCC;
#endif
}

// What one stub returns, and how many stack bytes it removes on x86.
struct StubSlot {
  HRESULT result;
  unsigned calleeBytes;
};

// IUnknown's three (QueryInterface is overloaded in the headers: its two pointer-sized
// parameters are counted here).
constexpr StubSlot kUnknownSlots[] = {
    {E_NOINTERFACE, 4 + 2 * sizeof(void*)},
    {1, CalleeBytes(&IUnknown::AddRef)},
    {1, CalleeBytes(&IUnknown::Release)},
};

// Each IAccessible and IEnumVARIANT stub answers the same code that the live methods give once
// disconnected. AddRef and Release answer 1, and nothing in a stub frees anything.
constexpr HRESULT kGone = CO_E_OBJNOTCONNECTED;
// One entry per method in table order after IUnknown's three: IDispatch's four, then IAccessible's
// twenty-one. A different order would give a client another method's result and stack cleanup.
constexpr StubSlot kAccessibleSlots[] = {
    {kGone, CalleeBytes(&IAccessible::GetTypeInfoCount)},
    {kGone, CalleeBytes(&IAccessible::GetTypeInfo)},
    {kGone, CalleeBytes(&IAccessible::GetIDsOfNames)},
    {kGone, CalleeBytes(&IAccessible::Invoke)},
    {kGone, CalleeBytes(&IAccessible::get_accParent)},
    {kGone, CalleeBytes(&IAccessible::get_accChildCount)},
    {kGone, CalleeBytes(&IAccessible::get_accChild)},
    {kGone, CalleeBytes(&IAccessible::get_accName)},
    {kGone, CalleeBytes(&IAccessible::get_accValue)},
    {kGone, CalleeBytes(&IAccessible::get_accDescription)},
    {kGone, CalleeBytes(&IAccessible::get_accRole)},
    {kGone, CalleeBytes(&IAccessible::get_accState)},
    {kGone, CalleeBytes(&IAccessible::get_accHelp)},
    {kGone, CalleeBytes(&IAccessible::get_accHelpTopic)},
    {kGone, CalleeBytes(&IAccessible::get_accKeyboardShortcut)},
    {kGone, CalleeBytes(&IAccessible::get_accFocus)},
    {kGone, CalleeBytes(&IAccessible::get_accSelection)},
    {kGone, CalleeBytes(&IAccessible::get_accDefaultAction)},
    {kGone, CalleeBytes(&IAccessible::accSelect)},
    {kGone, CalleeBytes(&IAccessible::accLocation)},
    {kGone, CalleeBytes(&IAccessible::accNavigate)},
    {kGone, CalleeBytes(&IAccessible::accHitTest)},
    {kGone, CalleeBytes(&IAccessible::accDoDefaultAction)},
    {kGone, CalleeBytes(&IAccessible::put_accName)},
    {kGone, CalleeBytes(&IAccessible::put_accValue)},
};
// IEnumVARIANT's four methods, in table order after IUnknown's.
constexpr StubSlot kEnumSlots[] = {
    {kGone, CalleeBytes(&IEnumVARIANT::Next)},
    {kGone, CalleeBytes(&IEnumVARIANT::Skip)},
    {kGone, CalleeBytes(&IEnumVARIANT::Reset)},
    {kGone, CalleeBytes(&IEnumVARIANT::Clone)},
};

// Two tables of methods (IAccessible's and IEnumVARIANT's) in memory of their own, made
// once and never freed: it must outlive the library. Null when memory is refused.
struct OrphanTables {
  // IUnknown's three stubs, then the twenty-five of kAccessibleSlots: 28 entries.
  void** accessible;
  // IUnknown's three stubs, then IEnumVARIANT's four: 7 entries.
  void** enumerator;
};

// Writes one stub per slot at `code` and its address at `table`, advancing both cursors so the
// next call continues where this one ended. Returns where this table began.
template <std::size_t N>
void** FillTable(unsigned char*& code, void**& table, const StubSlot (&unknown)[3],
                 const StubSlot (&slots)[N]) {
  void** start = table;
  for (const StubSlot& slot : unknown) {
    WriteStub(code, slot.result, slot.calleeBytes);
    *table++ = code;
    code += kStubBytes;
  }
  for (const StubSlot& slot : slots) {
    WriteStub(code, slot.result, slot.calleeBytes);
    *table++ = code;
    code += kStubBytes;
  }
  return start;
}

// Lays out one allocation: the 35 table entries first, then the 35 eight-byte stubs. That is 35 ×
// (8 + 8) = 560 bytes on x64 and 35 × (8 + 4) = 420 on x86. The memory is filled while writable,
// then switched to execute-read.
OrphanTables MakeOrphanTables() {
  constexpr std::size_t kMethods = 3 + std::size(kAccessibleSlots) + 3 + std::size(kEnumSlots);
  constexpr std::size_t kSize = kMethods * (kStubBytes + sizeof(void*));
  auto* memory = static_cast<unsigned char*>(
      VirtualAlloc(nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  // With no memory, OrphanAll leaves the objects as they are and keeps them listed.
  if (!memory) return {nullptr, nullptr};
  auto** table = reinterpret_cast<void**>(memory);
  unsigned char* code = memory + kMethods * sizeof(void*);
  OrphanTables tables{};
  tables.accessible = FillTable(code, table, kUnknownSlots, kAccessibleSlots);
  tables.enumerator = FillTable(code, table, kUnknownSlots, kEnumSlots);
  DWORD old = 0;
  // If the pages cannot be made executable, the null tables make OrphanAll leave every object
  // untouched.
  if (!VirtualProtect(memory, kSize, PAGE_EXECUTE_READ, &old)) return {nullptr, nullptr};
  // New code was written to these addresses, so the processor must not run stale bytes from them.
  FlushInstructionCache(GetCurrentProcess(), memory, kSize);
  return tables;
}

}  // namespace

// Under the lock, so no constructor or destructor can change the list, each live object's two
// table pointers are overwritten. Its data stays, but every call a client still makes through them
// lands in a stub and not in this library's code. The tables are made only when some object is
// alive.
void Win32Accessible::OrphanAll() {
  AcquireSRWLockExclusive(&live_lock);
  std::vector<Win32Accessible*>& live = LiveObjects();
  if (!live.empty()) {
    const OrphanTables tables = MakeOrphanTables();
    if (tables.accessible) {
      for (Win32Accessible* object : live) {
        // The object's two table pointers, one per interface it implements.
        *reinterpret_cast<void***>(static_cast<IAccessible*>(object)) = tables.accessible;
        *reinterpret_cast<void***>(static_cast<IEnumVARIANT*>(object)) = tables.enumerator;
      }
      // Cleared only when the tables exist. After a failure the objects stay listed, and a later
      // call can try again.
      live.clear();
    }
  }
  ReleaseSRWLockExclusive(&live_lock);
}

// A window's object starts a new Connection; Clone's objects share an existing one instead.
Win32Accessible::Win32Accessible(HWND hwnd, const NativeWindow& window, AccessibleSource& source)
    : Win32Accessible(std::make_shared<Connection>(Connection{hwnd, &window, &source})) {}

// Registers the object for OrphanAll before any client can hold it.
Win32Accessible::Win32Accessible(std::shared_ptr<Connection> connection)
    : connection_(std::move(connection)) {
  AcquireSRWLockExclusive(&live_lock);
  LiveObjects().push_back(this);
  ReleaseSRWLockExclusive(&live_lock);
}

// Runs from Release at zero. It removes every copy of this pointer from the list, so OrphanAll
// never reaches a freed object.
Win32Accessible::~Win32Accessible() {
  AcquireSRWLockExclusive(&live_lock);
  std::vector<Win32Accessible*>& live = LiveObjects();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  ReleaseSRWLockExclusive(&live_lock);
}

// Clears the shared connection in place, so this object and each clone stop reading the source and
// the window at once.
void Win32Accessible::Disconnect() {
  *connection_ = Connection{nullptr, nullptr, nullptr};
  // Stubs that marshal calls from other apartments and processes let go of the object; the
  // window's reference keeps it alive meanwhile.
  CoDisconnectObject(static_cast<IAccessible*>(this), 0);
}

// Turns this object into the value the window returns to a client's object request. That is
// LresultFromObject's result, or 0 when oleacc is missing, the object is disconnected, the thread
// is not in a single-threaded apartment, or the call fails.
LRESULT Win32Accessible::Answer(WPARAM wParam) {
  using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
  static const auto lresultFromObject =
      OleaccFunction<LresultFromObjectFunction>("LresultFromObject");
  if (!lresultFromObject || !connection_->source) return 0;
  // Marshalling needs the thread's apartment. S_FALSE: the host made it single-threaded,
  // and the call only counted once more; S_OK: the thread had none, and keeps none;
  // RPC_E_CHANGED_MODE: multithreaded, where clients would call from any thread.
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // The probe is undone at once on S_OK and S_FALSE, so the thread's apartment count ends as it
  // began.
  if (SUCCEEDED(init)) CoUninitialize();
  if (init != S_FALSE) return 0;
  const LRESULT result =
      lresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(this));
  // A negative result is a failed HRESULT, and the window answers 0 instead.
  return result < 0 ? 0 : result;
}

// Resolves a child VARIANT to one element. CHILDID_SELF gives the source's Window element; any
// other id must equal an element's id, and the first match wins, else E_INVALIDARG. A disconnected
// object answers CO_E_OBJNOTCONNECTED before the VARIANT is read.
HRESULT Win32Accessible::Find(const VARIANT& child, AccessibleElement& element) {
  if (!connection_->source) return CO_E_OBJNOTCONNECTED;
  long id = 0;
  if (!ChildId(child, id)) return E_INVALIDARG;
  if (id == CHILDID_SELF) {
    element = connection_->source->Window();
    return S_OK;
  }
  for (AccessibleElement& candidate : connection_->source->Elements()) {
    if (candidate.id == id) {
      element = std::move(candidate);
      return S_OK;
    }
  }
  return E_INVALIDARG;
}

// ---- IUnknown ----

HRESULT Win32Accessible::QueryInterface(REFIID iid, void** object) {
  // Like every method a client can call, this one opens with a FloatingPointGuard that lasts until
  // it returns.
  const FloatingPointGuard floatingPoint;
  if (!object) return E_POINTER;
  // IUnknown and IDispatch come back through the IAccessible base, so they share one identity.
  // IEnumVARIANT uses the other base, whose table OrphanAll replaces separately.
  if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
    *object = static_cast<IAccessible*>(this);
  } else if (iid == __uuidof(IEnumVARIANT)) {
    *object = static_cast<IEnumVARIANT*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The pointer handed out carries its own reference, for the client to release.
  AddRef();
  return S_OK;
}

ULONG Win32Accessible::AddRef() {
  const FloatingPointGuard floatingPoint;
  return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG Win32Accessible::Release() {
  const FloatingPointGuard floatingPoint;
  const LONG left = InterlockedDecrement(&references_);
  // The last release deletes the object, and its destructor takes it off the live list. The
  // interlocked count lets any thread release.
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

// ---- IDispatch ----

HRESULT Win32Accessible::GetTypeInfoCount(UINT* count) {
  const FloatingPointGuard floatingPoint;
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}
// No type information is offered (the count is 0), so a scripting client must use the standard
// accessibility DISPIDs that Invoke knows.
HRESULT Win32Accessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  const FloatingPointGuard floatingPoint;
  if (info) *info = nullptr;
  return E_NOTIMPL;
}
HRESULT Win32Accessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  const FloatingPointGuard floatingPoint;
  return E_NOTIMPL;
}
HRESULT Win32Accessible::Invoke(DISPID member, REFIID iid, LCID, WORD flags, DISPPARAMS* parameters,
                                VARIANT* result, EXCEPINFO*, UINT*) {
  const FloatingPointGuard floatingPoint;
  // IDispatch requires IID_NULL for this argument.
  if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (!connection_->source) return CO_E_OBJNOTCONNECTED;
  // A property put, without a get or method flag, is refused.
  if ((flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) == 0) return DISP_E_MEMBERNOTFOUND;
  return InvokeProperty(member, parameters, result);
}

// The properties and the default action of IAccessible through IDispatch, for clients
// that only script: the child id is the first argument, and may be left out.
HRESULT Win32Accessible::InvokeProperty(DISPID member, DISPPARAMS* parameters, VARIANT* result) {
  VARIANT child;
  VariantInit(&child);
  // With no argument, `child` stays VT_EMPTY and names the object itself; one argument names a
  // child; more is an error.
  if (parameters && parameters->cArgs > 1) return DISP_E_BADPARAMCOUNT;
  if (parameters && parameters->cArgs == 1 && parameters->rgvarg) {
    const VARIANT& given = parameters->rgvarg[0];
    // A by-reference VARIANT is followed one level. The copy is shallow and `child` is not
    // cleared, so it only borrows the caller's contents.
    child = given.vt == (VT_VARIANT | VT_BYREF) && given.pvarVal ? *given.pvarVal : given;
  }
  VARIANT ignored;
  VariantInit(&ignored);
  // With no result pointer the getters still run, into a local that is cleared at the end, so a
  // returned BSTR is freed.
  VARIANT* out = result ? result : &ignored;
  VariantInit(out);
  // Calls one of the BSTR getters and stores a non-null string in `out` as VT_BSTR. An S_FALSE
  // answer with no string leaves `out` VT_EMPTY.
  auto text = [&](HRESULT (STDMETHODCALLTYPE Win32Accessible::*get)(VARIANT, BSTR*)) {
    BSTR value = nullptr;
    const HRESULT hr = (this->*get)(child, &value);
    if (SUCCEEDED(hr) && value) {
      out->vt = VT_BSTR;
      out->bstrVal = value;
    }
    return hr;
  };
  // Members outside the switch, such as accParent, accChild, accSelection and accLocation, answer
  // DISP_E_MEMBERNOTFOUND.
  HRESULT hr = DISP_E_MEMBERNOTFOUND;
  switch (member) {
    case DISPID_ACC_CHILDCOUNT: {
      long count = 0;
      hr = get_accChildCount(&count);
      if (SUCCEEDED(hr)) SetId(out, count);
      break;
    }
    case DISPID_ACC_NAME:
      hr = text(&Win32Accessible::get_accName);
      break;
    case DISPID_ACC_VALUE:
      hr = text(&Win32Accessible::get_accValue);
      break;
    case DISPID_ACC_DESCRIPTION:
      hr = text(&Win32Accessible::get_accDescription);
      break;
    case DISPID_ACC_HELP:
      hr = text(&Win32Accessible::get_accHelp);
      break;
    case DISPID_ACC_KEYBOARDSHORTCUT:
      hr = text(&Win32Accessible::get_accKeyboardShortcut);
      break;
    case DISPID_ACC_DEFAULTACTION:
      hr = text(&Win32Accessible::get_accDefaultAction);
      break;
    case DISPID_ACC_ROLE:
      hr = get_accRole(child, out);
      break;
    case DISPID_ACC_STATE:
      hr = get_accState(child, out);
      break;
    case DISPID_ACC_FOCUS:
      hr = get_accFocus(out);
      break;
    case DISPID_ACC_DODEFAULTACTION:
      hr = accDoDefaultAction(child);
      break;
    default:
      break;
  }
  VariantClear(&ignored);
  return hr;
}

// ---- IAccessible ----

HRESULT Win32Accessible::get_accParent(IDispatch** parent) {
  const FloatingPointGuard floatingPoint;
  if (!parent) return E_POINTER;
  *parent = nullptr;
  if (!connection_->source) return CO_E_OBJNOTCONNECTED;
  // The client area's parent is the window object that the system makes for the window.
  using FromWindow = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
  static const auto fromWindow = OleaccFunction<FromWindow>("AccessibleObjectFromWindow");
  if (!fromWindow) return S_FALSE;
  // OBJID_WINDOW asks for the window-level object of the same window. Its reference passes
  // straight to the caller.
  const HRESULT result = fromWindow(connection_->hwnd, static_cast<DWORD>(OBJID_WINDOW),
                                    __uuidof(IDispatch), reinterpret_cast<void**>(parent));
  // A success that still leaves no object counts as no parent.
  return SUCCEEDED(result) && *parent ? S_OK : S_FALSE;
}

HRESULT Win32Accessible::get_accChildCount(long* count) {
  const FloatingPointGuard floatingPoint;
  if (!count) return E_POINTER;
  *count = 0;
  if (!connection_->source) return CO_E_OBJNOTCONNECTED;
  *count = static_cast<long>(connection_->source->Elements().size());
  return S_OK;
}

HRESULT Win32Accessible::get_accChild(VARIANT child, IDispatch** object) {
  const FloatingPointGuard floatingPoint;
  if (!object) return E_POINTER;
  *object = nullptr;
  AccessibleElement element;
  // The lookup still checks the id, so an unknown one gives E_INVALIDARG rather than S_FALSE.
  const HRESULT found = Find(child, element);
  if (FAILED(found)) return found;
  // Every element is a simple child, named by its id in the parent's methods.
  return S_FALSE;
}

HRESULT Win32Accessible::get_accName(VARIANT child, BSTR* name) {
  const FloatingPointGuard floatingPoint;
  if (!name) return E_POINTER;
  *name = nullptr;
  AccessibleElement element;
  const HRESULT found = Find(child, element);
  // An empty name comes back as S_FALSE with a null string, through Text.
  return FAILED(found) ? found : Text(element.name, name);
}

HRESULT Win32Accessible::get_accValue(VARIANT child, BSTR* value) {
  const FloatingPointGuard floatingPoint;
  if (!value) return E_POINTER;
  *value = nullptr;
  AccessibleElement element;
  const HRESULT found = Find(child, element);
  return FAILED(found) ? found : Text(element.value, value);
}

// No element has a description, so a known child answers S_FALSE. get_accHelp and
// get_accKeyboardShortcut reuse this method and answer the same.
HRESULT Win32Accessible::get_accDescription(VARIANT child, BSTR* description) {
  const FloatingPointGuard floatingPoint;
  if (!description) return E_POINTER;
  *description = nullptr;
  AccessibleElement element;
  const HRESULT found = Find(child, element);
  return FAILED(found) ? found : S_FALSE;
}

HRESULT Win32Accessible::get_accRole(VARIANT child, VARIANT* role) {
  const FloatingPointGuard floatingPoint;
  if (!role) return E_POINTER;
  // Emptied first, so a failed lookup leaves nothing for the caller to free.
  VariantInit(role);
  AccessibleElement element;
  const HRESULT found = Find(child, element);
  if (FAILED(found)) return found;
  SetId(role, ToRole(element.role));
  return S_OK;
}

HRESULT Win32Accessible::get_accState(VARIANT child, VARIANT* state) {
  const FloatingPointGuard floatingPoint;
  if (!state) return E_POINTER;
  VariantInit(state);
  AccessibleElement element;
  const HRESULT found = Find(child, element);
  if (FAILED(found)) return found;
  long flags = ToState(element.state);
  // The object itself adds states the source cannot know. It is always focusable, invisible while
  // the window is hidden, and focused only when the window has the keyboard focus and the source
  // names no element as focused.
  if (element.id == kAccessibleSelf) {
    flags |= STATE_SYSTEM_FOCUSABLE;
    if (!IsWindowVisible(connection_->hwnd)) flags |= STATE_SYSTEM_INVISIBLE;
    if (GetFocus() == connection_->hwnd &&
        connection_->source->FocusedElement() == kAccessibleSelf) {
      flags |= STATE_SYSTEM_FOCUSED;
    }
  }
  SetId(state, flags);
  return S_OK;
}

HRESULT Win32Accessible::get_accHelp(VARIANT child, BSTR* help) {
  const FloatingPointGuard floatingPoint;
  return get_accDescription(child, help);
}

// No help file or topic exists: the outputs are cleared when given, and a known child answers
// S_FALSE.
HRESULT Win32Accessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
  const FloatingPointGuard floatingPoint;
  if (file) *file = nullptr;
  if (topic) *topic = 0;
  AccessibleElement element;
  const HRESULT found = Find(child, element);
  return FAILED(found) ? found : S_FALSE;
}

HRESULT Win32Accessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  const FloatingPointGuard floatingPoint;
  return get_accDescription(child, shortcut);
}

HRESULT Win32Accessible::get_accFocus(VARIANT* focus) {
  const FloatingPointGuard floatingPoint;
  if (!focus) return E_POINTER;
  VariantInit(focus);
  if (!connection_->source) return CO_E_OBJNOTCONNECTED;
  // An element the source names as focused is reported by its id, even when the window lacks the
  // focus. Otherwise the object counts only while its window holds the focus, and S_FALSE with
  // VT_EMPTY means the focus is elsewhere.
  const long id = connection_->source->FocusedElement();
  if (id != kAccessibleSelf) {
    SetId(focus, id);
    return S_OK;
  }
  if (GetFocus() == connection_->hwnd) {
    SetId(focus, CHILDID_SELF);
    return S_OK;
  }
  return S_FALSE;
}

HRESULT Win32Accessible::get_accSelection(VARIANT* selection) {
  const FloatingPointGuard floatingPoint;
  if (!selection) return E_POINTER;
  VariantInit(selection);
  // Nothing here is selectable, so while connected the answer is S_FALSE with an empty VARIANT.
  return connection_->source ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT Win32Accessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  const FloatingPointGuard floatingPoint;
  if (!action) return E_POINTER;
  *action = nullptr;
  AccessibleElement element;
  const HRESULT found = Find(child, element);
  if (FAILED(found)) return found;
  // Only pressable elements have a default action, always the fixed English word Press.
  return element.pressable ? Text(u"Press", action) : S_FALSE;
}

HRESULT Win32Accessible::accSelect(long, VARIANT child) {
  const FloatingPointGuard floatingPoint;
  AccessibleElement element;
  const HRESULT found = Find(child, element);
  // Selection is not supported: a valid child gets DISP_E_MEMBERNOTFOUND, an invalid one the
  // lookup's error.
  return FAILED(found) ? found : DISP_E_MEMBERNOTFOUND;
}

HRESULT Win32Accessible::accLocation(long* left, long* top, long* width, long* height,
                                     VARIANT child) {
  const FloatingPointGuard floatingPoint;
  if (!left || !top || !width || !height) return E_POINTER;
  *left = *top = *width = *height = 0;
  AccessibleElement element;
  const HRESULT found = Find(child, element);
  if (FAILED(found)) return found;
  // Device-independent pixels of the client area to physical pixels on the screen.
  const double scale = connection_->window->Scale();
  // Both edges are rounded, then subtracted, so neighbours share an edge exactly. At scale 1.5,
  // left 11 and width 21 give 17 and 48, width 31, although 31.5 alone would round to 32.
  const long x0 = std::lround(element.left * scale);
  const long y0 = std::lround(element.top * scale);
  const long x1 = std::lround((element.left + element.width) * scale);
  const long y1 = std::lround((element.top + element.height) * scale);
  POINT origin{0, 0};
  ClientToScreen(connection_->hwnd, &origin);
  *left = origin.x + x0;
  *top = origin.y + y0;
  *width = x1 - x0;
  *height = y1 - y0;
  return S_OK;
}

HRESULT Win32Accessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
  const FloatingPointGuard floatingPoint;
  if (!end) return E_POINTER;
  VariantInit(end);
  if (!connection_->source) return CO_E_OBJNOTCONNECTED;
  long id = 0;
  if (!ChildId(start, id)) return E_INVALIDARG;
  // One copy of the elements, so indices stay consistent through the call.
  const std::vector<AccessibleElement> elements = connection_->source->Elements();
  if (id == CHILDID_SELF) {
    // From the client area only into it; its siblings are the window object's business.
    if (elements.empty()) return S_FALSE;
    if (direction == NAVDIR_FIRSTCHILD) {
      SetId(end, elements.front().id);
      return S_OK;
    }
    if (direction == NAVDIR_LASTCHILD) {
      SetId(end, elements.back().id);
      return S_OK;
    }
    return S_FALSE;
  }
  std::size_t index = 0;
  while (index < elements.size() && elements[index].id != id) ++index;
  // An unknown starting id gives E_INVALIDARG. With repeated ids, the first occurrence is the one
  // navigated from.
  if (index == elements.size()) return E_INVALIDARG;
  // Simple children have no children; the spatial directions follow the reading order.
  switch (direction) {
    case NAVDIR_NEXT:
    case NAVDIR_DOWN:
    case NAVDIR_RIGHT:
      // With elements 4, 7 and 9, NAVDIR_NEXT from 7 gives 9, and from 9 gives S_FALSE.
      if (index + 1 >= elements.size()) return S_FALSE;
      SetId(end, elements[index + 1].id);
      return S_OK;
    case NAVDIR_PREVIOUS:
    case NAVDIR_UP:
    case NAVDIR_LEFT:
      if (index == 0) return S_FALSE;
      SetId(end, elements[index - 1].id);
      return S_OK;
    default:
      return S_FALSE;
  }
}

HRESULT Win32Accessible::accHitTest(long x, long y, VARIANT* child) {
  const FloatingPointGuard floatingPoint;
  if (!child) return E_POINTER;
  VariantInit(child);
  if (!connection_->source) return CO_E_OBJNOTCONNECTED;
  POINT point{x, y};
  // Screen pixels become client pixels, then device-independent units by dividing by the window's
  // scale. A point outside the client area answers S_FALSE with VT_EMPTY.
  ScreenToClient(connection_->hwnd, &point);
  RECT client{};
  GetClientRect(connection_->hwnd, &client);
  if (!PtInRect(&client, point)) return S_FALSE;
  const double scale = connection_->window->Scale();
  const double dipX = point.x / scale;
  const double dipY = point.y / scale;
  // The smallest element under the point: a button inside a box wins over the box.
  long best = CHILDID_SELF;
  double bestArea = 0;
  for (const AccessibleElement& element : connection_->source->Elements()) {
    // Each box is half-open: a point on its right or bottom edge lies outside it.
    if (dipX < element.left || dipX >= element.left + element.width || dipY < element.top ||
        dipY >= element.top + element.height) {
      continue;
    }
    const double area = static_cast<double>(element.width) * element.height;
    // The first hit is taken whatever its area, and with equal areas the earlier element keeps its
    // place. A 40×20 button inside a 100×30 box wins with 800 against 3000; a point over no
    // element names the object itself.
    if (best == CHILDID_SELF || area < bestArea) {
      best = element.id;
      bestArea = area;
    }
  }
  SetId(child, best);
  return S_OK;
}

HRESULT Win32Accessible::accDoDefaultAction(VARIANT child) {
  const FloatingPointGuard floatingPoint;
  AccessibleElement element;
  const HRESULT found = Find(child, element);
  if (FAILED(found)) return found;
  // Disabled or non-pressable elements answer DISP_E_MEMBERNOTFOUND.
  if (!element.pressable || (element.state & kAccessibleUnavailable) != 0) {
    return DISP_E_MEMBERNOTFOUND;
  }
  // The press is posted, not performed, so the client's call returns before the form reacts. The
  // element id travels in wParam.
  return PostMessageW(connection_->hwnd, kPressMessage, static_cast<WPARAM>(element.id), 0)
             ? S_OK
             : E_FAIL;
}

// Names and values cannot be set.
HRESULT Win32Accessible::put_accName(VARIANT, BSTR) {
  const FloatingPointGuard floatingPoint;
  return E_NOTIMPL;
}

HRESULT Win32Accessible::put_accValue(VARIANT, BSTR) {
  const FloatingPointGuard floatingPoint;
  return E_NOTIMPL;
}

// ---- IEnumVARIANT ----

HRESULT Win32Accessible::Next(ULONG count, VARIANT* items, ULONG* fetched) {
  const FloatingPointGuard floatingPoint;
  if (fetched) *fetched = 0;
  if (!items) return E_POINTER;
  if (!connection_->source) return CO_E_OBJNOTCONNECTED;
  // Each call lists the elements afresh and hands out ids from the current position. With 3
  // elements at position 2, a request for 2 gives one id, fetched 1 and S_FALSE; items past those
  // filled are left untouched.
  const std::vector<AccessibleElement> elements = connection_->source->Elements();
  ULONG done = 0;
  while (done < count && enum_position_ < elements.size()) {
    SetId(&items[done++], elements[enum_position_++].id);
  }
  if (fetched) *fetched = done;
  return done == count ? S_OK : S_FALSE;
}

HRESULT Win32Accessible::Skip(ULONG count) {
  const FloatingPointGuard floatingPoint;
  if (!connection_->source) return CO_E_OBJNOTCONNECTED;
  const ULONG size = static_cast<ULONG>(connection_->source->Elements().size());
  // Moves past `count` items and clamps at the end: with 5 elements at position 3, Skip(4) stops
  // at 5 and answers S_FALSE.
  enum_position_ += count;
  if (enum_position_ <= size) return S_OK;
  enum_position_ = size;
  return S_FALSE;
}

HRESULT Win32Accessible::Reset() {
  const FloatingPointGuard floatingPoint;
  if (!connection_->source) return CO_E_OBJNOTCONNECTED;
  enum_position_ = 0;
  return S_OK;
}

HRESULT Win32Accessible::Clone(IEnumVARIANT** copy) {
  const FloatingPointGuard floatingPoint;
  if (!copy) return E_POINTER;
  *copy = nullptr;
  if (!connection_->source) return CO_E_OBJNOTCONNECTED;
  Win32Accessible* clone = nullptr;
  // A failed allocation becomes E_OUTOFMEMORY, so no exception leaves the method.
  try {
    clone = new Win32Accessible(connection_);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  // The clone shares the Connection, so a later Disconnect reaches it too, but it keeps its own
  // position, starting from this one's.
  clone->enum_position_ = enum_position_;
  *copy = static_cast<IEnumVARIANT*>(clone);
  return S_OK;
}

}  // namespace dw
