#include "platform/internal/held_back.h"

#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "platform/internal/held_input.h"
#include "platform/internal/input_filters.h"
#include "platform/internal/key_road.h"
#include "platform/internal/keys_followed.h"
#include "platform/internal/loop_waits.h"
#include "platform/internal/program_loops.h"
#include "platform/internal/program_objects.h"
#include "platform/internal/x_connection.h"
#include "platform/internal/x_input_held.h"
#include "platform/internal/x_keyboard.h"
#include "platform/internal/x_stream_watch.h"

namespace tessel {
namespace {

// The events through which the window system, a timer or the user reach a window,
// a control or a timer of the program's, and our own kinds. The screen's events
// (paints, exposures, layout, polish) and Qt's own bookkeeping go through.
bool ReachesTheProgram(const QEvent& event) {
  switch (event.type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
    case QEvent::WindowStateChange:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::Timer:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
      return true;
    default:
      return event.isInputEvent() || (event.type() >= QEvent::User && event.type() <= QEvent::MaxUser);
  }
}

// What the user did: kept whole, event by event, and raised as the user's own. An
// input method hands on what keys typed before the work make (text it commits) while
// the work yields, when its server answers.
bool IsInput(const QEvent& event) {
  return event.isInputEvent() || event.type() == QEvent::Enter || event.type() == QEvent::Leave ||
         event.type() == QEvent::Shortcut || event.type() == QEvent::InputMethod;
}

// Input is kept event by event; of anything else the latest of a kind stands for
// those before it (a timer's tick for the timer's).
std::int64_t KeyOf(const QEvent& event) {
  if (IsInput(event)) return kKeptApart;
  const int timer = event.type() == QEvent::Timer ? static_cast<const QTimerEvent&>(event).timerId() : 0;
  return (std::int64_t(event.type()) << 32) | std::uint32_t(timer);
}

// Raises a held event on its object as the loop would have, unless the object went.
// It goes straight to the object: the watches over the whole application saw it, or
// what stood for it, as it came. A close is asked again, so that the window goes
// when the program lets it.
std::function<void()> RaiseLater(QObject& receiver, const QEvent& event) {
  QPointer<QObject> to(&receiver);
  if (event.type() == QEvent::Close)
    return [to] {
      if (auto* widget = qobject_cast<QWidget*>(to.data())) widget->close();
    };
  std::shared_ptr<QEvent> copy(event.clone());
  if (IsInput(event))
    // Sent as a program sends input it plays back: what its target leaves goes on to
    // the widgets that hold it, as it would have when it came.
    return [to, copy] {
      if (!to) return;
      const RaisingHeldInput late;
      copy->setAccepted(true);
      QCoreApplication::sendEvent(to.data(), copy.get());
    };
  return [to, copy] {
    if (!to) return;
    copy->setAccepted(true);
    to->event(copy.get());
  };
}

bool IsKey(const QEvent& event) { return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease; }

class HoldingFilter : public QObject {
 public:
  static void Install() {
    // What was held is raised as the loop goes idle, before it waits (hooked once the
    // loop's dispatcher is there).
    EachTimeTheLoopWaits(LoopWaitStep::kRaiseHeldBack, RaiseHeldBack);
    static QPointer<QCoreApplication> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || installed == app) return;
    static HoldingFilter filter;
    PlaceAppFilter(AppFilter::kHeldBack, filter);
    // Input the window system brings comes after what work that has ended held.
    RunBeforeEachInput([] { RaiseHeldBack(); });
    PlaceKeyRoad();
    PlaceXInputHold();
    // The keymap in force now is known before any key typed from now on is read.
    if (xcb_connection_t* connection = XConnection()) FollowXKeyboard(connection);
    installed = app;
  }

  bool eventFilter(QObject* receiver, QEvent* event) override {
    const std::optional<LoopLevel> held = AYieldHolds();
    if (!held || !ReachesTheProgram(*event) || !IsTheProgramsOwn(*receiver)) return false;
    if (event->type() == QEvent::ShortcutOverride) {
      // Taken, so that no shortcut acts now: the key press that follows is held, and
      // goes to the shortcuts as it is raised.
      event->accept();
      return true;
    }
    // A key is the road's to hold (it holds what Qt delivers during a yield).
    if (IsKey(*event) && receiver->isWidgetType())
      HoldKeyQtDelivers(*static_cast<QWidget*>(receiver), static_cast<const QKeyEvent&>(*event), *held);
    else
      HoldEventAfter(receiver, KeyOf(*event), PlaceOfQtInput(*event), RaiseLater(*receiver, *event),
                     IsInput(*event) ? SerialOfQtInput(*event) : std::nullopt);
    // Input held where it came goes no further (to the widgets that hold its target):
    // it goes on from there as it is raised.
    event->setAccepted(IsInput(*event));
    return true;
  }
};

}  // namespace

void TurnLoopHoldingBack() {
  HoldingFilter::Install();
  KeyAnswerEnds();
  {
    const YieldTurning yielding;
    // On X the platform's own stage takes the user's input off Qt's path as the server
    // sends it, in its order among everything else: Qt is asked to set none aside, which
    // it would do while handing on the events that are not input (a focus change, a
    // mark) ahead of it. Elsewhere Qt sets it aside, and reads it again after the work.
    TurnTheLoopOnce(XConnection() != nullptr ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  }
  PostRaise();
}

void PlaceTheHoldingFilter() { HoldingFilter::Install(); }

}  // namespace tessel
