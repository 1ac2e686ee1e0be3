/*
 * Turns a style key and value into a decision on the calling thread: the key is looked up, and an
 * accent is parsed or a logo decoded there. Only an accepted change is wrapped in a FormCall for
 * the form's thread. Each change compares the brand's revision before and after it sets the value.
 * It redraws an existing form only when the revision moved, so setting the value already in use
 * redraws nothing.
 */
#include "plugin/StyleChanges.h"

#include <memory>
#include <utility>

#include "brand/Accent.h"
#include "brand/BrandLook.h"
#include "brand/LogoPicture.h"
#include "form/WizardForm.h"
#include "plugin/PluginState.h"

namespace dw {

namespace {

// The brand's new values show at once on a form that exists, shown or not.
void ShowBrand() {
  if (TWizardForm* form = State().WizardForm.get()) ApplyBrand(*form, State().Brand);
}

// The colour is captured by value; nullopt is handed to SetAccent as it is, for the built-in
// accent.
FormCall AccentChange(std::optional<std::uint32_t> accent) {
  return [accent] {
    BrandStyles& brand = State().Brand;
    const std::uint64_t before = brand.Revision();
    brand.SetAccent(accent);
    if (brand.Revision() != before) ShowBrand();
  };
}

// The decoded picture becomes a const bitmap only when the call runs, so its stamp is renewed on
// the form's thread; a null picture passes an empty pointer to SetLogo.
FormCall LogoChange(std::shared_ptr<Bitmap> picture) {
  return [picture] {
    std::shared_ptr<const Bitmap> kept;
    if (picture) {
      // Named on the form's thread, where pictures are drawn and their names given.
      picture->stamp.Renew();
      kept = std::make_shared<const Bitmap>(std::move(*picture));
    }
    BrandStyles& brand = State().Brand;
    const std::uint64_t before = brand.Revision();
    brand.SetLogo(std::move(kept));
    if (brand.Revision() != before) ShowBrand();
  };
}

StyleDecision Accepted(FormCall change) {
  StyleDecision decision;
  decision.answer = 1;
  decision.change = std::move(change);
  return decision;
}

StyleDecision Refused(std::u16string why) {
  StyleDecision decision;
  decision.answer = -1;
  decision.refusal = std::move(why);
  return decision;
}

}  // namespace

StyleDecision DecideStyle(const std::u16string& key, const std::optional<std::u16string>& value) {
  switch (StyleKeyNamed(key)) {
    case StyleKey::Unknown:
      // Unknown key: answer 0, no refusal text and no change to queue.
      return {};
    case StyleKey::Accent: {
      if (!value) return Accepted(AccentChange(std::nullopt));
      const AccentReading reading = ReadAccent(*value);
      if (reading.verdict != AccentReading::Verdict::Accepted) {
        return Refused(AccentRefusal(*value, reading));
      }
      return Accepted(AccentChange(reading.color));
    }
    case StyleKey::Logo: {
      // An empty text counts as no value: the logo goes back to its built-in value instead of
      // being refused.
      if (!value || value->empty()) return Accepted(LogoChange(nullptr));
      LogoLoading loading = LoadLogo(*value);
      // Decoding failed: the loader's reason becomes the refusal, and nothing is queued.
      if (!loading.picture) return Refused(std::move(loading.refusal));
      return Accepted(LogoChange(std::move(loading.picture)));
    }
  }
  // Reached only for a value outside the enumeration; it answers as an unknown key does.
  return {};
}

}  // namespace dw
