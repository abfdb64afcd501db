// While the program is busy, in long work between two yields or inside a yield, no
// handler of the program's runs and Qt paints nothing new; yet a window that the
// window system uncovers (another program's window or the program's own menu gone),
// restores after a minimise or enlarges meanwhile shows what it last drew, the new
// area in the window's colour. Another client acts on the window and reads the
// screen back from the X server, with and without a window manager.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <QEventLoop>
#include <QMenu>
#include <QTimer>
#include <QWidget>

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

constexpr QRgb kBackColor = qRgb(30, 40, 200);
constexpr QRgb kContent = qRgb(200, 20, 20);
constexpr QRgb kCanvas = qRgb(20, 190, 60);
constexpr QRgb kNewDrawing = qRgb(230, 210, 30);
constexpr int kWidth = 300, kHeight = 200;
constexpr int kSettleMs = 5000;

Color ToColor(QRgb rgb) { return Color(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// How the program is busy while the window system acts.
enum class Busy { BetweenYields, InsideAYield };

// What the window system does to the shown window meanwhile.
enum class Act { CoveredAndUncovered, MenuClosed, MinimisedAndRestored, Enlarged };

// What the window last showed when the window system acted: what it drew before the
// work began, or what the work drew and showed since, in a yield or at once.
enum class Drawn { BeforeTheWork, InAYield, Now };

struct Case {
  Act act;
  Busy busy;
  Drawn drawn;
  const char* name;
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
    {Act::CoveredAndUncovered, Busy::BetweenYields, Drawn::InAYield, "CoveredAndUncoveredBetweenYieldsAfterOneDrew"},
    {Act::CoveredAndUncovered, Busy::BetweenYields, Drawn::Now, "CoveredAndUncoveredBetweenYieldsAfterDrawNow"},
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

class LastDrawing : public ::testing::TestWithParam<Case> {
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
        x.Resize(id, kWidth + 120, kHeight + 80);
        WaitWhileBusy(c.busy, [&] { return x.Geometry(id).size() == QSize(kWidth + 120, kHeight + 80); });
        break;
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

// The window shows what it last drew, and the window's colour in the new area, until
// the work ends; an enlarged window then lays itself out at its new size.
TEST_P(LastDrawing, StaysOnTheScreenWhileWorkYields) {
  const Case& c = GetParam();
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
  if (c.act == Act::Enlarged) {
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

}  // namespace
}  // namespace tessel
