#include "tools/view/m_renderer.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/screen_grey.h"
#include "document/tessel_picture.h"
#include "platform/pictures/graphics.h"
#include "platform/pictures/picture.h"
#include "platform/windows/mouse_cursor.h"
#include "platform/windows/rectangle.h"
#include "platform/windows/window.h"
#include "support/inside_a_yield.h"
#include "support/picture_checks.h"
#include "support/user_input.h"
#include "support/window_checks.h"
#include "tools/view/cursor_pick.h"

namespace tessel {
namespace {

using namespace tessel::testing;

// The view with its state in reach of the tests.
class ViewProbe : public mRenderer {
 public:
  using mRenderer::mRenderer;
  double Magnification() const { return magnification; }
  mPoint Center() const { return currentCenter; }
  bool Picking() const { return pickingColor; }
  std::int32_t Mode() const { return action; }
};

// A pixel colour that tells picture pixels apart.
Color Pattern(int x, int y) { return Color(std::uint8_t(x * 7), std::uint8_t(y * 13), std::uint8_t((x + y) * 3)); }

// A 698 x 530 view on a shown window, with a 640 x 480 document of distinct pixels.
class View : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_shared<Window>();
    window->SetBounds(40, 40, 698, 530);
    // A grey pane lies behind the view, as in the document window.
    pane = std::make_shared<Rectangle>(*window);
    pane->SetBounds(0, 0, 698, 530);
    pane->SetFillColor(kPaneGrey);
    view = std::make_shared<ViewProbe>(*window);
    view->SetBounds(0, 0, 698, 530);
    view->NewMouseDown = [this](const mPoint& p) { Log("down", p); };
    view->NewMouseDrag = [this](const mPoint& p) { Log("drag", p); };
    view->NewMouseUp = [this](const mPoint& p) { Log("up", p); };
    view->ColorPicked = [this](Color c) { picked.push_back(c); };
    ASSERT_TRUE(ShowAndWait(*window));
    doc = std::make_shared<TesselPicture>(640, 480, 72, "Test");
    ASSERT_FALSE(doc->geterror());
    Picture& background = *doc->GetCanvas();
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) background.SetPixel(x, y, Pattern(x, y));
  }
  void TearDown() override { HoldKeys(false, false, false); }

  void Show() {
    view->SetPicture(doc);
    view->CenterPicture();
  }
  void Log(const char* what, const mPoint& p) {
    events.push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
  }
  // A press and release at one point with the given keys held.
  void Click(int x, int y, bool space, bool command, bool option) {
    HoldKeys(space, command, option);
    PressOn(*view, x, y);
    ReleaseOn(*view, x, y);
    HoldKeys(false, false, false);
  }
  void ZoomIn(int x, int y) { Click(x, y, true, true, false); }
  void ZoomOut(int x, int y) { Click(x, y, true, true, true); }
  Color Shown(int x, int y) const { return view->BackingPicture()->Pixel(x, y); }

  static constexpr Color kPaneGrey{0x9F, 0x9F, 0x9F};
  std::shared_ptr<Window> window;
  std::shared_ptr<Rectangle> pane;
  std::shared_ptr<ViewProbe> view;
  std::shared_ptr<TesselPicture> doc;
  std::vector<std::string> events;
  std::vector<Color> picked;
};

TEST_F(View, OpensAtMagnificationOneWithNoDocumentAndStillConverts) {
  EXPECT_EQ(view->Magnification(), 1.0);
  EXPECT_EQ(view->GetCurrentOrigin(), (mPoint{0, 0}));
  EXPECT_EQ(view->GetRealPictureCoordinates(10, 20), (mPoint{10, 20}));
  PressOn(*view, 10, 20);
  ReleaseOn(*view, 10, 20);
  EXPECT_EQ(events, (std::vector<std::string>{"down 10,20", "up 10,20"}));
  // Nothing to draw: these leave the view alone.
  view->Update(mRect{0, 0, 10, 10});
  view->CenterPicture();
  EXPECT_EQ(view->GetCurrentOrigin(), (mPoint{0, 0}));
}

