// When a box or dialog goes, the keyboard goes back to the window that should have it
// next, and there to the control that had it: every road that shows something
// modally, a window shown on its own over another, closed while it holds the
// keyboard, and a box shown while no window, or a floating one, was in front. On a
// real X server (with a window manager and without), where users meet it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/answers/modal.h"
#include "platform/answers/qt_responder.h"
#include "platform/internal/control_impl.h"
#include "platform/internal/keyboard_handoff.h"
#include "platform/internal/window_impl.h"
#include "platform/windows/push_button.h"
#include "platform/windows/text_field.h"
#include "platform/windows/window.h"
#include "support/user_input.h"

namespace tessel {
namespace {

// Runs act on the modal widget of type T once it is shown and active.
template <class T>
void WhenActive(std::function<void(T*)> act) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act, poll] {
    auto* shown = qobject_cast<T*>(QApplication::activeModalWidget());
    if (shown != nullptr && QApplication::activeWindow() == shown) {
      act(shown);
      return;
    }
    QTimer::singleShot(10, *poll);
  };
  QTimer::singleShot(0, *poll);
}

// A small window with a Cancel button that closes it, as the program's dialogs have.
struct SmallWindow {
  SmallWindow() {
    window->SetFrameKind(Window::Frame::Sheet);
    window->SetBounds(0, 0, 200, 100);
    cancel->SetCancel(true);
    cancel->Action = [this] { window->CloseWindow(); };
  }
  std::unique_ptr<Window> window = std::make_unique<Window>();
  std::shared_ptr<PushButton> cancel = std::make_shared<PushButton>(*window);
};

