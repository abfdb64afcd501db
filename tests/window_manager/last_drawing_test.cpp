// While the program is busy, in long work between two yields or inside a yield, no
// handler of the program's runs and Qt paints nothing new; yet a window that the
// window system uncovers (another program's window or the program's own menu gone),
// restores after a minimise or enlarges meanwhile shows what it last drew, the new
// area in the window's colour, over a canvas with a native window of its own too.
// Another client acts on the window and reads the screen back from the X server,
// with and without a window manager.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include "platform/internal/control_impl.h"
#include "platform/internal/last_frame.h"
#include "platform/internal/x_connection.h"
#include "platform/pictures/graphics.h"
#include "platform/runtime/yield.h"
#include "platform/windows/canvas.h"
#include "platform/windows/window.h"
#include "support/inside_a_yield.h"
#include "support/user_input.h"
#include "window_manager/other_client.h"

namespace tessel {
namespace {

using testing::OtherClient;

// Colours a 16-bit screen shows as they are (each channel's high bits repeated).
constexpr QRgb kBackColor = qRgb(33, 40, 206);
constexpr QRgb kContent = qRgb(206, 20, 24);
constexpr QRgb kCanvas = qRgb(24, 190, 57);
constexpr QRgb kNewDrawing = qRgb(231, 211, 33);
constexpr int kWidth = 300, kHeight = 200;
constexpr int kSettleMs = 10000;

Color ToColor(QRgb rgb) { return Color(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// How the program is busy while the window system acts.
enum class Busy { BetweenYields, InsideAYield };

// What the window system does to the shown window meanwhile.
// Enlarged past its frame: beyond the pixmap its frame is kept in (twice its size).
enum class Act { CoveredAndUncovered, MenuClosed, MinimisedAndRestored, Enlarged, EnlargedPastItsFrame };

// What the window last showed when the window system acted: what it drew before the
// work began, or what the work drew and showed since, in a yield or at once.
enum class Drawn { BeforeTheWork, InAYield, Now };

// Whether the canvas has a native window of its own (as any widget asking for its
// winId has), made while the window was shown or while it was hidden.
enum class Native { No, MadeWhileShown, MadeWhileHidden };

struct Case {
  Act act;
  Busy busy;
  Drawn drawn;
  const char* name;
  Native native = Native::No;
};

constexpr Case kCases[] = {
    {Act::CoveredAndUncovered, Busy::BetweenYields, Drawn::BeforeTheWork, "CoveredAndUncoveredBetweenYields"},
    {Act::CoveredAndUncovered, Busy::InsideAYield, Drawn::BeforeTheWork, "CoveredAndUncoveredInsideAYield"},
    {Act::MenuClosed, Busy::BetweenYields, Drawn::BeforeTheWork, "MenuClosedBetweenYields"},
    {Act::MenuClosed, Busy::InsideAYield, Drawn::BeforeTheWork, "MenuClosedInsideAYield"},
    {Act::MinimisedAndRestored, Busy::BetweenYields, Drawn::BeforeTheWork, "MinimisedAndRestoredBetweenYields"},
    {Act::MinimisedAndRestored, Busy::InsideAYield, Drawn::BeforeTheWork, "MinimisedAndRestoredInsideAYield"},
    {Act::Enlarged, Busy::BetweenYields, Drawn::BeforeTheWork, "EnlargedBetweenYields"},
    {Act::Enlarged, Busy::InsideAYield, Drawn::BeforeTheWork, "EnlargedInsideAYield"},
    {Act::EnlargedPastItsFrame, Busy::BetweenYields, Drawn::BeforeTheWork, "EnlargedPastItsFrameBetweenYields"},
    {Act::EnlargedPastItsFrame, Busy::InsideAYield, Drawn::BeforeTheWork, "EnlargedPastItsFrameInsideAYield"},
    {Act::CoveredAndUncovered, Busy::BetweenYields, Drawn::InAYield, "CoveredAndUncoveredBetweenYieldsAfterOneDrew"},
    {Act::CoveredAndUncovered, Busy::BetweenYields, Drawn::Now, "CoveredAndUncoveredBetweenYieldsAfterDrawNow"},
    {Act::CoveredAndUncovered, Busy::BetweenYields, Drawn::BeforeTheWork, "CoveredAndUncoveredOverANativeCanvas",
     Native::MadeWhileShown},
    {Act::MinimisedAndRestored, Busy::BetweenYields, Drawn::BeforeTheWork, "MinimisedAndRestoredWithANativeCanvas",
     Native::MadeWhileShown},
    {Act::CoveredAndUncovered, Busy::BetweenYields, Drawn::BeforeTheWork,
     "CoveredAndUncoveredOverANativeCanvasMadeWhileHidden", Native::MadeWhileHidden},
    {Act::MinimisedAndRestored, Busy::BetweenYields, Drawn::BeforeTheWork,
     "MinimisedAndRestoredWithANativeCanvasMadeWhileHidden", Native::MadeWhileHidden},
    {Act::CoveredAndUncovered, Busy::BetweenYields, Drawn::InAYield, "CoveredAndUncoveredOverANativeCanvasThatDrew",
     Native::MadeWhileShown},
};

// True when the image shows `last` at its top-left corner and the window's colour
// everywhere else.
bool ShowsTheLastDrawing(const QImage& shown, const QImage& last) {
  if (shown.isNull() || shown.width() < last.width() || shown.height() < last.height()) return false;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb wanted = x < last.width() && y < last.height() ? last.pixel(x, y) : kBackColor;
      if ((shown.pixel(x, y) & 0xFFFFFF) != (wanted & 0xFFFFFF)) return false;
    }
  return true;
}

// Turns the run loop as the program's does, waiting for events included, until
// done() holds; false when it never does.
bool WhileTheLoopRuns(const std::function<bool()>& done) {
  for (int waited = 0; waited < kSettleMs; waited += 20) {
    if (done()) return true;
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return done();
}

// A shown window, drawn in kContent with a canvas drawn in kCanvas, and another client.
class ShownWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.Connected());
    window.SetBounds(120, 140, kWidth, kHeight);
    window.SetBackColor(ToColor(kBackColor));
    window.Paint = [this](Graphics& g) {
      ++handled;
      g.ForeColor = ToColor(kContent);
      g.FillRect(0, 0, 4000, 4000);
    };
    window.Resized = [this] { ++handled; };
    canvas = std::make_shared<Canvas>(window);
    canvas->SetBounds(20, 20, 60, 50);
    canvas->Paint = [this](Graphics& g) {
      ++handled;
      g.ForeColor = ToColor(kCanvas);
      g.FillRect(0, 0, 60, 50);
    };
    ASSERT_TRUE(testing::ShowAndWait(window));
    id = std::uint32_t(testing::WidgetOf(window)->winId());
    // Drawn and on the screen, the loop idle.
    ASSERT_TRUE(WhileTheLoopRuns([&] {
      const QImage shown = x.Screen(x.Geometry(id));
      return shown.size() == QSize(kWidth, kHeight) && (shown.pixel(10, 10) & 0xFFFFFF) == (kContent & 0xFFFFFF) &&
             (shown.pixel(40, 40) & 0xFFFFFF) == (kCanvas & 0xFFFFFF);
    }));
    last = x.Screen(x.Geometry(id));
  }

