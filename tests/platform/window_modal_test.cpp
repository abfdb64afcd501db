#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCursor>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/internal/control_impl.h"
#include "platform/internal/window_impl.h"
#include "platform/menus/menu_bar.h"
#include "platform/menus/menu_item.h"
#include "platform/runtime/application.h"
#include "platform/windows/push_button.h"
#include "platform/windows/text_field.h"
#include "platform/windows/window.h"
#include "support/user_input.h"
#include "support/window_checks.h"

namespace tessel {
namespace {

// Runs the step once the modal loop has started.
void Later(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

TEST(WindowModal, ShowModalWithinReturnsWhenTheDialogCloses) {
  Window document;
  document.SetBounds(0, 0, 1024, 768);
  ASSERT_TRUE(testing::ShowAndWait(document));
  Window dialog;
  dialog.SetFrameKind(Window::Frame::Sheet);
  dialog.SetCloseBox(false);
  dialog.SetResizable(false);
  dialog.SetBounds(0, 0, 320, 180);
  auto done = std::make_shared<PushButton>(dialog);
  done->SetDefault(true);
  std::vector<std::string> steps;
  done->Action = [&] {
    steps.push_back("done");
    dialog.CloseWindow();
  };
  dialog.Open = [&] { steps.push_back("open"); };
  dialog.Close = [&] { steps.push_back("close"); };
  Later([&] {
    steps.push_back(dialog.Visible() ? "shown" : "hidden");
    EXPECT_EQ(dialog.Impl().Widget()->windowModality(), Qt::WindowModal);
    QTest::keyClick(dialog.Impl().Widget(), Qt::Key_Return);
  });
  dialog.ShowModalWithin(document);
  steps.push_back("returned");
  EXPECT_EQ(steps, (std::vector<std::string>{"open", "shown", "done", "close", "returned"}));
  EXPECT_FALSE(dialog.Visible());
  // Placed over its parent, at its own size.
  EXPECT_EQ(dialog.Width(), 320);
  EXPECT_EQ(dialog.Left(), (1024 - 320) / 2);
  EXPECT_TRUE(dialog.Impl().Widget()->windowFlags().testFlag(Qt::Dialog));
  EXPECT_FALSE(dialog.Impl().Widget()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST(WindowModal, AHandlerMayLetTheWindowGoWhileItIsShown) {
  auto dialog = std::make_unique<Window>();
  auto cancel = std::make_shared<PushButton>(*dialog);
  cancel->SetCancel(true);
  // The dialog's one holder lets go of it as it closes, as the single-instance
  // dialogs do.
  dialog->Close = [&] { dialog.reset(); };
  cancel->Action = [&] { dialog->CloseWindow(); };
  Window* shown = dialog.get();
  Later([&] { QTest::keyClick(shown->Impl().Widget(), Qt::Key_Escape); });
  shown->ShowModal();
  EXPECT_EQ(dialog, nullptr);
}

TEST(WindowModal, HidingEndsTheModalShowing) {
  Window dialog;
  Later([&] { dialog.Hide(); });
  dialog.ShowModal();
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(dialog.Impl().Widget()->windowModality(), Qt::NonModal);
}

TEST(WindowClose, CancelCloseKeepsTheWindowOpen) {
  Window window;
  bool refuse = true;
  int closes = 0;
  window.CancelClose = [&] { return refuse; };
  window.Close = [&] { ++closes; };
  ASSERT_TRUE(testing::ShowAndWait(window));
  window.CloseWindow();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(closes, 0);
  refuse = false;
  window.CloseWindow();
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(closes, 1);
}

TEST(WindowClose, TheQuitSequenceAsksNoWindowAgain) {
  char name[] = "test";
  char* argv[] = {name, nullptr};
  Application app(1, argv);
  app.Register();
  Window window;
  int asked = 0;
  window.CancelClose = [&] {
    ++asked;
    return true;
  };
  // Inside the run loop, as the Quit item runs it, so the loop's end is a real one.
  bool quit = false;
  app.Open = [&] {
    window.Show();
    quit = app.TryQuit();
  };
  app.Run();
  EXPECT_TRUE(quit);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(window.Visible());
}

TEST(WindowKeys, KeysNoControlTakesReachKeyDownWithTheirText) {
  Window window;
  auto field = std::make_shared<TextField>(window);
  field->SetBounds(10, 10, 80, 22);
  std::vector<std::string> keys;
  window.KeyDown = [&](const std::string& key) {
    keys.push_back(key);
    return false;
  };
  ASSERT_TRUE(testing::ShowAndWait(window));
  QWidget* top = window.Impl().Widget();
  field->SetFocus();
  QTest::keyClicks(field->Impl().Widget(), "12");  // typed into the field
  window.ClearFocus();
  EXPECT_FALSE(field->HasFocus());
  QTest::keyClick(top, Qt::Key_Q);
  QTest::keyClick(top, Qt::Key_PageUp);
  QTest::keyClick(top, Qt::Key_Comma);
  EXPECT_EQ(keys, (std::vector<std::string>{"q", "\x0b", ","}));
  EXPECT_EQ(field->Text(), "12");
}

TEST(WindowInFront, ActivateComesEachTimeTheWindowIsActivated) {
  Window first, second;
  int activations = 0;
  first.Activate = [&] { ++activations; };
  ASSERT_TRUE(testing::ShowAndWait(first));
  // Shown in front it has the keyboard, as far as the window manager hands it a window
  // just mapped (a busy one may not in time): each activation from then on is counted.
  testing::WaitForTheKeyboard(*first.Impl().Widget());
  ASSERT_TRUE(testing::ShowAndWait(second));
  ASSERT_TRUE(testing::ActivateAndWait(second));
  const int before = activations;
  for (Window* window : {&first, &second, &first}) ASSERT_TRUE(testing::ActivateAndWait(*window));
  EXPECT_EQ(activations - before, 2);
}

TEST(WindowPointer, MouseIsReadInContentPixels) {
  Window window;
  window.SetBounds(40, 60, 200, 100);
  auto bar = std::make_shared<MenuBar>();  // the content lies below it
  bar->Append(std::make_shared<MenuItem>("FileMenu", "&File"));
  window.SetMenuBar(bar);
  ASSERT_TRUE(testing::ShowAndWait(window));
  ASSERT_GT(window.Impl().Content()->y(), 0);
  const QPoint origin = window.Impl().Content()->mapToGlobal(QPoint(0, 0));
  QCursor::setPos(origin + QPoint(25, 22));
  EXPECT_EQ(window.MouseX(), 25);
  EXPECT_EQ(window.MouseY(), 22);
  QCursor::setPos(origin + QPoint(-5, 300));  // outside: not clamped
  EXPECT_EQ(window.MouseX(), -5);
  EXPECT_EQ(window.MouseY(), 300);
}

TEST(WindowInFront, AFloatingWindowBelongsToTheWindowInFront) {
  Window document;
  ASSERT_TRUE(testing::ActivateAndWait(document));
  Window points;
  points.SetFrameKind(Window::Frame::Floating);
  points.SetResizable(false);
  points.SetBounds(0, 0, 119, 88);
  points.Show();
  QWindow* handle = points.Impl().Widget()->windowHandle();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->transientParent(), document.Impl().Widget()->windowHandle());
  EXPECT_EQ(points.Impl().Widget()->size(), QSize(119, 88));
}

// A document window shown modally within another, and a sheet shown on its own
// while another is in front, belong to that window and are of a kind the window
// system keeps over it; a click on the owner cannot bury them.
TEST(WindowInFront, WindowsThatBelongToAnotherStayOverIt) {
  Window document;
  ASSERT_TRUE(testing::ShowAndWait(document));
  ASSERT_TRUE(testing::ActivateAndWait(document));
  Window dialog;  // a document window with a close box
  dialog.SetResizable(false);
  bool kept = false;
  testing::FrameButtons buttons;
  Later([&] {
    kept = testing::KeptOver(dialog, document);
    buttons = testing::FrameButtonsOf(dialog);
    dialog.CloseWindow();
  });
  dialog.ShowModalWithin(document);
  EXPECT_TRUE(kept);
  EXPECT_EQ(buttons, (testing::FrameButtons{true, false, false}));
  // Shown on its own, it is a window of its own again.
  dialog.Show();
  EXPECT_FALSE(testing::KeptOver(dialog, document));
  dialog.Hide();

  // Shown on its own while the document window is in front: a sheet without a close
  // box, and a floating window with a close box and no other frame button.
  struct Case {
    Window::Frame frame;
    bool closeBox;
    testing::FrameButtons buttons;
  };
  for (const Case c : {Case{Window::Frame::Sheet, false, {false, false, false}},
                       Case{Window::Frame::Floating, true, {true, false, false}}}) {
    ASSERT_TRUE(testing::ActivateAndWait(document));
    Window window;
    window.SetFrameKind(c.frame);
    window.SetCloseBox(c.closeBox);
    window.SetResizable(false);
    window.Show();
    EXPECT_TRUE(testing::KeptOver(window, document)) << int(c.frame);
    EXPECT_EQ(testing::FrameButtonsOf(window), c.buttons) << int(c.frame);
  }
}

TEST(WindowFrame, SizeLimitsHoldForCode) {
  Window window;
  window.SetBounds(0, 0, 800, 600);
  window.SetMinimumSize(1024, 768);  // the window grows to it at once
  EXPECT_EQ(window.Width(), 1024);
  EXPECT_EQ(window.Height(), 768);
  window.SetBounds(0, 0, 800, 40000);
  EXPECT_EQ(window.Width(), 1024);
  EXPECT_EQ(window.Height(), 32000);
  window.SetMaximumSize(2000, 1000);
  EXPECT_EQ(window.Height(), 1000);
  window.SetFrameKind(Window::Frame::Floating);
  window.Show();
  EXPECT_TRUE(window.Impl().Widget()->windowFlags().testFlag(Qt::Tool));
  window.SetBackColor(Color::FromValue(0xBFBFBF));
  EXPECT_TRUE(window.HasBackColor());
  EXPECT_EQ(window.Impl().Widget()->palette().color(QPalette::Window), QColor(0xBF, 0xBF, 0xBF));
}

}  // namespace
}  // namespace tessel
