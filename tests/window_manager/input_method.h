#pragma once
// A real input method for the tests: a private D-Bus session bus and an ibus daemon on
// the test's X server, with their configuration and cache in a folder of their own, and
// the engines the tests type through. Started before the application object is made,
// so that Qt's ibus input context connects to it.

#include <QHash>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "support/temp_folder.h"

namespace tessel::testing {

// An engine of the daemon's, and what a plain Qt line edit shows once it types through
// it: keys (as xdotool names them) that tell it from the others, and the text they make.
struct InputMethodEngine {
  const char* name;
  QStringList checkKeys;
  QString checkText;
};

// Plain US keys, which type what they say through the daemon.
InputMethodEngine PlainEngine();
// Accents typed after their letter (a then ' types á), held as preedit until the next
// key commits them.
InputMethodEngine AccentsAfterEngine();

class PrivateInputMethod {
 public:
  PrivateInputMethod() = default;
  PrivateInputMethod(const PrivateInputMethod&) = delete;
  PrivateInputMethod& operator=(const PrivateInputMethod&) = delete;
  // Stops the daemon, then the bus; the folder goes with them.
  ~PrivateInputMethod();

  // Starts the bus and the daemon on the display and returns once the daemon answers
  // with the engines the tests use; then puts in this process's environment what Qt
  // needs to use it (QT_IM_MODULE, the daemon's address file, the bus). Empty when all
  // went well, else what failed.
  std::string Start(const std::string& display);

 private:
  TempFolder folder_;
  QProcess bus_;
  QProcess daemon_;
};

// True in a test process whose main started the input method.
bool InputMethodRunning();

// The daemon answers nothing for as long as this lives, as one a busy machine does not
// run for a while; then it answers what came meanwhile.
class InputMethodPaused {
 public:
  InputMethodPaused();
  ~InputMethodPaused();
  InputMethodPaused(const InputMethodPaused&) = delete;
  InputMethodPaused& operator=(const InputMethodPaused&) = delete;
};

// Makes the engine the daemon's, as a panel asks it; true once the daemon names it as
// its engine (which may still be starting).
bool MakeTheDaemonsEngine(const InputMethodEngine& engine);

// Makes the engine the daemon's and returns once a line edit of Qt's types through it
// as the engine does (which also tells Qt's input context is connected to the daemon);
// false when it never does.
bool SelectEngine(const InputMethodEngine& engine);

// What a plain Qt line edit, alone in a window with the keyboard, holds once xdotool
// has typed the keys `delayMs` apart and its Return has reached the line edit (or the
// time has run out).
QString TypedIntoALineEdit(const QStringList& keys, int delayMs);

// While it lives, watches for a key that Qt's ibus input context hands on to a line edit
// ahead of the engine's answer before it. The context waits for the daemon's answer to
// each key, unless that answer has already come as it looks (a busy machine makes it
// likely): then it hands the key on at once, while what the engine sent before that
// answer (the text it commits) still waits in Qt's queue, so the key goes into the field
// ahead of that text, in a plain Qt line edit as in the program's fields. Such a key
// reaches the field from the window system while the engine's composing text still
// shows there.
class KeyAheadOfTheInputMethod : public QObject {
 public:
  KeyAheadOfTheInputMethod();
  KeyAheadOfTheInputMethod(const KeyAheadOfTheInputMethod&) = delete;
  KeyAheadOfTheInputMethod& operator=(const KeyAheadOfTheInputMethod&) = delete;

  bool Seen() const { return seen_; }

 protected:
  bool eventFilter(QObject* field, QEvent* event) override;

 private:
  // The composing text each line edit that had the focus shows.
  QHash<const QObject*, QString> composing_;
  bool seen_ = false;
};

// What `type` typed, typed again, a few times at most, while Qt's input context handed a
// key on ahead of the engine's answer before it: the order of such a typing is Qt's.
std::string TypedInTheEnginesOrder(const std::function<std::string()>& type);

}  // namespace tessel::testing