  void TearDown() override {
    if (menu) menu->hide();
    window.Hide();
  }

  // The canvas is given a native window of its own, while the window is shown or
  // hidden; then the window is on the screen as before, the loop idle.
  void MakeTheCanvasNative(Native native) {
    if (native == Native::No) return;
    if (native == Native::MadeWhileHidden) window.Hide();
    const auto child = std::uint32_t(canvas->Impl().Widget()->winId());
    if (native == Native::MadeWhileHidden) {
      ASSERT_TRUE(testing::ShowAndWait(window));
    }
    ASSERT_TRUE(WhileTheLoopRuns([&] {
      const QImage shown = x.Screen(x.Geometry(id));
      return x.Viewable(child) && ShowsTheLastDrawing(shown, last);
    }));
    // The loop goes idle once more, whatever it had to do for the new window.
    RunTheLoopFor(50);
  }

  // Lets the run loop run as the program's does for a while, going idle in between.
  static void RunTheLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  }

  // The window system's act, while the program is busy. Without a window manager,
  // another program unmaps and maps the window in place of a minimise.
  void TheWindowSystemActs(const Case& c) {
    const QRect place = x.Geometry(id);
    switch (c.act) {
      case Act::CoveredAndUncovered:
        x.Destroy(x.Cover(place.adjusted(40, 30, -40, -30), qRgb(255, 255, 255)));
        break;
      case Act::MenuClosed:
        menu->hide();
        break;
      case Act::MinimisedAndRestored:
        if (x.WindowManaged()) {
          x.Minimise(id);
          WaitWhileBusy(c.busy, [&] { return !x.Viewable(id); });
        } else {
          x.Unmap(id);
        }
        x.Map(id);
        WaitWhileBusy(c.busy, [&] { return x.Viewable(id); });
        break;
      case Act::Enlarged:
      case Act::EnlargedPastItsFrame: {
        const QSize size = c.act == Act::Enlarged ? QSize(kWidth + 120, kHeight + 80) : QSize(kWidth, kHeight) * 3;
        x.Resize(id, size.width(), size.height());
        WaitWhileBusy(c.busy, [&] { return x.Geometry(id).size() == size; });
        break;
      }
    }
  }

  // Waits until done() holds, as the busy program does: without turning the run loop,
  // or yielding all the while, a turn of the loop first. False when it never did.
  static bool WaitWhileBusy(Busy busy, const std::function<bool()>& done) {
    for (int waited = 0; waited < kSettleMs; waited += 60) {
      if (busy == Busy::BetweenYields && done()) return true;
      testing::LetTheNextYieldTurnTheLoop();
      if (busy == Busy::InsideAYield) YieldToEventLoop();
      if (done()) return true;
    }
    return false;
  }

