#include "window_manager/input_method.h"

#include <signal.h>
#include <sys/prctl.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>

#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QVBoxLayout>
#include <QWidget>

#include "support/user_input.h"
#include "support/x_server.h"
#include "window_manager/typing_during_work.h"

namespace tessel::testing {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Set by the test's main once the daemon runs, to the daemon's process id.
constexpr const char* kRunningVariable = "TESSEL_TEST_INPUT_METHOD";

// The helpers end with the test process, however it ends.
void StartOwned(QProcess& process, const QString& program, const QStringList& arguments) {
  process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
  process.start(program, arguments);
}

// Runs the program with these arguments; its output when it succeeded, else none.
std::optional<QString> Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(kSettleMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return std::nullopt;
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

std::optional<QString> Ibus(const QStringList& arguments) { return Output("ibus", arguments); }

}  // namespace

InputMethodEngine PlainEngine() { return {"xkb:us::eng", {"a", "apostrophe", "Return"}, "a'"}; }

InputMethodEngine AccentsAfterEngine() { return {"m17n:t:latn-post", {"a", "apostrophe", "Return"}, "\u00e1"}; }

PrivateInputMethod::~PrivateInputMethod() {
  StopProcess(daemon_);
  StopProcess(bus_);
}

std::string PrivateInputMethod::Start(const std::string& display) {
  if (folder_.Path().empty()) return "no folder for the input method";
  // The daemon, the ibus command and Qt's input context find each other through these;
  // the configuration and the engines' cache are the test's own.
  qputenv("DISPLAY", QByteArray::fromStdString(display));
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder_ / "config"));
  qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(folder_ / "cache"));
  qputenv("IBUS_ADDRESS_FILE", QByteArray::fromStdString(folder_ / "ibus-address"));
  // No settings service: the daemon and the engines run on their defaults.
  qputenv("GSETTINGS_BACKEND", "memory");

  StartOwned(bus_, "dbus-daemon", {"--session", "--nofork", "--print-address=1"});
  if (!bus_.waitForStarted(10000)) return "dbus-daemon did not start (scripts/install-deps.sh installs it)";
  QByteArray address;
  for (const auto end = Clock::now() + 20s; !address.endsWith('\n') && Clock::now() < end;) {
    bus_.waitForReadyRead(200);
    address += bus_.readAllStandardOutput();
  }
  if (!address.endsWith('\n')) return "dbus-daemon gave no address";
  qputenv("DBUS_SESSION_BUS_ADDRESS", address.trimmed());

  daemon_.setStandardOutputFile(QProcess::nullDevice());
  daemon_.setStandardErrorFile(QProcess::nullDevice());
  StartOwned(daemon_, "ibus-daemon",
             {"--panel=disable", "--emoji-extension=disable", "--config=disable", "--cache=refresh"});
  if (!daemon_.waitForStarted(10000)) return "ibus-daemon did not start (scripts/install-deps.sh installs it)";
  // The daemon answers once it has written its address and read its engines.
  std::optional<QString> engines;
  for (const auto end = Clock::now() + 30s; !engines && Clock::now() < end;) {
    if (daemon_.state() == QProcess::NotRunning) return "ibus-daemon ended";
    engines = Ibus({"list-engine"});
    if (!engines) daemon_.waitForFinished(100);
  }
  if (!engines) return "ibus-daemon never answered";
  for (const auto& engine : {PlainEngine(), AccentsAfterEngine()}) {
    if (!engines->contains(QString(engine.name) + " "))
      return std::string("ibus has no engine ") + engine.name + " (scripts/install-deps.sh installs it)";
  }
  qputenv("QT_IM_MODULE", "ibus");
  qputenv(kRunningVariable, QByteArray::number(daemon_.processId()));
  return {};
}

bool InputMethodRunning() { return qEnvironmentVariableIsSet(kRunningVariable); }

namespace {

void SignalTheDaemon(int signal) {
  if (const int daemon = qEnvironmentVariableIntValue(kRunningVariable); daemon > 0) kill(pid_t(daemon), signal);
}

}  // namespace

InputMethodPaused::InputMethodPaused() { SignalTheDaemon(SIGSTOP); }

InputMethodPaused::~InputMethodPaused() { SignalTheDaemon(SIGCONT); }

bool MakeTheDaemonsEngine(const InputMethodEngine& engine) {
  // Asked of the daemon as a panel asks it: `ibus engine` would also set the engine's
  // keyboard layout with setxkbmap, a keymap change in the middle of the key tests.
  const std::optional<QString> address = Ibus({"address"});
  if (!address) return false;
  return Output("dbus-send",
                {"--bus=" + *address, "--print-reply", "--dest=org.freedesktop.IBus", "/org/freedesktop/IBus",
                 "org.freedesktop.IBus.SetGlobalEngine", QString("string:") + engine.name}) &&
         Ibus({"engine"}) == engine.name;
}

bool SelectEngine(const InputMethodEngine& engine) {
  if (!MakeTheDaemonsEngine(engine)) return false;
  // The engine may still be starting; the keys typed meanwhile go through unchanged.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < kSettleMs) {
    if (TypedIntoALineEdit(engine.checkKeys, 0) == engine.checkText) return true;
    Wait(200);
  }
  return false;
}

QString TypedIntoALineEdit(const QStringList& keys, int delayMs) {
  QWidget window;
  window.setGeometry(600, 100, 300, 60);
  auto* line = new QLineEdit(&window);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(line);
  bool returned = false;
  QObject::connect(line, &QLineEdit::returnPressed, [&] { returned = true; });
  if (!ShowWithTheKeyboard(window) || QApplication::focusWidget() != line) return "(the line edit had no keyboard)";
  QProcess typist;
  typist.start("xdotool", QStringList{"key", "--delay", QString::number(delayMs)} + keys);
  WaitAsTheLoopDoes([&] { return returned && typist.state() == QProcess::NotRunning; });
  typist.waitForFinished(kSettleMs);
  return line->text();
}

KeyAheadOfTheInputMethod::KeyAheadOfTheInputMethod() {
  // Each field is watched from the moment it has the focus, before any key reaches it.
  const auto watch = [this](QWidget* now) {
    if (qobject_cast<QLineEdit*>(now) != nullptr) now->installEventFilter(this);
  };
  watch(QApplication::focusWidget());
  connect(qApp, &QApplication::focusChanged, this, [watch](QWidget*, QWidget* now) { watch(now); });
}

bool KeyAheadOfTheInputMethod::eventFilter(QObject* field, QEvent* event) {
  if (event->type() == QEvent::InputMethod) {
    composing_[field] = static_cast<const QInputMethodEvent&>(*event).preeditString();
  } else if (event->type() == QEvent::KeyPress && event->spontaneous() &&
             !static_cast<const QKeyEvent&>(*event).text().isEmpty() && !composing_.value(field).isEmpty()) {
    seen_ = true;
  }
  return false;
}

std::string TypedInTheEnginesOrder(const std::function<std::string()>& type) {
  constexpr int kTypings = 4;
  std::string typed;
  for (int typing = 1; typing <= kTypings; ++typing) {
    const KeyAheadOfTheInputMethod ahead;
    typed = type();
    if (!ahead.Seen()) break;
    std::fprintf(stderr, "Qt's input context handed a key on ahead of the engine's answer (typing %d): \"%s\"\n",
                 typing, typed.c_str());
  }
  return typed;
}

}  // namespace tessel::testing