TEST_F(View, ConversionsAtThreeMagnifications) {
  struct Case {
    double magnification;
    mPoint origin;
    mPoint viewPoint, itsPicturePoint;
    mPoint picturePoint, itsViewPoint;
  };
  for (const Case& c : {Case{1.0, {29, 25}, {29, 25}, {0, 0}, {639, 479}, {668, 504}},
                        Case{0.5, {189, 145}, {189, 145}, {0, 0}, {640, 480}, {509, 385}},
                        Case{2.0, {-291, -215}, {1, 1}, {146, 108}, {0, 0}, {-291, -215}}}) {
    SCOPED_TRACE(c.magnification);
    view->SetMagnification(c.magnification);
    Show();
    EXPECT_EQ(view->Center(), (mPoint{320, 240}));
    EXPECT_EQ(view->GetCurrentOrigin(), c.origin);
    EXPECT_EQ(view->GetRealPictureCoordinates(int(c.viewPoint.x), int(c.viewPoint.y)), c.itsPicturePoint);
    EXPECT_EQ(view->GetRealPictureCoordinates(c.viewPoint), c.itsPicturePoint);
    EXPECT_EQ(view->GetRendererCoordinates(int(c.picturePoint.x), int(c.picturePoint.y)), c.itsViewPoint);
  }
}

TEST_F(View, ZoomInReleaseCentresOnThePointUnderThePointer) {
  Show();
  ZoomIn(100, 100);
  EXPECT_EQ(view->Center(), (mPoint{71, 75}));
  EXPECT_DOUBLE_EQ(view->Magnification(), 1.2);
  EXPECT_NEAR(view->GetCurrentOrigin().x, 263.8, 1e-9);
  EXPECT_NEAR(view->GetCurrentOrigin().y, 175, 1e-9);
  EXPECT_EQ(view->GetMouseCursor(), MouseCursor::StandardPointer());
  EXPECT_EQ(view->Mode(), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(View, ZoomStepsStopAtTheirBounds) {
  Show();
  for (double expected : {0.8, 0.6, 0.4, 0.2}) {
    ZoomOut(349, 265);
    EXPECT_NEAR(view->Magnification(), expected, 1e-9);
  }
  const mPoint centre = view->Center();
  ZoomOut(10, 10);
  EXPECT_NEAR(view->Magnification(), 0.2, 1e-9);
  EXPECT_EQ(view->Center(), centre);  // a refused step moves nothing

  view->SetMagnification(0.5);
  ZoomOut(349, 265);
  ZoomOut(349, 265);
  EXPECT_NEAR(view->Magnification(), 0.1, 1e-9);
  ZoomOut(349, 265);
  EXPECT_NEAR(view->Magnification(), 0.1, 1e-9);

  for (int i = 0; i < 40; ++i) ZoomIn(349, 265);
  EXPECT_NEAR(view->Magnification(), 6.1, 1e-9);

  view->SetMagnification(6.0);
  const mPoint before = view->Center();
  ZoomIn(10, 10);
  EXPECT_EQ(view->Magnification(), 6.0);
  EXPECT_EQ(view->Center(), before);
  EXPECT_EQ(view->GetMouseCursor(), MouseCursor::StandardPointer());
}

TEST_F(View, PanStepsDropWhatRoundingLoses) {
  view->SetMagnification(4.0);
  Show();
  HoldKeys(true, false, false);
  PressOn(*view, 300, 200);
  EXPECT_EQ(view->GetMouseCursor(), MouseCursor::HandClosed());
  MoveOn(*view, 308, 200);
  EXPECT_EQ(view->Center(), (mPoint{318, 240}));
  for (int x = 309; x <= 315; ++x) MoveOn(*view, x, 201);
  EXPECT_EQ(view->Center(), (mPoint{318, 240}));
  // Origin follows the centre.
  EXPECT_EQ(view->GetCurrentOrigin(), (mPoint{349 - 318 * 4.0, 265 - 240 * 4.0}));
  // Back where it was pressed: the release re-centres the document.
  MoveOn(*view, 300, 200);
  ReleaseOn(*view, 300, 200);
  EXPECT_EQ(view->Center(), (mPoint{320, 240}));
  EXPECT_EQ(view->GetMouseCursor(), MouseCursor::StandardPointer());
  EXPECT_TRUE(events.empty());
}

TEST_F(View, CursorAndPickerModeFollowTheKeysOnEntryAndMovement) {
  struct Case {
    bool space, command, option;
    std::shared_ptr<MouseCursor> cursor;
    int picking;  // 1 set, 0 cleared, -1 unchanged
  };
  const Case cases[] = {
      {true, true, true, MouseCursor::MagnifySmaller(), -1},
      {true, true, false, MouseCursor::MagnifyLarger(), -1},
      {false, true, false, cursorpick(), 1},
      {false, true, true, cursorpick(), 1},
      {true, false, false, MouseCursor::HandOpen(), -1},
      {true, false, true, MouseCursor::HandOpen(), -1},
      {false, false, true, MouseCursor::StandardPointer(), 0},
      {false, false, false, MouseCursor::StandardPointer(), 0},
  };
  for (bool before : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.space << c.command << c.option << " picking before " << before);
      // Set the mode to `before` first.
      HoldKeys(false, before, false);
      EnterOn(*view, 5, 5);
      ASSERT_EQ(view->Picking(), before);
      HoldKeys(c.space, c.command, c.option);
      MoveOn(*view, 6, 6);
      EXPECT_EQ(view->GetMouseCursor(), c.cursor);
      EXPECT_EQ(view->Picking(), c.picking < 0 ? before : c.picking == 1);
      ExitFrom(*view);
      EXPECT_EQ(view->GetMouseCursor(), MouseCursor::StandardPointer());
      EXPECT_FALSE(view->Picking());
    }
}

TEST_F(View, PickerPressRaisesTheShownColourOnceAndTakesNoRelease) {
  Show();
  HoldKeys(false, true, false);
  EnterOn(*view, 100, 100);
  MoveOn(*view, 129, 125);  // picture point (100, 100)
  PressOn(*view, 129, 125);
  MoveOn(*view, 140, 130);
  ReleaseOn(*view, 140, 130);
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0], Pattern(100, 100));
  EXPECT_TRUE(events.empty());
  // Outside the document it picks what the view shows there.
  PressOn(*view, 2, 2);
  ReleaseOn(*view, 2, 2);
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked[1], Shown(2, 2));
}