  // While the program is busy, between yields, the window comes to show `expected`
  // with no handler of the program's raised; else the screen is saved under `name`.
  void ExpectShownWhileBusy(const QImage& expected, const QString& name) {
    handled = 0;
    QImage shown;
    const bool kept = WaitWhileBusy(Busy::BetweenYields, [&] {
      shown = x.Screen(x.Geometry(id));
      return ShowsTheLastDrawing(shown, expected);
    });
    EXPECT_TRUE(kept) << "the window showed other pixels (saved in the test's folder)";
    if (!kept) shown.save(name + ".png");
    EXPECT_EQ(handled, 0);
  }

  OtherClient x;
  Window window;
  std::shared_ptr<Canvas> canvas;
  std::unique_ptr<QMenu> menu;
  std::uint32_t id = 0;
  // What the window showed before the program was busy.
  QImage last;
  // Handlers of the program's raised.
  int handled = 0;
};

class LastDrawing : public ShownWindow, public ::testing::WithParamInterface<Case> {};

// The window shows what it last drew, and the window's colour in the new area, until
// the work ends; an enlarged window then lays itself out at its new size.
TEST_P(LastDrawing, StaysOnTheScreenWhileWorkYields) {
  const Case& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(MakeTheCanvasNative(c.native));
  if (c.act == Act::MenuClosed) {
    // The menu is the program's own, over the window, as a command is chosen from it.
    menu = std::make_unique<QMenu>(testing::WidgetOf(window));
    for (const char* item : {"Blur", "Invert", "Max", "Min"}) menu->addAction(item);
    const QRect place = x.Geometry(id);
    menu->popup(place.topLeft() + QPoint(30, 30));
    ASSERT_TRUE(WhileTheLoopRuns([&] { return x.Screen(x.Geometry(id)) != last; }));
  }
  // The work's new drawing, at the canvas's place or all over the window.
  const QPoint drawnAt = c.drawn == Drawn::InAYield ? QPoint(40, 40) : QPoint(150, 150);
  if (c.drawn == Drawn::InAYield) {
    Graphics& g = canvas->GetGraphics();
    g.ForeColor = ToColor(kNewDrawing);
    g.FillRect(0, 0, 60, 50);
    testing::LetTheNextYieldTurnTheLoop();
    YieldToEventLoop();
  } else if (c.drawn == Drawn::Now) {
    window.Paint = [](Graphics& g) {
      g.ForeColor = ToColor(kNewDrawing);
      g.FillRect(0, 0, 4000, 4000);
    };
    window.DrawNow();
  }
  if (c.drawn != Drawn::BeforeTheWork) {
    last = x.Screen(x.Geometry(id));
    ASSERT_EQ(last.pixel(drawnAt) & 0xFFFFFF, kNewDrawing & 0xFFFFFF) << "the new drawing never showed";
  }
  handled = 0;

  // The work: the window system acts, and the screen is read before the work ends.
  TheWindowSystemActs(c);
  QImage shown;
  const bool kept = WaitWhileBusy(c.busy, [&] {
    shown = x.Screen(x.Geometry(id));
    return ShowsTheLastDrawing(shown, last);
  });
  const int handledDuringTheWork = handled;

  EXPECT_TRUE(kept) << "the window showed other pixels (saved in the test's folder)";
  if (!kept) shown.save(QString("last_drawing_%1.png").arg(c.name));
  EXPECT_EQ(handledDuringTheWork, 0);
  if (c.act == Act::Enlarged || c.act == Act::EnlargedPastItsFrame) {
    // Once the work is done, the window lays itself out at its new size.
    EXPECT_TRUE(WhileTheLoopRuns([&] {
      const QImage now = x.Screen(x.Geometry(id));
      return !now.isNull() && (now.pixel(now.width() - 5, now.height() - 5) & 0xFFFFFF) == (kContent & 0xFFFFFF);
    }));
    EXPECT_GT(handled, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(WindowSystem, LastDrawing, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The image with every pixel of one colour in another: the window's own drawing
// repainted in a new colour, the canvas as it was.
QImage Recoloured(QImage image, QRgb from, QRgb to) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (from & 0xFFFFFF)) image.setPixel(x, y, to);
  return image;
}

// The errors the X server sends the program, for as long as it lives: the major codes
// of their requests, and the resources they name.
class XErrors : public QAbstractNativeEventFilter {
 public:
  XErrors() { QCoreApplication::instance()->installNativeEventFilter(this); }
  ~XErrors() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  XErrors(const XErrors&) = delete;
  XErrors& operator=(const XErrors&) = delete;
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type == "xcb_generic_event_t" && static_cast<const xcb_generic_event_t*>(message)->response_type == 0) {
      const auto* error = static_cast<const xcb_generic_error_t*>(message);
      requests.push_back(error->major_code);
      resources.push_back(error->resource_id);
    }
    return false;
  }
  // Those naming one of the resources: their major codes.
  std::vector<int> Naming(const std::set<std::uint32_t>& named) const {
    std::vector<int> found;
    for (std::size_t i = 0; i < requests.size(); ++i)
      if (named.contains(resources[i])) found.push_back(requests[i]);
    return found;
  }
  // Those other than Qt's own backing store's: with no memory for the pixmap it draws
  // a large window through, it is refused that once, and each frame's image into it
  // and copy out of it fail.
  std::vector<int> NotTheBackingStores() const {
    std::vector<int> others;
    for (const int request : requests)
      if (request != XCB_CREATE_PIXMAP && request != XCB_FREE_PIXMAP && request != XCB_PUT_IMAGE &&
          request != XCB_COPY_AREA)
        others.push_back(request);
    return others;
  }
  std::vector<int> requests;
  std::vector<std::uint32_t> resources;
};

