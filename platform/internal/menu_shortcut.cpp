/*
 * Turns shortcut text into the key sequences that trigger it: each part before the last '+' must
 * name a modifier, and the last part must name one plain key.
 */
#include "platform/internal/menu_shortcut.h"

#include <QString>
#include <QStringList>

namespace tessel {

QList<QKeySequence> KeySequencesOf(std::string_view shortcut) {
  const QStringList parts = QString::fromUtf8(shortcut.data(), qsizetype(shortcut.size())).split('+');
  // Blank text with no '+' gives no sequences.
  if (parts.size() < 2 && parts.value(0).trimmed().isEmpty()) return {};
  Qt::KeyboardModifiers modifiers;
  for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
    const QString name = parts[i].trimmed().toLower();
    if (name == "cmd" || name == "command" || name == "ctrl")
      modifiers |= Qt::ControlModifier;
    else if (name == "option" || name == "alt")
      modifiers |= Qt::AltModifier;
    else if (name == "shift")
      modifiers |= Qt::ShiftModifier;
    else
      return {};
  }
  const QKeySequence key = QKeySequence::fromString(parts.last().trimmed().toUpper());
  if (key.count() != 1 || key[0].keyboardModifiers() != Qt::NoModifier || key[0].key() == Qt::Key_unknown) return {};
  QList<QKeySequence> sequences{QKeySequence(QKeyCombination(modifiers, key[0].key()))};
  // "Cmd+Option+S" gives Ctrl+Alt+S, then Ctrl+Shift+S by swapping Alt for Shift; a shortcut
  // already holding Shift gets no second sequence.
  if (modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ShiftModifier))
    sequences << QKeySequence(QKeyCombination((modifiers & ~Qt::AltModifier) | Qt::ShiftModifier, key[0].key()));
  return sequences;
}

}  // namespace tessel
