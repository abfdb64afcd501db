/*
 * Lists each caption of a window's controls that does not fit the room its control draws it in,
 * measured with the control's own font. CaptionsThatDoNotFit walks the controls in order, Measure
 * takes each widget's caption room from its style, and CentredMisfit or LabelMisfit compare the
 * text with that room, answering empty when it fits and a size report when it does not.
 */
#include "support/caption_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QToolButton>

#include "platform/internal/control_impl.h"
#include "platform/internal/window_impl.h"
#include "platform/windows/control.h"
#include "platform/windows/window.h"

namespace tessel::testing {
namespace {

// A caption drawn centred in room: it must fit across, and its ink down.
std::string CentredMisfit(const QWidget& widget, const QString& text, const QRect& room) {
  // The advance is the width the drawn text takes, but the tight bounding rect's height covers
  // only its ink, so line spacing that overhangs the room is allowed if the glyphs fit.
  const QFontMetrics metrics(widget.font());
  const int wide = metrics.horizontalAdvance(text);
  const int high = metrics.tightBoundingRect(text).height();
  if (wide <= room.width() && high <= room.height()) return {};
  return std::to_string(wide) + " x " + std::to_string(high) + " in " + std::to_string(room.width()) + " x " +
         std::to_string(room.height());
}

// A label draws its first line from its top: the line must fit across and the ink of
// its text, descenders included, within the label's height.
std::string LabelMisfit(const QLabel& label) {
  const QFontMetrics metrics(label.font());
  const QRect room = label.contentsRect();
  const QString text = label.text();
  // Only wrapped text wider than one line is laid out in several lines; the height its
  // word-wrapped layout needs must fit the contents, and the width is not checked then.
  if (label.wordWrap() && metrics.horizontalAdvance(text) > room.width()) {
    const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap, text);
    return needed.height() <= room.height() ? std::string() : "wrapped lines beyond its height";
  }
  const int wide = metrics.horizontalAdvance(text);
  // The tight rect is measured from the baseline, top negative and bottom positive for descenders;
  // with the baseline one ascent below the contents top, e.g. top 0, ascent 12, ink from -10 to 3,
  // the ink spans rows 2 to 16, which must lie within the label's full height.
  const int inkBottom = room.top() + metrics.ascent() + metrics.tightBoundingRect(text).bottom() + 1;
  const int inkTop = room.top() + metrics.ascent() + metrics.tightBoundingRect(text).top();
  if (wide <= room.width() && inkBottom <= label.height() && inkTop >= 0) return {};
  return std::to_string(wide) + " wide, ink from " + std::to_string(inkTop) + " to " + std::to_string(inkBottom) +
         " in " + std::to_string(room.width()) + " x " + std::to_string(label.height());
}

// What does not fit of the widget's captions, one line each.
void Measure(const QWidget& widget, const std::string& name, std::vector<std::string>& misfits) {
  const auto report = [&](const QString& text, const std::string& why) {
    if (!why.empty()) misfits.push_back(name + " \"" + text.toStdString() + "\": " + why);
  };
  const QStyle* style = widget.style();
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    if (!label->text().isEmpty()) report(label->text(), LabelMisfit(*label));
  } else if (const auto* check = qobject_cast<const QCheckBox*>(&widget)) {
    QStyleOptionButton option;
    option.initFrom(check);
    option.text = check->text();
    const QRect room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    if (!check->text().isEmpty()) report(check->text(), CentredMisfit(*check, check->text(), room));
  } else if (const auto* push = qobject_cast<const QPushButton*>(&widget)) {
    QStyleOptionButton option;
    option.initFrom(push);
    option.text = push->text();
    const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, push);
    if (!push->text().isEmpty()) report(push->text(), CentredMisfit(*push, push->text(), room));
  } else if (const auto* tool = qobject_cast<const QToolButton*>(&widget)) {
    // A tool button's room is its rect less the style's default frame width on each side, and only
    // a text-only tool button is checked.
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool);
    const QRect room = tool->rect().adjusted(frame, frame, -frame, -frame);
    if (!tool->text().isEmpty() && tool->toolButtonStyle() == Qt::ToolButtonTextOnly)
      report(tool->text(), CentredMisfit(*tool, tool->text(), room));
  } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect room = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    // Every entry is measured against the edit field, as any of them may be shown.
    for (int i = 0; i < combo->count(); ++i)
      report(combo->itemText(i), CentredMisfit(*combo, combo->itemText(i), room));
  } else if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
    const QFontMetrics metrics(group->font());
    // A group box's title is checked only across, against the box's full width.
    if (!group->title().isEmpty() && metrics.horizontalAdvance(group->title()) > group->width())
      report(group->title(), "wider than the box");
  }
}

}  // namespace

std::vector<std::string> CaptionsThatDoNotFit(Window& window) {
  std::vector<std::string> misfits;
  // index counts every control, those without a widget too, so a report's number is the control's
  // place in the window's list.
  int index = 0;
  for (Control* control : window.Impl().controls) {
    if (const QWidget* widget = control->Impl().Widget())
      Measure(*widget, "control " + std::to_string(index) + " (" + widget->metaObject()->className() + ")", misfits);
    ++index;
  }
  return misfits;
}

}  // namespace tessel::testing