using KeptFrame = ShownWindow;

// Work begun from a call posted as the window repaints (as an event read in the same
// turn of the run loop would begin it): the frame kept is the repaint's, whichever
// dispatcher runs the loop.
TEST_F(KeptFrame, IsTheRepaintOfTheTurnTheWorkBeganIn) {
  const QImage expected = Recoloured(last, kContent, kNewDrawing);
  bool posted = false, workDone = false;
  window.Paint = [&](Graphics& g) {
    g.ForeColor = ToColor(kNewDrawing);
    g.FillRect(0, 0, 4000, 4000);
    if (std::exchange(posted, true)) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
          x.Destroy(x.Cover(x.Geometry(id).adjusted(40, 30, -40, -30), qRgb(255, 255, 255)));
          ExpectShownWhileBusy(expected, "kept_frame_repaint_of_the_turn");
          workDone = true;
        },
        Qt::QueuedConnection);
  };
  window.Refresh();
  EXPECT_TRUE(WhileTheLoopRuns([&] { return workDone; }));
}

// The window repaints, and nothing else is delivered before the work goes on (as when
// a box's loop returns into the work that showed it): the frame kept is the repaint's.
TEST_F(KeptFrame, IsTheRepaintDeliveredLastBeforeTheWorkGoesOn) {
  window.Paint = [](Graphics& g) {
    g.ForeColor = ToColor(kNewDrawing);
    g.FillRect(0, 0, 4000, 4000);
  };
  window.Refresh();
  QCoreApplication::sendPostedEvents(testing::WidgetOf(window), QEvent::UpdateRequest);
  const QImage expected = Recoloured(last, kContent, kNewDrawing);
  x.Destroy(x.Cover(x.Geometry(id).adjusted(40, 30, -40, -30), qRgb(255, 255, 255)));
  ExpectShownWhileBusy(expected, "kept_frame_repaint_delivered_last");
}

// The view changes while another window covers part of it; work begins, and the
// cover goes: the uncovered part shows the changed view, not what was on the screen
// there before.
TEST_F(KeptFrame, ShowsAViewChangedWhileCoveredOnceUncovered) {
  const std::uint32_t cover = x.Cover(x.Geometry(id).adjusted(40, 30, -40, -30), qRgb(255, 255, 255));
  bool repainted = false;
  window.Paint = [&](Graphics& g) {
    g.ForeColor = ToColor(kNewDrawing);
    g.FillRect(0, 0, 4000, 4000);
    repainted = true;
  };
  window.Refresh();
  ASSERT_TRUE(WhileTheLoopRuns([&] { return repainted; }));
  RunTheLoopFor(100);
  const QImage expected = Recoloured(last, kContent, kNewDrawing);

  x.Destroy(cover);
  ExpectShownWhileBusy(expected, "kept_frame_changed_while_covered");
}

// A drag paints a small dab at each move: keeping the frame writes about what was
// repainted, not the window at every frame; and the frame kept is the last drawing.
TEST_F(KeptFrame, CostsWhatWasRepaintedOverALongDrag) {
  constexpr int kMoves = 200, kDab = 6;
  const std::uint64_t before = PixelsWrittenIntoKeptFrames();
  for (int i = 0; i < kMoves; ++i) {
    Graphics& g = canvas->GetGraphics();
    g.ForeColor = ToColor(kNewDrawing);
    g.FillRect((i * 7) % 54, (i / 9) % 44, kDab, kDab);
    // The loop goes idle between the pointer's moves.
    RunTheLoopFor(2);
  }
  RunTheLoopFor(50);
  const std::uint64_t written = PixelsWrittenIntoKeptFrames() - before;
  EXPECT_GE(written, std::uint64_t(kMoves) * kDab * kDab) << "not every dab was kept";
  EXPECT_LE(written, std::uint64_t(3) * kWidth * kHeight) << "more than three windows' worth for " << kMoves << " dabs";

  last = x.Screen(x.Geometry(id));
  x.Destroy(x.Cover(x.Geometry(id).adjusted(10, 10, -10, -10), qRgb(255, 255, 255)));
  ExpectShownWhileBusy(last, "kept_frame_after_a_drag");
}

