#include "toolkit/TreeView.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "toolkit/CheckBox.h"
#include "toolkit/Form.h"
#include "toolkit/Shapes.h"
#include "toolkit/Style.h"
#include "toolkit/StyleObjects.h"
#include "toolkit/render/Canvas.h"
#include "toolkit/render/Font.h"

namespace dw {

namespace {

// The tree's ground has a 2 px border; rows start inside it.
constexpr float kInset = 2;

// The outermost part of an item's style. It stands outside the visual tree (the item owns
// it), so it takes the layout direction from its item: right to left, the selector and the
// expander change sides and the text aligns right. Tag remembers the direction it was laid
// out in.
class ItemStyleRoot : public TLayout {
 public:
  explicit ItemStyleRoot(TTreeViewItem* item) : TLayout(item), item_(item) {}
  bool RightToLeft() const override { return item_->RightToLeft(); }

 private:
  TTreeViewItem* item_;
};

// Lays the parts out again when the form's direction changed since they were placed.
void FollowDirection(Control& root, bool rightToLeft) {
  const std::int32_t direction = rightToLeft ? 1 : 0;
  if (root.Tag == direction) return;
  root.Tag = direction;
  root.Realign();
}

// Moves on whenever the sub-items of an item or of a tree view change (see TreeView()).
std::uint64_t structure_epoch = 1;

// While a tree view places its rows, the items it moves need not ask for another layout.
int layouts_running = 0;

TTreeViewItem* AsItem(Control* control) {
  return AsTreeViewItem(control);
}
const TTreeViewItem* AsItem(const Control* control) {
  return AsTreeViewItem(control);
}

int CountItems(const Control& node) {
  int count = 0;
  for (Control* child : node.Children()) {
    if (AsItem(child) != nullptr) ++count;
  }
  return count;
}

TTreeViewItem* ItemAt(const Control& node, int index) {
  if (index < 0) return nullptr;
  for (Control* child : node.Children()) {
    TTreeViewItem* item = AsItem(child);
    if (item != nullptr && index-- == 0) return item;
  }
  return nullptr;
}

bool HasSubItems(const Control& node) {
  return std::any_of(node.Children().begin(), node.Children().end(),
                     [](Control* child) { return AsItem(child) != nullptr; });
}

// One row on show: an item whose ancestors are all expanded.
struct Row {
  TTreeViewItem* item = nullptr;
  int depth = 0;
  float top = 0;        // from the first row's top
  float parentTop = 0;  // the parent item's row top (0 for top-level rows)
  bool enabled = true;  // the item and every item above it enabled
};

// Visits the rows on show top to bottom with an explicit work list (no recursion, however
// deep the tree). visit returns false to stop. Each level is walked by index as it goes, so
// stopping after the rows in view costs nothing for the rows below them, however many.
template <class Visit>
void ForEachRow(const TTreeView& tree, Visit visit) {
  struct Level {
    const Control* node;
    std::size_t next;  // the child looked at next; children are read again at every step
    int depth;
    float parentTop;
    bool parentEnabled;
  };
  std::vector<Level> work{{&tree, 0, 0, 0, true}};
  float top = 0;
  while (!work.empty()) {
    Level& level = work.back();
    const auto& children = level.node->Children();
    if (level.next >= children.size()) {
      work.pop_back();
      continue;
    }
    TTreeViewItem* item = AsItem(children[level.next++]);
    if (item == nullptr || !item->Visible()) continue;
    Row row{item, level.depth, top, level.parentTop, level.parentEnabled && item->Enabled()};
    if (!visit(row)) return;
    top += tree.ItemHeight;
    // Read the item again: the visit may have run code that changed it.
    if (item->IsExpanded()) work.push_back({item, 0, row.depth + 1, row.top, row.enabled});
  }
}

// Visits the visible parts of a style tree with their boxes (origin is where the style
// root's parent content starts). visit returns false to stop.
template <class Visit>
void ForEachPart(Control& root, PointF origin, Visit visit) {
  struct Entry {
    Control* part;
    PointF origin;
  };
  std::vector<Entry> work{{&root, origin}};
  while (!work.empty()) {
    Entry entry = work.back();
    work.pop_back();
    Control* part = entry.part;
    if (!part->Visible()) continue;
    RectF box = part->BoundsRect().Offset(entry.origin.X, entry.origin.Y);
    if (!visit(*part, box)) return;
    const auto& children = part->Children();
    for (std::size_t i = children.size(); i-- > 0;) {
      work.push_back({children[i], {box.Left, box.Top}});
    }
  }
}

void PaintExpander(Canvas& canvas, const RectF& box, bool expanded, std::uint32_t color,
                   bool rightToLeft) {
  float cx = (box.Left + box.Right) / 2;
  float cy = (box.Top + box.Bottom) / 2;
  constexpr float kHalf = 4;
  if (expanded) {
    canvas.FillPolygon(
        {{cx - kHalf, cy - kHalf / 2}, {cx + kHalf, cy - kHalf / 2}, {cx, cy + kHalf / 2 + 1}},
        color);
  } else if (rightToLeft) {
    // Closed, it points the way the text reads.
    canvas.FillPolygon(
        {{cx + kHalf / 2, cy - kHalf}, {cx - kHalf / 2 - 1, cy}, {cx + kHalf / 2, cy + kHalf}},
        color);
  } else {
    canvas.FillPolygon(
        {{cx - kHalf / 2, cy - kHalf}, {cx + kHalf / 2 + 1, cy}, {cx - kHalf / 2, cy + kHalf}},
        color);
  }
}

}  // namespace

TTreeViewItem* AsTreeViewItem(Control* control) {
  if (control == nullptr) return nullptr;
  if (typeid(*control) == typeid(TTreeViewItem)) return static_cast<TTreeViewItem*>(control);
  return dynamic_cast<TTreeViewItem*>(control);
}

const TTreeViewItem* AsTreeViewItem(const Control* control) {
  return AsTreeViewItem(const_cast<Control*>(control));
}

// ---------------------------------------------------------------------------------------
// TTreeView

TTreeView::TTreeView(Component* owner) : Control(owner) {}

int TTreeView::Count() const {
  return CountItems(*this);
}
TTreeViewItem* TTreeView::Items(int index) const {
  return ItemAt(*this, index);
}

void TTreeView::Realign() {
  ++structure_epoch;
  if (laying_out_ || LayoutSuspended(this)) return;
  laying_out_ = true;
  ++layouts_running;
  const RectF area = RowsArea();
  const float rowWidth = std::max(0.0f, area.Width());
  const float rowsHeight = RowsHeight();
  // A top-level row is placed in the tree's coordinates, a sub-item relative to the row of
  // the item above it (its parent). Only the rows in view are placed, and the open rows
  // above them that their sub-items hang from: painting and hit testing find rows by
  // walking the tree, and a row further down keeps its last box until it comes into view
  // (placing it would cost a walk up its whole chain of parents).
  const float scroll = scroll_;
  const bool rightToLeft = RightToLeft();
  ForEachRow(*this, [&](const Row& row) {
    if (row.top - scroll >= rowsHeight) return false;
    const bool inView = row.top + ItemHeight > scroll;
    if (!inView && !row.item->IsExpanded()) return true;
    const bool topLevel = row.depth == 0;
    PointF position = topLevel ? PointF{area.Left, kInset + row.top - scroll}
                               : PointF{rightToLeft ? 0 : Indent, row.top - row.parentTop};
    float width = std::max(0.0f, rowWidth - row.depth * Indent);
    row.item->SetPosition(position);
    row.item->SetSize(width, ItemHeight);
    if (!inView) return true;
    // A row in view shows its parts.
    row.item->ApplyPendingStyle();
    if (Control* root = row.item->StyleRoot()) {
      root->SetSize(width, ItemHeight);
      FollowDirection(*root, rightToLeft);
    }
    return true;
  });
  --layouts_running;
  laying_out_ = false;
  Repaint();
}

RectF TTreeView::RowsArea() const {
  RectF area{kInset, kInset, Width() - kInset, Height() - kInset};
  if (ScrollBarVisible()) {
    const float bar = StyleOf(this).scrollBarWidth;
    if (RightToLeft()) {
      area.Left += bar;
    } else {
      area.Right -= bar;
    }
  }
  return area;
}

RectF TTreeView::RowBox(int depth, float rowTop, const RectF& area) const {
  const float indent = static_cast<float>(depth) * Indent;
  const float top = area.Top + rowTop - scroll_;
  // Right to left, the levels step in from the right.
  if (RightToLeft()) return RectF{area.Left, top, area.Right - indent, top + ItemHeight};
  return RectF{area.Left + indent, top, area.Right, top + ItemHeight};
}

void TTreeView::Paint(Canvas& canvas, const RectF& box) {
  const Style& style = StyleOf(this);
  canvas.FillRect(box, style.treeFill);
  canvas.StrokeRect(box, kInset, style.treeBorder);
  const RectF area = RowsArea().Offset(box.Left, box.Top);
  if (area.IsEmpty()) return;
  canvas.PushClip(area);
  const bool focused = IsFocused();
  int index = -1;
  ForEachRow(*this, [&](const Row& row) {
    ++index;
    RectF rowBox = RowBox(row.depth, row.top, area);
    if (rowBox.Top >= area.Bottom) return false;
    if (rowBox.Bottom <= area.Top) return true;
    if (index == current_row_) {
      RectF whole{area.Left, rowBox.Top, area.Right, rowBox.Bottom};
      canvas.FillRect(whole, style.treeSelectedItem);
      if (focused) canvas.StrokeRect(whole, 1, style.textColor);
    }
    if (!row.enabled) canvas.PushOpacity(style.disabledOpacity);
    TTreeViewItem& item = *row.item;
    if (Control* root = item.StyleRoot()) {
      ForEachPart(*root, {rowBox.Left, rowBox.Top}, [&](Control& part, const RectF& partBox) {
        part.Paint(canvas, partBox);
        if (part.Name() == "button" && HasSubItems(item)) {
          PaintExpander(canvas, partBox, item.IsExpanded(), style.textColor, RightToLeft());
        }
        return true;
      });
    } else {
      // Not styled yet: the text alone, where the style would put it.
      Font font = Fonts().Get(style.textFont);
      if (font.IsValid()) {
        RectF textBox = RightToLeft()
                            ? RectF{rowBox.Left, rowBox.Top, rowBox.Right - 20, rowBox.Bottom}
                            : RectF{rowBox.Left + 20, rowBox.Top, rowBox.Right, rowBox.Bottom};
        canvas.DrawText(textBox, item.Text(), font, style.textColor,
                        InReadingDirection(TextAlign::Leading), false);
      }
    }
    if (!row.enabled) canvas.PopOpacity();
    return true;
  });
  canvas.PopClip();
  if (ScrollBarVisible()) {
    canvas.FillRect(TrackRect().Offset(box.Left, box.Top), style.scrollTrack);
    canvas.FillRect(ThumbRect().Offset(box.Left, box.Top),
                    dragging_thumb_ ? style.scrollThumbPressed : style.scrollThumb);
  }
}

Control* TTreeView::HitTestAt(float x, float y) {
  if (!Visible() || !Enabled()) return nullptr;
  if (!(Width() > 0 && Height() > 0)) return nullptr;
  if (!(x >= 0 && y >= 0 && x < Width() && y < Height())) return nullptr;
  const RectF area = RowsArea();
  Control* hit = nullptr;
  if (area.Contains(x, y)) {
    ForEachRow(*this, [&](const Row& row) {
      const RectF rowBox = RowBox(row.depth, row.top, area);
      if (y < rowBox.Top) return false;
      if (y >= rowBox.Bottom) return true;
      // A disabled row takes no clicks; the press falls to the tree view.
      if (!row.enabled) return false;
      hit = row.item;
      if (Control* root = row.item->StyleRoot()) {
        ForEachPart(*root, {rowBox.Left, rowBox.Top}, [&](Control& part, const RectF& partBox) {
          // The selectors and the expander take their own clicks; the rest of the row is the
          // item's. Later parts lie above earlier ones: the last one containing the point wins.
          const bool own =
              part.Name() == "check" || part.Name() == "radiobutton" || part.Name() == "button";
          if (own && part.HitTest() && partBox.Contains(x, y)) hit = &part;
          return true;
        });
      }
      return false;
    });
  }
  if (hit != nullptr) return hit;
  return HitTest() ? this : nullptr;
}

int TTreeView::RowCount() const {
  if (row_count_epoch_ != structure_epoch) {
    int count = 0;
    ForEachRow(*this, [&count](const Row&) {
      ++count;
      return true;
    });
    row_count_ = count;
    row_count_epoch_ = structure_epoch;
  }
  return row_count_;
}

float TTreeView::RowsHeight() const {
  return std::max(0.0f, Height() - 2 * kInset);
}

float TTreeView::ScrollLimit() const {
  return std::max(0.0f, static_cast<float>(RowCount()) * ItemHeight - RowsHeight());
}

bool TTreeView::ScrollBarVisible() const {
  if (!(RowsHeight() > 0) || !(ItemHeight > 0)) return false;
  if (row_count_epoch_ == structure_epoch) {
    return static_cast<float>(row_count_) * ItemHeight > RowsHeight();
  }
  // Counting stops at the first row that does not fit: the answer costs the rows in view,
  // however many follow (this runs at every layout, also while thousands of items join).
  float bottom = 0;
  bool overflows = false;
  ForEachRow(*this, [&](const Row&) {
    bottom += ItemHeight;
    overflows = bottom > RowsHeight();
    return !overflows;
  });
  return overflows;
}

void TTreeView::ScrollTo(float offset) {
  const float clamped = std::clamp(offset, 0.0f, ScrollLimit());
  if (clamped == scroll_) return;
  scroll_ = clamped;
  Realign();
}

RectF TTreeView::TrackRect() const {
  if (!ScrollBarVisible()) return {};
  const float bar = StyleOf(this).scrollBarWidth;
  const float left = RightToLeft() ? kInset : Width() - kInset - bar;
  return RectF{left, kInset, left + bar, Height() - kInset};
}

RectF TTreeView::ThumbRect() const {
  const RectF track = TrackRect();
  if (track.IsEmpty()) return {};
  const float content = static_cast<float>(RowCount()) * ItemHeight;
  const float view = RowsHeight();
  float thumb =
      std::clamp(track.Height() * view / content, std::min(16.0f, track.Height()), track.Height());
  const float range = content - view;
  const float top = track.Top + (range > 0 ? (track.Height() - thumb) * scroll_ / range : 0);
  return RectF{track.Left, top, track.Right, top + thumb};
}

TTreeViewItem* TTreeView::ItemAtRow(int wanted) const {
  if (wanted < 0) return nullptr;
  TTreeViewItem* found = nullptr;
  int index = 0;
  ForEachRow(*this, [&](const Row& row) {
    if (index++ < wanted) return true;
    found = row.item;
    return false;
  });
  return found;
}

TTreeViewItem* TTreeView::CurrentItem() const {
  return ItemAtRow(current_row_);
}

int TTreeView::RowOf(const TTreeViewItem* item) const {
  int found = -1;
  int index = 0;
  ForEachRow(*this, [&](const Row& row) {
    if (row.item == item) {
      found = index;
      return false;
    }
    ++index;
    return true;
  });
  return found;
}

void TTreeView::SetCurrentRow(int row) {
  const int count = RowCount();
  row = count == 0 ? -1 : std::clamp(row, 0, count - 1);
  if (row == current_row_) {
    ScrollIntoView(row);
    return;
  }
  current_row_ = row;
  Repaint();
  ScrollIntoView(row);
  // A screen reader follows the current row while the tree has the focus.
  if (IsFocused()) NotifyAccessible(AccessibleChange::Focus);
}

void TTreeView::ScrollIntoView(int row) {
  if (row < 0) return;
  const float top = static_cast<float>(row) * ItemHeight;
  if (top < scroll_) {
    ScrollTo(top);
  } else if (top + ItemHeight > scroll_ + RowsHeight()) {
    ScrollTo(top + ItemHeight - RowsHeight());
  }
}

bool TTreeView::SwitchItem(TTreeViewItem& item) {
  Control* selector = item.ShownSelector();
  if (selector == nullptr || !item.IsEffectivelyEnabled()) return false;
  // The part's click handler may nest anything: nothing is read after it.
  selector->DoClick();
  return true;
}

std::vector<TTreeView::RowInView> TTreeView::RowsInView() const {
  std::vector<RowInView> rows;
  const RectF area = RowsArea();
  if (area.IsEmpty()) return rows;
  ForEachRow(*this, [&](const Row& row) {
    RectF rowBox = RowBox(row.depth, row.top, area);
    if (rowBox.Top >= area.Bottom) return false;
    if (rowBox.Bottom <= area.Top) return true;
    rows.push_back({row.item, rowBox.Intersect(area), row.enabled});
    return true;
  });
  return rows;
}

bool TTreeView::CanFocus() const {
  return HasSubItems(*this);
}

bool TTreeView::DoKeyDown(Key key, KeyModifiers modifiers) {
  if (modifiers.control || modifiers.alt) return false;
  const int count = RowCount();
  if (count == 0) return false;
  if (!IsFocused()) {
    // Without the keyboard, the scroll keys only scroll the view.
    if (!ScrollBarVisible()) return false;
    switch (key) {
      case Key::Up:
        ScrollTo(scroll_ - ItemHeight);
        return true;
      case Key::Down:
        ScrollTo(scroll_ + ItemHeight);
        return true;
      case Key::PageUp:
        ScrollTo(scroll_ - RowsHeight());
        return true;
      case Key::PageDown:
        ScrollTo(scroll_ + RowsHeight());
        return true;
      case Key::Home:
        ScrollTo(0);
        return true;
      case Key::End:
        ScrollTo(ScrollLimit());
        return true;
      default:
        return false;
    }
  }
  const int current = current_row_ < 0 ? 0 : std::min(current_row_, count - 1);
  const int page = std::max(1, static_cast<int>(RowsHeight() / ItemHeight) - 1);
  Key fold = key;
  if (RightToLeft() && key == Key::Left) fold = Key::Right;
  if (RightToLeft() && key == Key::Right) fold = Key::Left;
  switch (fold) {
    case Key::Up:
      SetCurrentRow(current_row_ < 0 ? 0 : current - 1);
      return true;
    case Key::Down:
      SetCurrentRow(current_row_ < 0 ? 0 : current + 1);
      return true;
    case Key::PageUp:
      SetCurrentRow(current - page);
      return true;
    case Key::PageDown:
      SetCurrentRow(current + page);
      return true;
    case Key::Home:
      SetCurrentRow(0);
      return true;
    case Key::End:
      SetCurrentRow(count - 1);
      return true;
    case Key::Space: {
      SetCurrentRow(current);
      TTreeViewItem* item = CurrentItem();
      if (item != nullptr) SwitchItem(*item);
      return true;
    }
    case Key::Right: {
      SetCurrentRow(current);
      TTreeViewItem* item = CurrentItem();
      if (item == nullptr || !HasSubItems(*item)) return true;
      if (!item->IsExpanded()) {
        item->SetIsExpanded(true);
      } else {
        SetCurrentRow(current + 1);
      }
      return true;
    }
    case Key::Left: {
      SetCurrentRow(current);
      TTreeViewItem* item = CurrentItem();
      if (item == nullptr) return true;
      if (item->IsExpanded() && HasSubItems(*item)) {
        item->SetIsExpanded(false);
      } else if (TTreeViewItem* parent = item->ParentItem()) {
        SetCurrentRow(RowOf(parent));
      }
      return true;
    }
    default:
      return false;
  }
}

bool TTreeView::DoMouseWheel(int delta) {
  if (!ScrollBarVisible()) return false;
  ScrollTo(scroll_ - 2 * ItemHeight * static_cast<float>(delta) / 120.0f);
  return true;
}

void TTreeView::DoMouseDown(MouseButton button, float x, float y) {
  Control::DoMouseDown(button, x, y);
  if (button != MouseButton::Left || !ScrollBarVisible()) return;
  const RectF thumb = ThumbRect();
  if (thumb.Contains(x, y)) {
    dragging_thumb_ = true;
    drag_start_y_ = y;
    drag_start_scroll_ = scroll_;
    Repaint();
  } else if (TrackRect().Contains(x, y)) {
    // The track pages towards the press.
    ScrollTo(y < thumb.Top ? scroll_ - RowsHeight() : scroll_ + RowsHeight());
  }
}

void TTreeView::DoMouseMove(float x, float y) {
  Control::DoMouseMove(x, y);
  if (!dragging_thumb_) return;
  const RectF track = TrackRect();
  const float free = track.Height() - ThumbRect().Height();
  if (free <= 0) return;
  ScrollTo(drag_start_scroll_ + (y - drag_start_y_) * ScrollLimit() / free);
}

void TTreeView::DoMouseUp(MouseButton button, float x, float y) {
  Control::DoMouseUp(button, x, y);
  if (dragging_thumb_) {
    dragging_thumb_ = false;
    Repaint();
  }
}

// ---------------------------------------------------------------------------------------
// TTreeViewItem

TTreeViewItem::TTreeViewItem(Component* owner) : Control(owner) {}

// The style parts are owned by the item and go with it.
TTreeViewItem::~TTreeViewItem() = default;

void TTreeViewItem::SetText(const std::u16string& text) {
  text_ = text;
  if (text_part_ != nullptr) text_part_->SetText(text);
}

void TTreeViewItem::SetIsChecked(bool value) {
  checked_ = value;
  // The part fires its OnChange only when its value really changes.
  if (check_part_ != nullptr) check_part_->SetIsChecked(value);
}

void TTreeViewItem::SetIsExpanded(bool value) {
  if (value == expanded_) return;
  expanded_ = value;
  RelayoutIfRowShown();
  // Fewer rows may leave the view scrolled past its end.
  if (!value) {
    if (TTreeView* tree = TreeView()) tree->ScrollTo(tree->ScrollOffset());
  }
}

Control* TTreeViewItem::ShownSelector() const {
  if (style_root_ == nullptr) return nullptr;
  for (const char* name : {"check", "radiobutton"}) {
    auto* part = dynamic_cast<Control*>(style_root_->FindComponent(name));
    if (part != nullptr && part->Visible()) return part;
  }
  return nullptr;
}

void TTreeViewItem::DoClick() {
  TTreeView* tree = TreeView();
  if (tree != nullptr) {
    // The keyboard goes on from the row clicked.
    if (TForm* form = tree->Form(); form != nullptr && form->CanHaveFocus(tree)) {
      form->SetFocused(tree);
    }
    tree->SetCurrentRow(tree->RowOf(this));
    TTreeView::SwitchItem(*this);
    return;
  }
  Control::DoClick();
}

int TTreeViewItem::Count() const {
  return CountItems(*this);
}
TTreeViewItem* TTreeViewItem::Items(int index) const {
  return ItemAt(*this, index);
}

TTreeViewItem* TTreeViewItem::ParentItem() const {
  return dynamic_cast<TTreeViewItem*>(Parent());
}

TTreeView* TTreeViewItem::TreeView() const {
  // Up through the items to the tree view, or to an item that still knows the answer.
  TTreeView* tree = nullptr;
  const TTreeViewItem* known = nullptr;
  for (const Control* node = Parent(); node != nullptr; node = node->Parent()) {
    if (const TTreeViewItem* item = AsItem(node)) {
      if (item->tree_cache_epoch_ == structure_epoch) {
        known = item;
        tree = item->tree_cache_;
        break;
      }
      continue;
    }
    tree = dynamic_cast<TTreeView*>(const_cast<Control*>(node));
    break;
  }
  // Every item on the way learns the answer.
  for (const TTreeViewItem* item = this; item != nullptr && item != known;
       item = AsItem(item->Parent())) {
    item->tree_cache_ = tree;
    item->tree_cache_epoch_ = structure_epoch;
  }
  return tree;
}

void TTreeViewItem::Realign() {
  ++structure_epoch;
  // An item with sub-items needs its parts: its selector carries its state down to them.
  if (style_pending_ && HasSubItems(*this)) ApplyPendingStyle();
  // Sub-items are placed by the tree view; it only needs to hear of changes to rows on show.
  if (expanded_ && layouts_running == 0) RelayoutIfRowShown();
}

void TTreeViewItem::RelayoutIfRowShown() const {
  for (const Control* node = Parent(); node != nullptr; node = node->Parent()) {
    if (const TTreeViewItem* item = AsItem(node)) {
      if (!item->expanded_) return;
      continue;
    }
    if (auto* tree = dynamic_cast<TTreeView*>(const_cast<Control*>(node))) tree->Realign();
    return;
  }
}

void TTreeViewItem::DetachStyle() {
  if (style_root_ == nullptr) return;
  // The old parts stay alive, owned by the item, because a change handler may be running on
  // one of them right now (a style reapplied from inside a cascade). They only lose their
  // events and their place in the form's radio groups.
  for (int i = 0; i < style_root_->ComponentCount(); ++i) {
    auto* part = dynamic_cast<Control*>(style_root_->ComponentAt(i));
    if (part == nullptr) continue;
    part->TagObject = nullptr;
    part->OnClick = nullptr;
    if (auto* check = dynamic_cast<TCheckBox*>(part)) check->OnChange = nullptr;
    if (auto* radio = dynamic_cast<TRadioButton*>(part)) {
      radio->OnChange = nullptr;
      if (Form() != nullptr) Form()->UnregisterRadio(radio);
    }
  }
  style_root_ = nullptr;
  check_part_ = nullptr;
  text_part_ = nullptr;
}

void TTreeViewItem::DeferStyleLookup() {
  if (style_root_ == nullptr) style_pending_ = true;
}

void TTreeViewItem::ApplyPendingStyle() {
  if (style_pending_) ApplyStyleLookup();
}

void TTreeViewItem::ApplyStyleLookup() {
  style_pending_ = false;
  DetachStyle();
  TTreeView* tree = TreeView();

  // "treeviewitemstyle": the expander, then the selectors, glyph and text inset by 20 px.
  // Every part is set up before it joins its parent, and the parts join from the inside
  // out, so that each join lays out as little as possible.
  auto* root = new ItemStyleRoot(this);
  root->SetName("treeviewitemstyle");
  root->SetAlign(Align::Center);

  auto* button = new TSpeedButton(root);
  button->SetName("button");
  button->StyleLookup = "treeviewexpanderbuttonstyle";
  button->SetAlign(Align::Left);
  button->SetMargins({3, 3, 3, 3});
  button->SetSize(15, 44);
  button->OnClick = [this](Component*) { SetIsExpanded(!expanded_); };

  auto* content = new TLayout(root);
  content->SetAlign(Align::Contents);
  content->SetMargins({20, 0, 0, 0});
  content->SetSize(30, 50);

  // The toolkit's own binding: the part shows IsChecked and a change of the part (by the
  // user) becomes the item's IsChecked. OnChange is hooked after the first value is set.
  auto* check = new TCheckBox(root);
  check->SetName("check");
  check->SetAlign(Align::Left);
  check->SetSize(25, 50);
  check->SetIsChecked(checked_);
  check->OnChange = [this, check](Component*) { checked_ = check->IsChecked(); };
  check->SetVisible(tree != nullptr && tree->ShowCheckboxes);

  auto* glyph = new TGlyph(root);
  glyph->SetName("glyphstyle");
  glyph->SetAlign(Align::Left);
  glyph->SetMargins({2, 1, 2, 1});
  glyph->SetSize(16, 16);

  auto* text = new TActiveStyleTextObject(root);
  text->SetName("text");
  text->SetAlign(Align::Client);
  text->FontSize = 16;
  text->Color = 0xFFFFFFFF;
  text->ActiveColor = 0xFFFFFFFF;
  text->WordWrap = false;
  text->HorzAlign = TextAlign::Leading;
  text->SetText(text_);

  auto* radio = new TRadioButton(root);
  radio->SetName("radiobutton");
  radio->SetAlign(Align::Left);
  radio->SetPosition({25, 0});
  radio->SetSize(25, 50);
  radio->SetVisible(false);

  check->SetParent(content);
  glyph->SetParent(content);
  text->SetParent(content);
  radio->SetParent(content);
  button->SetParent(root);
  content->SetParent(root);

  style_root_ = root;
  check_part_ = check;
  text_part_ = text;

  // The parts take their places in the row once the row has a width: rows out of view get
  // theirs when the tree view lays them out.
  if (Width() > 0) {
    const float rowHeight = tree != nullptr ? tree->ItemHeight : Height();
    root->Tag = tree != nullptr && tree->RightToLeft() ? 1 : 0;
    root->SetSize(Width(), rowHeight);
  }

  if (OnApplyStyleLookup) OnApplyStyleLookup(this);
}

Control* TTreeViewItem::FindStyleResource(const std::string& name) const {
  // Looking a part up is a need for it; applying the style is not a change of the item.
  if (style_pending_) const_cast<TTreeViewItem*>(this)->ApplyStyleLookup();
  if (style_root_ == nullptr) return nullptr;
  if (style_root_->Name() == name) return style_root_;
  return dynamic_cast<Control*>(style_root_->FindComponent(name));
}

}  // namespace dw
