/*
 * Turns the platform's high-contrast report into a Style and maps individual colours under it.
 * ReadSystemColours queries the platform, ResolveStyle overlays the palette on a copy of the
 * design style, and ShapeColour and TextColour translate a control's own colours once that style
 * has systemColours set. Both mappers look up the nearest SystemRole up the parent chain to tell
 * captions and current items from plain grounds and lines.
 */
#include "toolkit/SystemStyle.h"

#include "platform/Platform.h"
#include "toolkit/Control.h"

namespace dw {

namespace {

// COLORREF 0x00BBGGRR to opaque ARGB.
std::uint32_t FromColorRef(std::uint32_t colorRef) {
  // Swaps the red and blue bytes and forces full opacity, e.g. 0x00112233 becomes 0xFF332211.
  return 0xFF000000u | ((colorRef & 0xFFu) << 16) | (colorRef & 0xFF00u) |
         ((colorRef >> 16) & 0xFFu);
}

bool Light(std::uint32_t argb) {
  const unsigned r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  // Luma weights scaled by 10000 against half of 255, so white gives 2,550,000 and is light, while
  // grey 0x7E gives 1,260,000, under the 1,280,000 threshold, and counts as dark.
  return 2126 * r + 7152 * g + 722 * b >= 128 * 10000;
}

// The nearest role that the control or a parent declares.
SystemRole RoleOf(const Control& control) {
  // Walks up through the parents and stops at the first role that is not Inherit; Inherit is
  // returned only when no control on the chain sets one.
  for (const Control* c = &control; c != nullptr; c = c->Parent()) {
    if (c->GetSystemRole() != SystemRole::Inherit) return c->GetSystemRole();
  }
  return SystemRole::Inherit;
}

}  // namespace

SystemColours ReadSystemColours() {
  SystemColours colours;
  SystemApi* api = CurrentPlatform().api;
  // With no platform API or high contrast off, the result is the default: highContrast false and
  // every colour 0.
  if (api == nullptr || !api->GetHighContrast()) return colours;
  colours.highContrast = true;
  auto read = [api](int index) { return FromColorRef(api->GetSysColor(index)); };
  colours.window = read(win::kColorWindow);
  colours.windowText = read(win::kColorWindowText);
  colours.buttonFace = read(win::kColorBtnFace);
  colours.buttonText = read(win::kColorBtnText);
  colours.highlight = read(win::kColorHighlight);
  colours.highlightText = read(win::kColorHighlightText);
  colours.grayText = read(win::kColorGrayText);
  colours.activeCaption = read(win::kColorActiveCaption);
  colours.captionText = read(win::kColorCaptionText);
  return colours;
}

Style ResolveStyle(const SystemColours& system, const Style& design) {
  if (!system.highContrast) return design;
  // Only colours, opacity and the accent are replaced; fonts and sizes such as textFont,
  // editHeight and scrollBarWidth keep the design's values.
  Style style = design;
  style.systemColours = true;
  style.formBackground = system.window;
  style.groundFill = system.window;
  style.lineColor = system.windowText;
  style.textColor = system.windowText;
  style.captionFill = system.activeCaption;
  style.captionTextColor = system.captionText;
  style.highlightFill = system.highlight;
  style.highlightTextColor = system.highlightText;
  // The author's accent gives way to the system's own colours.
  style.accent = 0;
  style.focusBorder = system.highlight;
  style.disabledTextColor = system.grayText;
  // States show by colour; nothing is see-through.
  style.disabledOpacity = 1;

  style.buttonFill = system.buttonFace;
  style.buttonText = system.buttonText;
  style.buttonBorder = system.buttonText;
  style.buttonHoverBorder = system.highlight;
  style.buttonPressedFill = system.highlight;

  style.editFill = system.window;
  style.editBorder = system.windowText;
  style.editFocusedFill = system.window;
  style.editFocusedBorder = system.highlight;
  style.editCaret = system.windowText;
  style.editSelection = system.highlight;

  style.searchButtonHover = system.highlight;
  style.searchButtonPressed = system.highlight;
  style.searchGlyph = system.windowText;
  style.searchGlyphPressed = system.highlightText;

  style.switchOutline = system.windowText;
  style.switchOutlineHover = system.highlight;
  style.switchOnFill = system.highlight;
  style.switchOnFillHover = system.highlight;
  style.switchKnobOn = system.highlightText;
  style.switchKnobOff = system.windowText;

  style.scrollTrack = system.buttonFace;
  style.scrollThumb = system.buttonText;
  style.scrollThumbHover = system.highlight;
  style.scrollThumbPressed = system.highlight;
  style.scrollArrow = system.buttonFace;
  style.scrollArrowHover = system.highlight;
  style.scrollArrowPressed = system.highlight;
  style.scrollGlyph = system.buttonText;

  style.treeFill = system.window;
  style.treeBorder = system.windowText;
  style.treeSelectedItem = system.highlight;
  style.treeText = system.windowText;

  style.checkOutline = system.windowText;
  style.checkOutlineHover = system.highlight;
  style.checkedFill = system.highlight;
  style.checkMark = system.highlightText;
  style.radioDot = system.windowText;
  return style;
}

std::uint32_t ShapeColour(const Control& control, std::uint32_t own, const Style& style) {
  // A fully transparent colour stays transparent, so a shape that draws nothing still draws
  // nothing under the palette.
  if (!style.systemColours || (own >> 24) == 0) return own;
  if (RoleOf(control) == SystemRole::Caption) {
    // The title bar itself, and what lights up on it (its buttons under the mouse).
    return control.GetSystemRole() == SystemRole::Caption ? style.captionFill : style.highlightFill;
  }
  // Any colour that is translucent but not invisible counts as a ground, e.g. 0x40000000 becomes
  // groundFill.
  if ((own >> 24) != 0xFF) return style.groundFill;
  // Opaque colours split by lightness: 0xFFE0E0E0 becomes lineColor and 0xFF262626 becomes
  // groundFill.
  return Light(own) ? style.lineColor : style.groundFill;
}

std::uint32_t TextColour(const Control& control, std::uint32_t own, bool styled,
                         const Style& style) {
  // Without the palette, styled text takes the style's text colour and other text keeps its own.
  if (!style.systemColours) return styled ? style.textColor : own;
  if (!control.IsEffectivelyEnabled()) return style.disabledTextColor;
  switch (RoleOf(control)) {
    case SystemRole::Caption:
      return style.captionTextColor;
    case SystemRole::Current:
      return styled ? style.highlightTextColor : style.textColor;
    default:
      return style.textColor;
  }
}

}  // namespace dw