// A drawing that yields between its steps (the view's render in bands) while the
// whole window was repainted (as the view renders after a resize): the yield on its
// way shows the first half and writes no frame, and so does the turn that shows the
// rest, up to its repaint, whatever it delivers first (the call a yield posts to
// raise what it held); so the rest follows at the drawing's pace, not once the whole
// window has gone to the X server. Once the drawing is done, the frame holds all of
// it and the window's repaint.
TEST_F(KeptFrame, IsKeptOnceADrawingAcrossYieldsIsDone) {
  const QPoint firstHalf(40, 30);  // on the canvas, at (20, 20) and 60 x 50
  Graphics& g = canvas->GetGraphics();
  g.ForeColor = ToColor(kNewDrawing);
  const std::uint64_t before = PixelsWrittenIntoKeptFrames();
  std::optional<std::uint64_t> writtenAsTheLastTurnBegan;
  {
    DrawingAcrossYields drawing;
    testing::WidgetOf(window)->update();
    g.FillRect(0, 0, 60, 25);
    testing::LetTheNextYieldTurnTheLoop();
    YieldToEventLoop();
    ASSERT_TRUE(WaitWhileBusy(Busy::BetweenYields, [&] {
      const QImage shown = x.Screen(x.Geometry(id));
      return !shown.isNull() && (shown.pixel(firstHalf) & 0xFFFFFF) == (kNewDrawing & 0xFFFFFF);
    })) << "the first half never showed";
    EXPECT_EQ(PixelsWrittenIntoKeptFrames(), before) << "a frame was kept in the middle of the drawing";
    g.FillRect(0, 25, 60, 25);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { writtenAsTheLastTurnBegan = PixelsWrittenIntoKeptFrames(); },
        Qt::QueuedConnection);
    drawing.Done();
  }
  ASSERT_TRUE(writtenAsTheLastTurnBegan) << "the drawing's last turn delivered nothing";
  EXPECT_EQ(*writtenAsTheLastTurnBegan, before) << "a frame was kept before the rest of the drawing showed";
  EXPECT_GE(PixelsWrittenIntoKeptFrames() - before, std::uint64_t(kWidth) * kHeight)
      << "the repainted window was not kept once the drawing was done";
  x.Destroy(x.Cover(x.Geometry(id).adjusted(10, 10, -10, -10), qRgb(255, 255, 255)));
  ExpectShownWhileBusy(Recoloured(last, kCanvas, kNewDrawing), "kept_frame_drawing_across_yields");
}

// A canvas moved alone, its size kept, before the work or by it: Qt moves its pixels
// on the X server and repaints nothing there. The frame kept is what the window shows.
TEST_F(KeptFrame, FollowsACanvasMovedAlone) {
  struct Move {
    QPoint from, to;
    bool byTheWork;
    const char* name;
  };
  for (const Move& move : {Move{{20, 20}, {150, 110}, false, "kept_frame_canvas_moved"},
                           Move{{150, 110}, {200, 20}, true, "kept_frame_canvas_moved_by_the_work"}}) {
    SCOPED_TRACE(move.name);
    canvas->SetBounds(move.to.x(), move.to.y(), 60, 50);
    // On the screen at its new place, the window's drawing at its old one.
    const auto moved = [&] {
      const QImage shown = x.Screen(x.Geometry(id));
      return shown.size() == QSize(kWidth, kHeight) &&
             (shown.pixel(move.to + QPoint(30, 25)) & 0xFFFFFF) == (kCanvas & 0xFFFFFF) &&
             (shown.pixel(move.from + QPoint(30, 25)) & 0xFFFFFF) == (kContent & 0xFFFFFF);
    };
    ASSERT_TRUE(move.byTheWork ? WaitWhileBusy(Busy::InsideAYield, moved) : WhileTheLoopRuns(moved));
    last = x.Screen(x.Geometry(id));
    x.Destroy(x.Cover(x.Geometry(id).adjusted(10, 10, -10, -10), qRgb(255, 255, 255)));
    ExpectShownWhileBusy(last, move.name);
  }
}

// Work goes on while the window is made smaller, and then restored (by the user or
// the window manager): once restored, it shows the whole of its last drawing, not the
// window's colour beyond the smaller size.
TEST_F(KeptFrame, ShowsTheWholeLastDrawingOnceRestoredAfterAShrink) {
  QWidget* widget = testing::WidgetOf(window);
  x.Resize(id, kWidth / 2, kHeight / 2);
  // A yield of the work sees the smaller window, and its frame is kept at that size.
  ASSERT_TRUE(WaitWhileBusy(Busy::InsideAYield,
                            [&] { return widget->width() == kWidth / 2 && widget->height() == kHeight / 2; }));
  testing::LetTheNextYieldTurnTheLoop();
  YieldToEventLoop();

  x.Resize(id, kWidth, kHeight);
  ExpectShownWhileBusy(last, "kept_frame_shrunk_and_restored");
}

