/*
 * Handles what the DLL does at load and unload, and records which thread owns the form. At load,
 * the code page for 8-bit text comes from the platform's ANSI code page. At unload, the stored
 * texts and the slide list are swapped with empty ones, which gives up their storage. The form's
 * thread id and the host-closed handler are atomics, so any thread may read them.
 */
#include "plugin/Lifetime.h"

#include <atomic>
#include <thread>

#include "form/WizardForm.h"
#include "platform/Platform.h"
#include "plugin/Arguments.h"
#include "plugin/FormCalls.h"
#include "plugin/PluginState.h"

namespace dw {

void PluginLoaded() {
  if (SystemApi* api = CurrentPlatform().api) SetAnsiCodePage(api->GetACP());
}

void PluginUnloading() {
  PluginState& state = State();
  std::u16string().swap(state.AppName);
  std::u16string().swap(state.RequiredSpaceText);
  std::vector<TImage*>().swap(state.Slides);
}

namespace {

std::atomic<std::thread::id> g_form_thread{};
std::atomic<void (*)()> g_host_closed_the_form{nullptr};

}  // namespace

void SetHostClosedTheFormHandler(void (*handler)()) {
  g_host_closed_the_form.store(handler, std::memory_order_release);
}

void HostClosedTheForm() {
  // The handler runs only when OnFormThread agrees; a call from any other thread is ignored.
  if (!OnFormThread()) return;
  if (auto* handler = g_host_closed_the_form.load(std::memory_order_acquire)) handler();
}

void FormMadeOnThisThread() {
  g_form_thread.store(std::this_thread::get_id(), std::memory_order_release);
}

bool FormIsOnThisThread() {
  // With no form, every thread counts as its owner, even before FormMadeOnThisThread has stored an
  // id.
  if (!State().WizardForm) return true;
  return g_form_thread.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void PluginUnloadingWithTheForm() {
  // The form and the rest of the state go first; PluginUnloading then releases the rebuilt state's
  // texts and slide storage.
  ResetPluginState();
  PluginUnloading();
}

}  // namespace dw