void EscapeWhenActive() {
  WhenActive<QWidget>([](QWidget* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
}

class FocusReturn : public ::testing::Test {
 protected:
  void SetUp() override {
    document.SetBounds(0, 0, 600, 400);
    first->SetBounds(10, 10, 120, 22);
    field->SetBounds(10, 40, 120, 22);
    ASSERT_TRUE(testing::ActivateAndWait(document));
    field->SetFocus();  // not the first in the tab order
    ASSERT_TRUE(field->HasFocus());
  }

  // The document window has the keyboard again, and its field has it there.
  ::testing::AssertionResult KeyboardIsTheDocumentsAgain() {
    if (!testing::WaitForTheKeyboard(*document.Impl().Widget(), 10000))
      return ::testing::AssertionFailure() << "the document window does not have the keyboard";
    if (!field->HasFocus()) return ::testing::AssertionFailure() << "its field lost the keyboard";
    return ::testing::AssertionSuccess();
  }

  std::shared_ptr<QtResponder> desktop = std::make_shared<QtResponder>();
  ResponderScope use{desktop};
  Window document;
  std::shared_ptr<TextField> first = std::make_shared<TextField>(document);
  std::shared_ptr<TextField> field = std::make_shared<TextField>(document);
};

TEST_F(FocusReturn, EveryModalRoadGivesTheKeyboardBack) {
  struct Road {
    std::string name;
    std::function<void(Window& document)> run;
  };
  const Road roads[] = {
      {"message box",
       [](Window&) {
         EscapeWhenActive();
         MsgBox("Close it anyway?", kMsgBoxOKCancel);
       }},
      {"file dialog",
       [](Window&) {
         WhenActive<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
         OpenDialog().ShowModal();
       }},
      {"colour dialog",
       [](Window&) {
         Color color(10, 20, 30);
         WhenActive<QColorDialog>([](QColorDialog* dialog) { dialog->reject(); });
         SelectColor(color, "Pick");
       }},
      {"window shown modally within it",
       [](Window& document) {
         SmallWindow small;
         EscapeWhenActive();
         small.window->ShowModalWithin(document);
       }},
      {"window shown modally",
       [](Window&) {
         SmallWindow small;
         EscapeWhenActive();
         small.window->ShowModal();
       }},
      {"window let go as it closes",
       [](Window&) {
         SmallWindow small;
         Window* shown = small.window.get();
         shown->Close = [&small] { small.window.reset(); };
         EscapeWhenActive();
         shown->ShowModal();
       }},
  };
  for (const Road& road : roads) {
    road.run(document);
    EXPECT_TRUE(KeyboardIsTheDocumentsAgain()) << road.name;
    ASSERT_TRUE(testing::ActivateAndWait(document));
    field->SetFocus();
  }
}

// A sheet shown on its own belongs to the window in front; closed while it holds the
// keyboard, it hands it back.
TEST_F(FocusReturn, ASheetShownOnItsOwnGivesTheKeyboardBack) {
  SmallWindow small;
  ASSERT_TRUE(testing::ActivateAndWait(*small.window));
  small.window->CloseWindow();
  EXPECT_TRUE(KeyboardIsTheDocumentsAgain());
}

// Whatever showed a box, and whatever window was in front, the box belongs to the
// window it serves and the keyboard goes there after it: a box shown while no window
// is active (as when it follows another box), one shown while a floating window is in
// front, a window shown within the floating window goes back to it, and the box a
// dialog of Qt's own shows goes back to that dialog.
TEST_F(FocusReturn, TheKeyboardGoesToTheWindowThatShouldHaveItNext) {
  Window points;
  points.SetFrameKind(Window::Frame::Floating);
  points.SetBounds(650, 0, 120, 80);
  points.Show();
  QWidget* documentWidget = document.Impl().Widget();

  // The window the box was shown within, as it was shown.
  const QWidget* boxParent = nullptr;
  const auto escapeNoting = [&boxParent] {
    WhenActive<QMessageBox>([&boxParent](QMessageBox* box) {
      boxParent = box->parentWidget();
      QTest::keyClick(box, Qt::Key_Escape);
    });
  };

  ASSERT_TRUE(testing::DeactivateAll());
  escapeNoting();
  MsgBox("Quit anyway?", kMsgBoxOKCancel);
  EXPECT_EQ(boxParent, documentWidget) << "shown while no window is active";
  EXPECT_TRUE(KeyboardIsTheDocumentsAgain()) << "shown while no window is active";

  ASSERT_TRUE(testing::ActivateAndWait(points));
  escapeNoting();
  MsgBox("Close it anyway?", kMsgBoxOKCancel);
  EXPECT_EQ(boxParent, documentWidget) << "shown while the floating window is in front";
  EXPECT_TRUE(KeyboardIsTheDocumentsAgain()) << "shown while the floating window is in front";

  // A window shown within the floating window belongs to it, not to the document
  // window behind.
  ASSERT_TRUE(testing::ActivateAndWait(points));
  {
    SmallWindow within;
    EscapeWhenActive();
    within.window->ShowModalWithin(points);
  }
  QWidget* pointsWidget = points.Impl().Widget();
  EXPECT_TRUE(QTest::qWaitFor([pointsWidget] { return QApplication::activeWindow() == pointsWidget; }, 2000))
      << "shown within the floating window";

  // The file dialog asks its own question; once answered, the dialog has the keyboard.
  bool dialogHadItAgain = false;
  WhenActive<QFileDialog>([&dialogHadItAgain](QFileDialog* dialog) {
    QMessageBox question(QMessageBox::Warning, "Save Picture", "Replace it?", QMessageBox::Yes | QMessageBox::No,
                         dialog);
    EscapeWhenActive();
    question.exec();
    dialogHadItAgain = QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, 2000);
    dialog->reject();
  });
  SaveAsDialog().ShowModal();
  EXPECT_TRUE(dialogHadItAgain) << "the file dialog's own question";
  EXPECT_TRUE(KeyboardIsTheDocumentsAgain()) << "after the file dialog";
}

// The X server's changes of the keyboard among the program's windows, counted as they
// come: the sign that the window system has answered a request for the keyboard.
class XKeyboardMoves : public QAbstractNativeEventFilter {
 public:
  XKeyboardMoves() { qApp->installNativeEventFilter(this); }
  ~XKeyboardMoves() override { qApp->removeNativeEventFilter(this); }
  XKeyboardMoves(const XKeyboardMoves&) = delete;
  XKeyboardMoves& operator=(const XKeyboardMoves&) = delete;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type == "xcb_generic_event_t" &&
        (static_cast<xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_FOCUS_IN)
      ++count;
    return false;
  }
  int count = 0;
};