// The window is made smaller while the program is idle, and lays itself out and draws
// at that size; work begins, and the window is enlarged again: beyond the smaller
// size it shows its colour, not what it drew there before it was made smaller.
TEST_F(KeptFrame, ShowsItsColourBeyondWhereItLastDrew) {
  QWidget* widget = testing::WidgetOf(window);
  // Not so small that its pixmap is made anew, smaller.
  const QSize small(kWidth * 3 / 4, kHeight * 3 / 4);
  int laidOut = 0;
  window.Resized = [&] { ++laidOut; };
  x.Resize(id, small.width(), small.height());
  ASSERT_TRUE(WhileTheLoopRuns([&] { return widget->size() == small && laidOut > 0; }));
  RunTheLoopFor(100);
  last = x.Screen(x.Geometry(id));
  ASSERT_EQ(last.size(), small);

  x.Resize(id, kWidth, kHeight);
  QImage shown;
  const bool kept = WaitWhileBusy(Busy::BetweenYields, [&] {
    shown = x.Screen(x.Geometry(id));
    return shown.size() == QSize(kWidth, kHeight) && ShowsTheLastDrawing(shown, last);
  });
  EXPECT_TRUE(kept) << "the window showed other pixels (saved in the test's folder)";
  if (!kept) shown.save("kept_frame_beyond_where_it_last_drew.png");
}

// A window larger than the screen, its top-left corner off it, at one place and then
// another: once uncovered while the program is busy, the screen shows what the window
// showed there, not a repeat of the part of the window off the screen.
TEST_F(KeptFrame, ShowsWhatTheScreenShowedOfAWindowLargerThanIt) {
  QWidget* widget = testing::WidgetOf(window);
  const QSize screen = widget->screen()->size();
  const QSize size(screen.width() + 200, screen.height() + 160);
  for (const QPoint place : {QPoint(-100, -80), QPoint(-180, -30)}) {
    SCOPED_TRACE(place.x());
    x.Place(id, QRect(place, size));
    ASSERT_TRUE(WhileTheLoopRuns([&] { return widget->size() == size && x.Geometry(id).topLeft() == place; }))
        << "placed at " << x.Geometry(id).x() << "," << x.Geometry(id).y();
    RunTheLoopFor(100);
    const QRect onTheScreen = x.Geometry(id) & QRect(QPoint(), screen);
    last = x.Screen(onTheScreen);
    // The canvas lies off the screen: a repeat of the window's top-left part shows it.
    ASSERT_EQ(last.pixel(last.width() - 60, last.height() - 40) & 0xFFFFFF, kContent & 0xFFFFFF);

    x.Destroy(x.Cover(onTheScreen.adjusted(10, 10, -10, -10), qRgb(255, 255, 255)));
    handled = 0;
    QImage shown;
    const bool kept = WaitWhileBusy(Busy::BetweenYields, [&] { return (shown = x.Screen(onTheScreen)) == last; });
    EXPECT_TRUE(kept) << "the window showed other pixels (saved in the test's folder)";
    if (!kept) shown.save(QString("kept_frame_larger_than_the_screen_%1.png").arg(-place.x()));
    EXPECT_EQ(handled, 0);
  }
}

// How many pixels differ between two readings of the same area.
std::size_t Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  std::size_t count = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) count += a[i] != b[i] ? 1 : 0;
  return count;
}

// The frame holds exactly the pixels Qt put on the screen, whatever the screen's depth
// (the test program's --x-server-depth): a window uncovered while the program is busy
// shows every channel value as Qt showed it, so nothing shifts when Qt repaints.
TEST_F(KeptFrame, HoldsThePixelsQtPutOnTheScreen) {
  bool repainted = false;
  window.Paint = [&](Graphics& g) {
    for (int v = 0; v < 256; ++v) {
      g.ForeColor = Color(v, v, v);
      g.FillRect(v, 0, 1, 60);
      g.ForeColor = Color(v, 255 - v, (v * 7) % 256);
      g.FillRect(v, 60, 1, 60);
    }
    repainted = true;
  };
  window.Refresh();
  ASSERT_TRUE(WhileTheLoopRuns([&] { return repainted; }));
  RunTheLoopFor(100);
  const std::vector<std::uint32_t> shown = x.Pixels(x.Geometry(id));
  ASSERT_FALSE(shown.empty());

  handled = 0;
  x.Destroy(x.Cover(x.Geometry(id).adjusted(10, 10, -10, -10), qRgb(255, 255, 255)));
  std::vector<std::uint32_t> uncovered;
  EXPECT_TRUE(WaitWhileBusy(Busy::BetweenYields, [&] { return (uncovered = x.Pixels(x.Geometry(id))) == shown; }))
      << Differing(shown, uncovered) << " of " << shown.size() << " pixels differ";
  EXPECT_EQ(handled, 0);
}

