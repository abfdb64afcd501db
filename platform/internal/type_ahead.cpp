#include "platform/internal/type_ahead.h"

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/internal/held_back.h"
#include "platform/internal/immortal.h"
#include "platform/internal/keyboard_handoff.h"
#include "platform/internal/keys_followed.h"
#include "platform/internal/typed_key.h"

namespace tessel {
namespace {

struct TypedKey {
  QPointer<QWidget> typedInto;
  std::shared_ptr<const QKeyEvent> key;
};

struct TypeAheadState {
  bool answering = false;
  // The type-aheads of the boxes open, the innermost last.
  std::vector<TypeAhead::Impl*> open;
};

TypeAheadState& State() {
  static Immortal<TypeAheadState> state;
  return *state;
}

// Follows the key presses the program answers: what begins with a key press, what
// ends the answer.
class AnswerWatch : public QObject {
 public:
  static void Install() {
    static AnswerWatch watch;
    static QPointer<QCoreApplication> watched;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || watched == app) return;
    app->installEventFilter(&watch);
    watched = app;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // What a yield holds is not delivered.
    if (Yielding()) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
        State().answering = true;
        WatchTheLoopWait();
        break;
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::Timer:
        State().answering = false;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // The answer has ended by the time the loop turns again, waiting or not: each turn
  // begins with one of these.
  static void WatchTheLoopWait() {
    static QPointer<QAbstractEventDispatcher> watched;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr || watched == dispatcher) return;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, KeyAnswerEnds);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, KeyAnswerEnds);
    watched = dispatcher;
  }
};

void InstallAnswerWatch() { AnswerWatch::Install(); }

// Every application object gets the watch as it is made, so no key press is missed.
Q_COREAPP_STARTUP_FUNCTION(InstallAnswerWatch)

}  // namespace

bool AKeyAsksForTheBox() {
  AnswerWatch::Install();
  return State().answering;
}

void KeyAnswerEnds() { State().answering = false; }

class TypeAhead::Impl : public QObject {
 public:
  explicit Impl(LeftOver leftOver) : leftOver_(std::move(leftOver)), before_(QApplication::activeModalWidget()) {
    std::vector<Impl*>& open = State().open;
    // A key going into the box open asked for this one: the keys after it come here.
    for (auto outer = open.rbegin(); outer != open.rend(); ++outer)
      if ((*outer)->delivering_) {
        keys_ = std::exchange((*outer)->keys_, {});
        break;
      }
    open.push_back(this);
    QCoreApplication::instance()->installEventFilter(this);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      connect(gui, &QGuiApplication::focusWindowChanged, this, [this] { Deliver(); });
  }

  ~Impl() override {
    std::erase(State().open, this);
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeEventFilter(this);
    // What the box never took goes on, in order, to what has the keyboard after it.
    while (!keys_.empty()) {
      const TypedKey left = std::move(keys_.front());
      keys_.pop_front();
      QWidget* to = left.typedInto != nullptr ? left.typedInto.data() : BoxOwner();
      if (to != nullptr) leftOver_(*to, *left.key);
    }
  }

  void Add(QWidget& typedInto, const QKeyEvent& key) {
    keys_.push_back({&typedInto, std::shared_ptr<const QKeyEvent>(key.clone())});
    Deliver();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A key typed into the box once it has the keyboard comes after those typed before.
    const QEvent::Type type = event->type();
    if (!keys_.empty() && watched->isWidgetType() &&
        (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride))
      Deliver();
    return false;
  }

 private:
  // The box, once it has the keyboard; none before, and none once it has gone.
  QWidget* Box() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == before_ || !modal->isVisible()) return nullptr;
    if (box_ != nullptr && box_ != modal) return nullptr;
    const QWindow* focus = QGuiApplication::focusWindow();
    if (focus == nullptr || focus != modal->windowHandle()) return nullptr;
    box_ = modal;
    return modal;
  }

  // Each key into the box, as typed into its focused control, while the box is there
  // with the keyboard.
  void Deliver() {
    if (delivering_ || Yielding() || State().open.empty() || State().open.back() != this) return;
    delivering_ = true;
    while (!keys_.empty()) {
      QWidget* box = Box();
      if (box == nullptr) break;
      const TypedKey next = std::move(keys_.front());
      keys_.pop_front();
      QWidget* target = box->focusWidget() != nullptr ? box->focusWidget() : box;
      const RaisingHeldInput late;
      if (next.key->type() == QEvent::KeyPress) {
        DeliverTypedKey(*target, *next.key);
      } else {
        const std::unique_ptr<QKeyEvent> release(next.key->clone());
        QCoreApplication::sendEvent(target, release.get());
      }
    }
    delivering_ = false;
  }

  LeftOver leftOver_;
  // The modal dialog open before the box.
  QPointer<QWidget> before_;
  QPointer<QWidget> box_;
  std::deque<TypedKey> keys_;
  bool delivering_ = false;
};

TypeAhead::TypeAhead(LeftOver leftOver) : impl_(std::make_unique<Impl>(std::move(leftOver))) {}

TypeAhead::~TypeAhead() = default;

void TypeAhead::Add(QWidget& typedInto, const QKeyEvent& key) { impl_->Add(typedInto, key); }

}  // namespace tessel
