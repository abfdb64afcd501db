#include <memory>
#include <string>

#include "dialog_fixture.h"
#include "dialogs/indicator.h"
#include "dialogs/indicator_services.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/timer.h"
#include "platform/windows/static_text.h"
#include "support/user_input.h"
#include "tools/view/m_renderer.h"

namespace tessel::testing {
namespace {

// The document window's side: a pointer the test moves, a magnification, and a real
// view at the window's place for it (25, 22).
class FakeIndicatorHost : public FakeCanvasWindow, public IndicatorServices {
 public:
  FakeIndicatorHost() : view(std::make_shared<mRenderer>(*GetWindow())) { view->SetBounds(25, 22, 698, 530); }

  int x = 0, y = 0;
  double magnification = 1.0;
  bool indicatorVisible = false;
  std::shared_ptr<mRenderer> view;

  int PointerX() override { return x; }
  int PointerY() override { return y; }
  double GetMagnification() override { return magnification; }
  std::shared_ptr<mRenderer> Renderer() override { return view; }
  void SetIndicatorVisible(bool visible) override { indicatorVisible = visible; }
};

class IndicatorTest : public AppTest {
 protected:
  IndicatorTest() {
    app->windows.CanvasWindow = [this] { return host; };
  }
  ~IndicatorTest() override { CloseIfOpen<class Indicator>(); }

  // The window only asks whether any picture is open.
  void OpenAPicture() { app->thePictures.push_back(Small("Shown", 64)); }

  // The picture pixel the window should show for the host's pointer.
  std::string Expected() const {
    const mPoint p = host->view->GetRealPictureCoordinates(host->x, host->y);
    return std::to_string(ToInt32(Floor(p.x - 25 / host->magnification))) + "," +
           std::to_string(ToInt32(Floor(p.y - 22 / host->magnification)));
  }
  std::string Rows(const class Indicator& w) const {
    return w.UpCoords->Text() + " | " + w.DownCoords->Text() + " | " + w.SizeCoords->Text();
  }

  std::shared_ptr<FakeIndicatorHost> host = std::make_shared<FakeIndicatorHost>();
};

TEST_F(IndicatorTest, BuildingItStartsTheTimerAndTellsTheDocumentWindow) {
  auto w = Indicator();
  ExpectForm(w->Form(), {
                            {"UpCoords", 45, 14, 60, 10, "0,0"},
                            {"DownCoords", 45, 36, 60, 9, "0,0"},
                            {"StaticText1", 9, 36, 25, 12, "Down"},
                            {"StaticText2", 21, 14, 13, 12, "Up"},
                            {"StaticText3", 9, 56, 25, 12, "Size"},
                            {"SizeCoords", 45, 56, 60, 9, "0,0"},
                        });
  EXPECT_EQ(w->UpCoords->TextSize(), 10);
  EXPECT_EQ(w->StaticText1->TextSize(), 9);
  EXPECT_EQ(w->Title(), "Points");
  EXPECT_EQ(w->FrameKind(), Window::Frame::Floating);
  EXPECT_FALSE(w->Visible());
  EXPECT_TRUE(host->indicatorVisible);
  EXPECT_TRUE(w->Timer1->Enabled());
  EXPECT_EQ(w->Timer1->Period(), 10);
  EXPECT_EQ(Indicator(), w);  // Points again shows the same window

  // With no picture open a tick changes nothing.
  host->x = 300;
  w->Timer1_Action();
  EXPECT_EQ(Rows(*w), "0,0 | 0,0 | 0,0");

  w->CloseWindow();
  EXPECT_FALSE(host->indicatorVisible);
  EXPECT_FALSE(w->Timer1->Enabled());
}

// At quit the document window may close first; its accessor would then build a new,
// hidden one. The window reports on the one it found when it opened.
TEST_F(IndicatorTest, TicksAndCloseNeverBuildADocumentWindow) {
  OpenAPicture();
  auto w = Indicator();
  int accessorCalls = 0;
  app->windows.CanvasWindow = [this, &accessorCalls] {
    ++accessorCalls;
    return std::make_shared<FakeIndicatorHost>();
  };
  host->x = 100;
  w->Timer1_Action();
  EXPECT_EQ(w->UpCoords->Text(), Expected());
  w->CloseWindow();
  EXPECT_FALSE(host->indicatorVisible);
  EXPECT_EQ(accessorCalls, 0);
}

TEST_F(IndicatorTest, UpFollowsThePointerAndAPressMovesToDownAndSize) {
  OpenAPicture();
  auto w = Indicator();
  host->x = 100;
  host->y = 80;
  w->Timer1_Action();
  const std::string up = Expected();
  EXPECT_EQ(Rows(*w), up + " | 0,0 | 0,0");

  w->setmouse(true);
  host->x = 130;
  host->y = 70;
  w->Timer1_Action();
  EXPECT_EQ(Rows(*w), up + " | " + Expected() + " | 30,-10");

  w->setmouse(false);
  const std::string down = Expected();
  host->x = -40;  // outside the view: not clamped
  host->y = 5000;
  w->Timer1_Action();
  EXPECT_EQ(Rows(*w), Expected() + " | " + down + " | 30,-10");
  EXPECT_EQ(w->lastX, ToInt32(Floor(host->view->GetRealPictureCoordinates(-40, 5000).x - 25)));
}

TEST_F(IndicatorTest, TheViewsOffsetIsTakenAtTheWindowsMagnification) {
  OpenAPicture();
  auto w = Indicator();
  host->x = 200;
  host->y = 150;
  for (double m : {1.0, 2.0, 0.5, 3.0}) {
    host->magnification = m;
    host->view->SetMagnification(m);
    w->Timer1_Action();
    EXPECT_EQ(w->UpCoords->Text(), Expected()) << m;
  }
  // At 2 the offset is Floor(P - 12.5), one more than P - 13 would give for whole P.
  host->magnification = 2.0;
  host->view->SetMagnification(2.0);
  w->Timer1_Action();
  const mPoint p = host->view->GetRealPictureCoordinates(200, 150);
  EXPECT_EQ(w->UpCoords->Text(), std::to_string(ToInt32(p.x) - 13) + "," + std::to_string(ToInt32(p.y) - 11));
}

TEST_F(IndicatorTest, TheTimerTicksAndAReopenedWindowStartsAtZero) {
  OpenAPicture();
  auto w = Indicator();
  host->x = 90;
  host->y = 60;
  for (int i = 0; i < 50 && w->UpCoords->Text() == "0,0"; ++i) Wait(10);
  EXPECT_EQ(w->UpCoords->Text(), Expected());
  w->setmouse(true);
  w->CloseWindow();
  EXPECT_FALSE(host->indicatorVisible);

  auto next = Indicator();
  EXPECT_NE(next, w);
  EXPECT_TRUE(host->indicatorVisible);
  EXPECT_FALSE(next->mouseIsDown);
  EXPECT_EQ(next->lastX, 0);
  EXPECT_EQ(Rows(*next), "0,0 | 0,0 | 0,0");
}

}  // namespace
}  // namespace tessel::testing