// A window that keeps no frame (one not shown, drawn all the same) lets go of what
// was repainted in it: it is not behind for ever, kept again before every event.
TEST_F(KeptFrame, IsNotBehindForAWindowThatKeepsNone) {
  Window hidden;
  hidden.SetBounds(60, 60, 200, 150);
  hidden.Paint = [](Graphics& g) {
    g.ForeColor = ToColor(kNewDrawing);
    g.FillRect(0, 0, 200, 150);
  };
  QWidget* widget = testing::WidgetOf(hidden);
  const LastFrame* frame = KeptFrameOf(*widget);
  ASSERT_NE(frame, nullptr);
  ASSERT_FALSE(widget->grab().isNull());
  RunTheLoopFor(50);
  EXPECT_FALSE(frame->OutOfDate());
}

// The screen's size in device pixels, as X has it.
QSize ScreenSize(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  return (QSizeF(screen->virtualSize()) * screen->devicePixelRatio()).toSize();
}

// A window's frame follows the window's own size, never larger than the screen, and
// lets a large pixmap go once the window is much smaller and the program idle; it
// shows the last drawing all the while.
TEST_F(KeptFrame, FollowsTheWindowsSizeNoLargerThanTheScreen) {
  QWidget* widget = testing::WidgetOf(window);
  const LastFrame* frame = KeptFrameOf(*widget);
  ASSERT_NE(frame, nullptr);
  const QSize screen = ScreenSize(*widget);
  struct Step {
    QSize window;
    const char* name;
  };
  const Step steps[] = {{QSize(kWidth, kHeight), "shown"},
                        {QSize(screen.width() * 3, screen.height() / 2), "wider than the screen"},
                        {QSize(screen.width() / 2, screen.height() * 3), "taller than the screen"},
                        {QSize(kWidth, kHeight), "much smaller again"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    x.Resize(id, step.window.width(), step.window.height());
    ASSERT_TRUE(WhileTheLoopRuns([&] { return widget->size() == step.window; }));
    RunTheLoopFor(100);
    const QSize shown = step.window.boundedTo(screen);
    const QSize pixmap = frame->PixmapSize();
    EXPECT_TRUE(pixmap.width() >= shown.width() && pixmap.height() >= shown.height())
        << pixmap.width() << "x" << pixmap.height();
    EXPECT_TRUE(pixmap.width() <= std::min(screen.width(), shown.width() * 2) &&
                pixmap.height() <= std::min(screen.height(), shown.height() * 2))
        << pixmap.width() << "x" << pixmap.height();
  }
  last = x.Screen(x.Geometry(id));
  x.Destroy(x.Cover(x.Geometry(id).adjusted(40, 30, -40, -30), qRgb(255, 255, 255)));
  ExpectShownWhileBusy(last, "kept_frame_after_its_size_followed");
}

// On an X server short of memory, a window enlarged far past the screen, through sizes
// the server has no memory for and back, never costs the program its connection.
TEST_F(KeptFrame, RefusedOrNearlyNeverCostsTheConnection) {
  if (qEnvironmentVariableIsEmpty("TESSEL_X_SERVER_MEMORY_MB")) GTEST_SKIP() << "the X server has memory enough";
  QWidget* widget = testing::WidgetOf(window);
  for (const QSize size : {QSize(4000, 3000), QSize(8000, 6000), QSize(16000, 12000), QSize(12000, 3000)}) {
    SCOPED_TRACE(size.width());
    x.Resize(id, size.width(), size.height());
    ASSERT_TRUE(WhileTheLoopRuns([&] { return widget->size() == size; }));
    for (int i = 0; i < 5; ++i) {
      window.Refresh();
      RunTheLoopFor(20);
    }
    ASSERT_EQ(xcb_connection_has_error(XConnection()), 0);
  }
  x.Resize(id, kWidth, kHeight);
  ASSERT_TRUE(WhileTheLoopRuns([&] { return widget->size() == QSize(kWidth, kHeight); }));
  RunTheLoopFor(100);
  last = x.Screen(x.Geometry(id));
  x.Destroy(x.Cover(x.Geometry(id).adjusted(40, 30, -40, -30), qRgb(255, 255, 255)));
  ExpectShownWhileBusy(last, "kept_frame_after_nearly_refused");
}

// On an X server short of memory (the test program's --x-server-memory), a window
// enlarged beyond what the server makes a pixmap for keeps no frame, and no failing
// request follows at each frame; shrunk to fit again, it keeps its frames again.
TEST_F(KeptFrame, RefusedByTheServerAsksNoMoreAndKeepsAgainOnceTheWindowFits) {
  if (qEnvironmentVariableIsEmpty("TESSEL_X_SERVER_MEMORY_MB")) GTEST_SKIP() << "the X server has memory enough";
  QWidget* widget = testing::WidgetOf(window);
  const LastFrame* frame = KeptFrameOf(*widget);
  ASSERT_NE(frame, nullptr);
  // Every pixmap and graphics context the frame has had: its errors name them, Qt's
  // name others.
  std::set<std::uint32_t> framesOwn;
  const auto noteTheFrames = [&] {
    framesOwn.insert({frame->Pixmap(), frame->Gc()});
    framesOwn.erase(0);
  };
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      noteTheFrames();
      window.Refresh();
      RunTheLoopFor(10);
    }
    noteTheFrames();
  };
  {
    const XErrors large;
    noteTheFrames();
    x.Resize(id, 8000, 8000);
    ASSERT_TRUE(WhileTheLoopRuns([&] {
      noteTheFrames();
      return widget->width() == 8000 && widget->height() == 8000;
    }));
    frames(20);
    EXPECT_EQ(large.Naming(framesOwn), std::vector<int>{}) << "major codes of the frame's failed requests";
    EXPECT_EQ(large.NotTheBackingStores(), std::vector<int>{}) << "major codes of the failed requests";
  }
  x.Resize(id, 500, 400);
  ASSERT_TRUE(WhileTheLoopRuns([&] { return widget->width() == 500 && widget->height() == 400; }));
  // The backing store's last failing copy, and its refused pixmap let go.
  frames(2);
  const XErrors fitting;
  frames(20);
  EXPECT_EQ(fitting.requests, std::vector<int>{}) << "major codes of the failed requests";

  last = x.Screen(x.Geometry(id));
  ASSERT_EQ(last.size(), QSize(500, 400));
  x.Destroy(x.Cover(x.Geometry(id).adjusted(40, 30, -40, -30), qRgb(255, 255, 255)));
  ExpectShownWhileBusy(last, "kept_frame_after_a_refusal");
}

