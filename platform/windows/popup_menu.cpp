/*
 * Wraps a QComboBox as a list of text rows with one chosen row. Change is raised through Qt's
 * currentIndexChanged signal, so it fires for any change of the chosen row: a click, SetListIndex,
 * or Qt adjusting the index when rows are added, removed or cleared.
 */
#include "platform/windows/popup_menu.h"

#include <QComboBox>

#include "platform/internal/control_impl.h"

namespace tessel {
namespace {

QComboBox* ComboOf(const Control& control) { return static_cast<QComboBox*>(control.Impl().Widget()); }

}  // namespace

PopupMenu::PopupMenu(Window& window) : TextControl(window, std::make_unique<ControlImpl>(QtOwned<QComboBox>::Make())) {
  QComboBox* combo = ComboOf(*this);
  // Tab focus only: clicking opens the menu without taking keyboard focus.
  combo->setFocusPolicy(Qt::TabFocus);
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this] { Event_Change(); });
}

void PopupMenu::AddRow(const std::string& text) {
  if (QComboBox* combo = ComboOf(*this)) combo->addItem(QString::fromStdString(text));
}

void PopupMenu::RemoveRow(int row) {
  QComboBox* combo = ComboOf(*this);
  // Out-of-range rows are ignored without raising anything.
  if (combo != nullptr && row >= 0 && row < combo->count()) combo->removeItem(row);
}

void PopupMenu::DeleteAllRows() {
  // Clearing leaves no chosen row, so ListIndex becomes -1.
  if (QComboBox* combo = ComboOf(*this)) combo->clear();
}

int PopupMenu::ListCount() const {
  const QComboBox* combo = ComboOf(*this);
  return combo != nullptr ? combo->count() : 0;
}

std::string PopupMenu::List(int row) const {
  const QComboBox* combo = ComboOf(*this);
  if (combo == nullptr || row < 0 || row >= combo->count()) return {};
  return combo->itemText(row).toStdString();
}

int PopupMenu::ListIndex() const {
  const QComboBox* combo = ComboOf(*this);
  return combo != nullptr ? combo->currentIndex() : -1;
}

void PopupMenu::SetListIndex(int row) {
  QComboBox* combo = ComboOf(*this);
  if (combo == nullptr) return;
  // An out-of-range row clears the choice, setting the index to -1, rather than being ignored.
  combo->setCurrentIndex(row >= 0 && row < combo->count() ? row : -1);
}

// With nothing chosen, the index is -1, so List gives an empty string.
std::string PopupMenu::Text() const { return List(ListIndex()); }

void PopupMenu::Event_Change() {
  if (Change) Change();
}

}  // namespace tessel