TEST_F(View, PickerModeIsTheOneLastDecidedByMovement) {
  Show();
  EnterOn(*view, 100, 100);
  MoveOn(*view, 100, 100);
  // Command goes down without the pointer moving: the press draws.
  HoldKeys(false, true, false);
  PressOn(*view, 100, 100);
  ReleaseOn(*view, 100, 100);
  EXPECT_EQ(events, (std::vector<std::string>{"down 71,75", "up 71,75"}));
  EXPECT_TRUE(picked.empty());
  // Moving decides picking; letting go of Command without moving keeps it.
  MoveOn(*view, 101, 100);
  HoldKeys(false, false, false);
  PressOn(*view, 101, 100);
  ReleaseOn(*view, 101, 100);
  EXPECT_EQ(picked.size(), 1u);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(View, DrawingPressesArriveInPicturePixelsAlsoOutsideTheDocument) {
  view->SetMagnification(2.0);
  Show();
  PressOn(*view, 1, 1);        // (146, 108)
  MoveOn(*view, 1, 1);         // the same pixel: no drag
  MoveOn(*view, 0, 1);         // (145.5 rounds away from zero to 146)
  MoveOn(*view, -40, 600);     // over the surroundings, and beyond the view
  ReleaseOn(*view, 697, 529);  // (494, 372)
  EXPECT_EQ(events, (std::vector<std::string>{"down 146,108", "drag 146,108", "drag 126,408", "up 494,372"}));
  EXPECT_EQ(view->Mode(), 0);
}

// The pixel each view pixel shows, worked out from the edges floor(p x m + origin).
void ExpectShowsDocument(const Picture& shown, const Picture& document, double m, mPoint origin) {
  const auto edge = [m](int p, double o) { return int(std::floor(p * m + o)); };
  int mismatches = 0;
  for (int py = 0; py < document.Height(); ++py)
    for (int vy = std::max(0, edge(py, origin.y)); vy < std::min(shown.Height(), edge(py + 1, origin.y)); ++vy)
      for (int px = 0; px < document.Width(); ++px)
        for (int vx = std::max(0, edge(px, origin.x)); vx < std::min(shown.Width(), edge(px + 1, origin.x)); ++vx)
          if (shown.Pixel(vx, vy) != document.Pixel(px, py) && ++mismatches < 5)
            ADD_FAILURE() << "view " << vx << "," << vy << " should show " << px << "," << py;
  EXPECT_EQ(mismatches, 0);
}

TEST_F(View, RepaintedPartsMatchAFullRenderWithoutSeams) {
  // A visible layer over half the document, so the composite is more than the background.
  auto layer = mLayer::New(640, 480, 4);
  ASSERT_TRUE(layer);
  layer->GetGraphics().ForeColor = Color(0, 0, 255);
  layer->GetGraphics().FillRect(0, 0, 640, 480);
  layer->theMask->GetGraphics().ForeColor = Color(0, 0, 0);
  layer->theMask->GetGraphics().FillRect(0, 0, 320, 480);
  doc->layers.push_back(layer);
  const auto composite = doc->GetPicture();
  for (double m : {0.25, 0.6, 1.0, 1.2, 2.6}) {
    SCOPED_TRACE(m);
    view->SetMagnification(m);
    Show();
    view->RenderPicture(mPoint{300.5, 201.25});  // fractional origins
    const mPoint origin = view->GetCurrentOrigin();
    ExpectShowsDocument(*view->BackingPicture(), *composite, m, origin);
    const auto full = Picture::New(698, 530);
    std::copy_n(view->BackingPicture()->ConstBits(), 698 * 530, full->Bits());
    // Wipe and repaint in uneven tiles, which must meet exactly.
    view->EraseRect(0, 0, 698, 530);
    for (int y = 0; y < 480; y += 37)
      for (int x = 0; x < 640; x += 23)
        view->Update(mRect{double(x), double(y), double(std::min(23, 640 - x)), double(std::min(37, 480 - y))});
    int differing = 0;
    for (int y = 0; y < 530; ++y)
      for (int x = 0; x < 698; ++x) differing += full->Pixel(x, y) != Shown(x, y);
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(View, UpdateRepaintsOnlyItsRectangle) {
  Show();  // origin (29, 25) at magnification 1
  Picture& background = *doc->GetCanvas();
  background.GetGraphics().ForeColor = Color(255, 0, 0);
  background.GetGraphics().FillRect(0, 0, 640, 480);
  view->Update(mRect{10, 20, 5, 3});
  for (int y = 40; y < 52; ++y)
    for (int x = 34; x < 50; ++x) {
      const bool inside = x >= 39 && x < 44 && y >= 45 && y < 48;
      EXPECT_EQ(Shown(x, y), inside ? Color(255, 0, 0) : Pattern(x - 29, y - 25)) << x << "," << y;
    }
  // Empty or negative rectangles change nothing.
  for (const mRect& r : {mRect{0, 0, 0, 10}, mRect{0, 0, 10, -1}, mRect{5, 5, -3, -3}}) view->Update(r);
  EXPECT_EQ(Shown(29, 25), Pattern(0, 0));
  // Half outside: grey beside the document until the next render.
  view->Update(mRect{-4, 0, 8, 2});
  EXPECT_EQ(Shown(25, 25), kScreenGrey);
  EXPECT_EQ(Shown(28, 26), kScreenGrey);
  EXPECT_EQ(Shown(29, 25), Color(255, 0, 0));
  EXPECT_EQ(Shown(24, 25), kPaneGrey);
  view->Refresh();
  EXPECT_EQ(Shown(25, 25), kPaneGrey);
}

// The screen is asked to repaint only what an update changed, at any magnification:
// a stroke's frames cost its dabs, not the whole view.
TEST_F(View, UpdateTellsTheScreenOfItsRectangleOnly) {
  for (double m : {1.0, 0.6, 2.6}) {
    SCOPED_TRACE(m);
    view->SetMagnification(m);
    Show();
    Picture& shown = *view->BackingPicture();
    int left = 0, top = 0, right = 0, bottom = 0;
    shown.TakeUnshownChanges(left, top, right, bottom);  // what showing the document changed
    view->Update(mRect{320, 240, 10, 6});                // at the centre, shown at each
    ASSERT_TRUE(shown.TakeUnshownChanges(left, top, right, bottom));
    EXPECT_LE(right - left, int(std::ceil(10 * m)) + 2);
    EXPECT_LE(bottom - top, int(std::ceil(6 * m)) + 2);
  }
}

TEST_F(View, ClearShowsGreyAndKeepsTheMagnification) {
  view->SetMagnification(0.5);
  Show();
  view->Clear();
  EXPECT_EQ(Shown(0, 0), kScreenGrey);
  EXPECT_EQ(Shown(349, 265), kScreenGrey);
  view->Update(mRect{0, 0, 640, 480});  // no document: nothing drawn
  EXPECT_EQ(Shown(349, 265), kScreenGrey);
  view->SetPicture(doc);
  EXPECT_EQ(view->GetCurrentOrigin(), (mPoint{189, 145}));
  // Below magnification 1 a view pixel shows the last picture pixel whose edge lies
  // at or before it: pixels 0 and 1 both start at 189.
  EXPECT_EQ(Shown(189, 145), Pattern(1, 1));
  // The render erased all around the document: the erase shows the pane behind.
  for (auto [x, y] : {std::pair{0, 0}, {188, 300}, {509, 300}, {300, 144}, {300, 385}, {697, 529}})
    EXPECT_EQ(Shown(x, y), kPaneGrey) << x << "," << y;
}

TEST_F(View, PaintAfterAResizeKeepsTheCentreInTheMiddle) {
  Show();
  view->SetBounds(0, 0, 400, 300);
  view->Refresh();
  EXPECT_EQ(view->GetCurrentOrigin(), (mPoint{200 - 320, 150 - 240}));
  EXPECT_EQ(Shown(200, 150), Pattern(320, 240));
}

// Renders yield between bands of rows. The window resized by its frame meanwhile
// (as a user does while a large picture draws) waits until the render is done: the
// render goes on into the picture it began with, then the view takes its new size
// and shows the document whole.
TEST_F(View, AWindowResizedWhileARenderYieldsWaitsForItsEnd) {
  view->LockRight = true;
  view->LockBottom = true;
  const auto composite = doc->GetPicture();
  int width = 698;
  for (double m : {1.0, 2.0, 0.5}) {
    SCOPED_TRACE(m);
    view->SetMagnification(m);
    Show();
    const std::weak_ptr<Picture> drawnInto = view->BackingPicture();
    width -= 40;
    AtNextTurnOfTheLoop([&] { ResizeByItsFrame(*window, width, 530); });
    LetTheNextYieldTurnTheLoop();
    view->RenderPicture(mPoint{320, 240});
    EXPECT_EQ(view->BackingPicture(), drawnInto.lock());
    for (int turns = 0; turns < 100 && view->Width() != width; ++turns) Wait(5);
    ASSERT_EQ(view->Width(), width);
    Wait(20);  // the new size's Paint
    EXPECT_EQ(view->BackingPicture()->Width(), width);
    view->RenderPicture(mPoint{320, 240});
    ExpectShowsDocument(*view->BackingPicture(), *composite, m, view->GetCurrentOrigin());
  }
}

// The canvas given a picture of a new size as a render yields (a paint that catches
// up with the size the window system gave it): the render goes on into the picture it
// began with, never into one let go of, and the next shows the document whole.
TEST_F(View, ACanvasGivenANewPictureWhileARenderYieldsIsNotWrittenAfter) {
  for (double m : {1.0, 2.0, 0.5}) {
    SCOPED_TRACE(m);
    view->SetMagnification(m);
    Show();
    const std::weak_ptr<Picture> drawnInto = view->BackingPicture();
    AtNextTurnOfTheLoop([&] { view->SetBounds(0, 0, view->Width() - 40, 530); });
    LetTheNextYieldTurnTheLoop();
    view->RenderPicture(mPoint{320, 240});
    EXPECT_NE(view->BackingPicture(), drawnInto.lock());
    view->RenderPicture(mPoint{320, 240});
    ExpectShowsDocument(*view->BackingPicture(), *doc->GetPicture(), m, view->GetCurrentOrigin());
  }
}

// A second render asked for while one yields (by a timer's tick, as the coordinate
// window's) comes after the first is done, so the view ends showing the second.
TEST_F(View, ARenderAskedForWhileOneYieldsComesAfterIt) {
  const auto composite = doc->GetPicture();
  Show();
  std::vector<std::string> order;
  TickDuringNextYield tick([&] {
    order.push_back("second render");
    view->SetMagnification(2.0);
  });
  view->RenderPicture(mPoint{100, 100});
  order.push_back("first render done");
  for (int turns = 0; turns < 100 && !tick.Ticked(); ++turns) Wait(5);
  EXPECT_EQ(order, (std::vector<std::string>{"first render done", "second render"}));
  ExpectShowsDocument(*view->BackingPicture(), *composite, 2.0, view->GetCurrentOrigin());
}

// The picture closed while the view renders it (the view cleared, by a timer's tick,
// and nothing else holding it) goes once the render is done.
TEST_F(View, APictureClosedWhileARenderYieldsGoesWhenItIsDone) {
  Show();
  const std::weak_ptr<TesselPicture> watched = doc;
  doc.reset();  // the view holds it alone
  TickDuringNextYield tick([&] { view->Clear(); });
  view->RenderPicture(mPoint{320, 240});
  EXPECT_EQ(Shown(349, 265), Pattern(320, 240));
  for (int turns = 0; turns < 100 && !tick.Ticked(); ++turns) Wait(5);
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(Shown(349, 265), kScreenGrey);
}

// True when row y of both pictures has the same pixels.
bool AllSame(const Picture& a, const Picture& b, int y) {
  for (int x = 0; x < a.Width(); ++x)
    if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

// A render yields between bands, which shows its first bands at once. Once it is
// done the screen shows the whole of it, before the work that asked for it goes on
// (a new picture's thumbnails, which may take long without a yield), on either road.
TEST_F(View, ARenderThatYieldedIsOnTheScreenWholeWhenItIsDone) {
  auto inverted = std::make_shared<TesselPicture>(640, 480, 72, "Inverted");
  ASSERT_FALSE(inverted->geterror());
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const Color c = Pattern(x, y);
      inverted->GetCanvas()->SetPixel(x, y, Color(255 - c.red, 255 - c.green, 255 - c.blue));
    }
  for (double m : {1.0, 2.0, 0.5}) {
    SCOPED_TRACE(m);
    view->SetMagnification(m);
    Show();
    Wait(20);  // the screen shows the document
    LetTheNextYieldTurnTheLoop();
    view->SetPicture(inverted);
    const auto shown = OnTheScreen(*view);
    ASSERT_TRUE(shown);
    int rowsNotShown = 0;
    for (int y = 0; y < 530; ++y) rowsNotShown += !AllSame(*shown, *view->BackingPicture(), y);
    EXPECT_EQ(rowsNotShown, 0);
    view->SetPicture(doc);
  }
}

TEST(PickerCursor, OneSharedCursorWithItsHotSpotOnThePipettesTip) {
  EXPECT_EQ(cursorpick(), cursorpick());
  EXPECT_EQ(cursorpick()->HotSpotX(), kPickerHotSpotX);
  EXPECT_EQ(cursorpick()->HotSpotY(), kPickerHotSpotY);
  const auto picture = PickerCursorPicture();
  ASSERT_TRUE(picture && picture->HasMask());
  const auto mask = picture->Mask();
  EXPECT_EQ(mask->Pixel(kPickerHotSpotX, kPickerHotSpotY), Color(0, 0, 0));  // the tip shows
  EXPECT_EQ(mask->Pixel(15, 15), Color(255, 255, 255));                      // clear around it
  EXPECT_EQ(picture->Pixel(4, 10), Color(255, 255, 255));                    // the glass
}

}  // namespace
}  // namespace tessel
