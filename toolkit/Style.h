// The looks a style gives each control kind. The toolkit paints with whatever Style the
// form's style book holds; the wizard's dark style fills it in (form/DarkStyle.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/Component.h"
#include "toolkit/render/Font.h"

namespace dw {

struct Style {
  std::uint32_t formBackground = 0xFF000000;
  // The font every label and text control takes for the members of its StyledSettings.
  FontSpec textFont{u"Segoe UI", 16, false};
  std::uint32_t textColor = 0xFFFFFFFF;

  std::uint32_t buttonFill = 0xFF262626;
  std::uint32_t buttonText = 0xFFFFFFFF;
  // Drawn around a button at rest; fully transparent: none.
  std::uint32_t buttonBorder = 0x00000000;
  std::uint32_t buttonHoverBorder = 0xFF7E7E7E;
  std::uint32_t buttonPressedFill = 0xFF5A5A5A;
  float buttonBorderThickness = 2;

  float editHeight = 32;
  std::uint32_t editFill = 0x40000000;
  std::uint32_t editBorder = 0xFF5A5A5A;
  std::uint32_t editFocusedFill = 0xFF000000;
  std::uint32_t editFocusedBorder = 0xFFCFCFCF;
  std::uint32_t editCaret = 0xFF426BF2;
  std::uint32_t editSelection = 0x7F787878;
  float editTextInset = 3;

  std::uint32_t searchButtonHover = 0x335A5A5A;
  std::uint32_t searchButtonPressed = 0xFFFFFFFF;
  std::uint32_t searchGlyph = 0xFFFFFFFF;
  std::uint32_t searchGlyphPressed = 0xFF202020;

  std::uint32_t switchOutline = 0xE6F9F9F9;
  std::uint32_t switchOutlineHover = 0xFFFFFFFF;
  std::uint32_t switchOnFill = 0xFF616161;
  std::uint32_t switchOnFillHover = 0xFF565656;
  std::uint32_t switchKnobOn = 0xFFFFFFFF;
  std::uint32_t switchKnobOff = 0xFFE6E6E6;

  float scrollBarWidth = 11;
  std::uint32_t scrollTrack = 0x592A2A2A;
  std::uint32_t scrollThumb = 0xDE464646;
  std::uint32_t scrollThumbHover = 0xE67F7F7F;
  std::uint32_t scrollThumbPressed = 0xA8FDFDFD;
  std::uint32_t scrollArrow = 0x592A2A2A;
  std::uint32_t scrollArrowHover = 0xE6888888;
  std::uint32_t scrollArrowPressed = 0xE6BCBCBC;
  std::uint32_t scrollGlyph = 0xFFE0E0E0;

  std::uint32_t treeFill = 0x40000000;
  std::uint32_t treeBorder = 0xFF5A5A5A;
  std::uint32_t treeSelectedItem = 0xFF535353;
  std::uint32_t treeText = 0xFFFFFFFF;

  std::uint32_t checkOutline = 0xFFCFCFCF;
  std::uint32_t checkOutlineHover = 0xFFFFFFFF;
  std::uint32_t checkedFill = 0xFF616161;
  std::uint32_t checkMark = 0xFFF0F0F0;
  std::uint32_t radioDot = 0xFFFFFFFF;

  float disabledOpacity = 0.6f;

  // An accent for the parts that show place, state and focus (0: none, each part keeps its
  // own colour): text whose settings ask for it while it takes its colour from the style.
  std::uint32_t accent = 0;
  // The border of a focused button (under the mouse alone it is buttonHoverBorder).
  std::uint32_t focusBorder = 0xFF7E7E7E;
  // Set when the system's high-contrast palette is in force (toolkit/SystemStyle.h): no
  // pictures, no translucency, states shown by colour rather than by opacity, and the
  // controls' own colours give way to the palette's by what they are.
  bool systemColours = false;
  std::uint32_t groundFill = 0xFF000000;   // grounds of every kind
  std::uint32_t lineColor = 0xFFFFFFFF;    // separators, rings, strokes
  std::uint32_t captionFill = 0xFF161616;  // the title bar
  std::uint32_t captionTextColor = 0xFFFFFFFF;
  std::uint32_t highlightFill = 0xFF535353;  // the current one, selection, focus
  std::uint32_t highlightTextColor = 0xFFFFFFFF;
  std::uint32_t disabledTextColor = 0xFFFFFFFF;
};

// The style book of a form: the form's own look (the built-in style with whatever the
// author changed over it). The form draws with it unless the system's palette replaces it
// (TForm::CurrentStyle, toolkit/SystemStyle.h).
class TStyleBook : public Component {
 public:
  explicit TStyleBook(Component* owner) : Component(owner) {}
  Style style;
};

// The style in force for a component: its form's current style, else the defaults.
const Style& StyleOf(const Component* component);

}  // namespace dw