// Another program holds the memory of an X server short of it: a window enlarged to
// the screen's size then keeps no frame, the pixmap it was refused is not asked for
// again at each frame while the window stays that large, and no request of the
// frame's fails; once the memory is free and the window smaller, it keeps its frames
// again.
TEST_F(KeptFrame, RefusedWhileAnotherClientHoldsTheMemoryAsksNoMoreAndKeepsAgainOnceSmaller) {
  if (qEnvironmentVariableIsEmpty("TESSEL_X_SERVER_MEMORY_MB")) GTEST_SKIP() << "the X server has memory enough";
  QWidget* widget = testing::WidgetOf(window);
  const LastFrame* frame = KeptFrameOf(*widget);
  ASSERT_NE(frame, nullptr);
  ASSERT_FALSE(frame->PixmapSize().isEmpty());
  // The screen's size: the frame asks for a pixmap of the window's size alone.
  const QSize large = widget->screen()->size();
  std::set<std::uint32_t> framesOwn = {frame->Pixmap(), frame->Gc()};
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      framesOwn.insert({frame->Pixmap(), frame->Gc()});
      window.Refresh();
      RunTheLoopFor(10);
    }
    framesOwn.insert({frame->Pixmap(), frame->Gc()});
    framesOwn.erase(0);
  };
  {
    const XErrors errors;
    // Memory for one image of the window (32 bits a pixel) and half of another: Qt's
    // backing store gets its shared image, the frame no pixmap.
    const std::size_t image = std::size_t(large.width()) * large.height() * 4;
    ASSERT_TRUE(x.Hog(image + image / 2));
    const std::uint64_t askedBefore = PixmapsAskedForKeptFrames();
    x.Resize(id, large.width(), large.height());
    ASSERT_TRUE(WhileTheLoopRuns([&] { return widget->size() == large; }));
    frames(5);
    // Else the frame was never refused, and the test would prove nothing.
    ASSERT_TRUE(x.Refuses(large)) << "the server had memory for the frame";
    const std::uint64_t asked = PixmapsAskedForKeptFrames() - askedBefore;
    EXPECT_EQ(asked, 1u) << "pixmaps asked for";
    EXPECT_EQ(frame->Pixmap(), 0u);
    EXPECT_TRUE(frame->PixmapSize().isEmpty());
    frames(20);
    EXPECT_EQ(PixmapsAskedForKeptFrames() - askedBefore, asked) << "asked again as the window repainted";
    EXPECT_EQ(frame->Pixmap(), 0u);
    EXPECT_EQ(errors.Naming(framesOwn), std::vector<int>{}) << "major codes of the frame's failed requests";
  }
  x.ReleaseHog();
  x.Resize(id, kWidth, kHeight);
  ASSERT_TRUE(WhileTheLoopRuns([&] { return widget->size() == QSize(kWidth, kHeight); }));
  frames(2);
  ASSERT_TRUE(WhileTheLoopRuns([&] { return !frame->PixmapSize().isEmpty(); })) << "no frame kept again";
  last = x.Screen(x.Geometry(id));
  ASSERT_EQ(last.size(), QSize(kWidth, kHeight));
  x.Destroy(x.Cover(x.Geometry(id).adjusted(40, 30, -40, -30), qRgb(255, 255, 255)));
  ExpectShownWhileBusy(last, "kept_frame_after_the_memory_came_back");
}

}  // namespace
}  // namespace tessel