// While a dialog shown within the document window is open, the windows it stands
// over (the document window, the floating window over it) cannot take the keyboard:
// asked to, the window system leaves it with the dialog or hands it back there (Qt
// hands a floating window's to the window it belongs to, which the dialog stands
// over), and keys typed then go into the dialog.
TEST_F(FocusReturn, AnOpenDialogKeepsTheKeyboardFromTheWindowsItStandsOver) {
  Window points;
  points.SetFrameKind(Window::Frame::Floating);
  points.SetBounds(650, 0, 120, 80);
  ASSERT_TRUE(testing::ShowAndWait(points));
  SmallWindow dialog;
  auto name = std::make_shared<TextField>(*dialog.window);
  name->SetBounds(10, 10, 120, 22);
  // Where the keyboard went, asked for the window; empty while the dialog keeps it.
  const auto askFor = [&name](Window& under, QWidget& shown) -> std::string {
    XKeyboardMoves moves;
    name->SetText("");
    under.Impl().Widget()->activateWindow();
    // A window manager may answer by leaving the keyboard where it is; no change comes
    // then.
    static_cast<void>(QTest::qWaitFor([&moves] { return moves.count > 0; }, 1000));
    if (!testing::WaitForTheKeyboard(shown, 10000)) return "taken";
    // A key typed while the window system still moves the keyboard about may go to a
    // window the dialog stands over, and be dropped; one typed once it has settled
    // reaches the dialog.
    for (int key = 0; key < 5; ++key) {
      QProcess::execute("xdotool", {"type", "k"});
      if (QTest::qWaitFor([&name] { return !name->Text().empty(); }, 3000)) return {};
    }
    return "keys lost";
  };
  std::vector<std::string> taken;
  WhenActive<QWidget>([&](QWidget* shown) {
    name->SetFocus();
    if (!testing::WaitForTheKeyboard(*shown)) taken.push_back("the dialog never had the keyboard");
    for (Window* under : {&document, &points}) {
      if (!taken.empty()) break;  // the keyboard is elsewhere: the next ask says nothing
      if (const std::string went = askFor(*under, *shown); !went.empty())
        taken.push_back((under == &document ? "the document window: " : "the floating window: ") + went);
    }
    QTest::keyClick(shown, Qt::Key_Escape);
  });
  dialog.window->ShowModalWithin(document);
  EXPECT_EQ(taken, std::vector<std::string>{});
}

// A window closed while another holds the keyboard leaves it there.
TEST_F(FocusReturn, AWindowClosedWithoutTheKeyboardTakesNothing) {
  SmallWindow small;
  ASSERT_TRUE(testing::ShowAndWait(*small.window));
  Window elsewhere;
  ASSERT_TRUE(testing::ActivateAndWait(elsewhere));
  small.window->CloseWindow();
  QTest::qWait(50);
  EXPECT_EQ(QApplication::activeWindow(), elsewhere.Impl().Widget());
}

// A window hidden while Qt still names it the active one (as it is until the next
// activation, and while it waits to be let go) owns no box: a box made on it would be
// destroyed with it in the middle of its own loop.
TEST(BoxOwner, AHiddenWindowQtStillNamesActiveOwnsNoBox) {
  Window going;
  going.SetBounds(0, 0, 200, 100);
  ASSERT_TRUE(testing::ActivateAndWait(going));
  going.Hide();
  QApplication::setActiveWindow(going.Impl().Widget());
  ASSERT_EQ(QApplication::activeWindow(), going.Impl().Widget());
  EXPECT_NE(BoxOwner(), going.Impl().Widget());
}

}  // namespace
}  // namespace tessel
