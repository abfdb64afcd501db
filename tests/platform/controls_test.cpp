/*
 * Tests that the toolkit's controls pass their state to the Qt widgets behind them and report back
 * what the user does. These cases cover bounds and containers, text properties, button actions,
 * Return and Escape routing, menus, sliders, separators and stacking order. Each test gets a fresh
 * 400 by 300 window from the fixture. The helpers read a control's bounds in window pixels, reach
 * its widget through Impl(), and click that widget's centre. Tests drive each control both through
 * its own setters and through QTest input on the widget, then compare what the callbacks recorded.
 * Tests that send input first call ShowAndWait so that the events reach a shown widget.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include "platform/internal/control_impl.h"
#include "platform/internal/window_impl.h"
#include "platform/pictures/picture.h"
#include "platform/windows/bevel_button.h"
#include "platform/windows/check_box.h"
#include "platform/windows/group_box.h"
#include "platform/windows/popup_menu.h"
#include "platform/windows/push_button.h"
#include "platform/windows/rectangle.h"
#include "platform/windows/separator.h"
#include "platform/windows/slider.h"
#include "platform/windows/static_text.h"
#include "platform/windows/text_field.h"
#include "platform/windows/window.h"
#include "support/user_input.h"

namespace tessel {
namespace {

// Returns left, top, width and height in that order, all in window pixels even for a control
// inside a container, so tests compare against four-element vectors.
std::vector<int> BoundsOf(const Control& control) {
  return {control.Left(), control.Top(), control.Width(), control.Height()};
}

// Tests cast this widget to the concrete Qt class they expect the control to use, such as QLabel
// or QComboBox.
QWidget* WidgetOf(Control& control) { return control.Impl().Widget(); }

// The click point is the centre of the widget's own rect, in the widget's coordinates, so it does
// not depend on where the control sits in the window.
void Click(Control& control) {
  QTest::mouseClick(WidgetOf(control), Qt::LeftButton, {}, WidgetOf(control)->rect().center());
}

// Every control in a test is created on this window, whose 400 by 300 size is the base for the
// resizing numbers below.
class Controls : public ::testing::Test {
 protected:
  void SetUp() override { window.SetBounds(0, 0, 400, 300); }
  Window window;
};

// The group is locked only to the right and bottom, so it moves when the window grows. Its content
// moves with it and keeps its offset inside the group.
TEST_F(Controls, ContentFollowsItsContainer) {
  auto group = std::make_shared<GroupBox>(window);
  group->SetBounds(200, 100, 150, 120);
  group->LockLeft = false;
  group->LockTop = false;
  group->LockRight = true;
  group->LockBottom = true;
  auto label = std::make_shared<StaticText>(window);
  label->SetTextSize(9);  // a line of it fits the label's height
  label->SetBounds(210, 110, 50, 13);
  label->SetContainer(group.get());
  // This slider is locked right inside the group, so its width follows the group's width while its
  // left edge keeps its offset.
  auto stretched = std::make_shared<Slider>(window);  // grows with the group's width
  stretched->SetBounds(210, 150, 100, 12);
  stretched->LockRight = true;
  stretched->SetContainer(group.get());
  // Window pixels stay the control's own; the widget sits in the group's.
  EXPECT_EQ(BoundsOf(*label), (std::vector<int>{210, 110, 50, 13}));
  // Subtracting the group's origin, 210-200 and 110-100, gives the widget geometry in the group's
  // coordinates.
  EXPECT_EQ(WidgetOf(*label)->geometry(), QRect(10, 10, 50, 13));

  window.OpenWindow();
  // The window grows by 30 wide and 20 tall, so the group moves from 200,100 to 230,120 at the
  // same size. The label and slider move by the same 30,20.
  window.SetBounds(0, 0, 430, 320);  // the group keeps its distance from the corner
  EXPECT_EQ(BoundsOf(*group), (std::vector<int>{230, 120, 150, 120}));
  EXPECT_EQ(BoundsOf(*label), (std::vector<int>{240, 130, 50, 13}));
  EXPECT_EQ(BoundsOf(*stretched), (std::vector<int>{240, 170, 100, 12}));

  // The group is now 30 wider (180 against 150), so the slider grows from 100 to 130. The label
  // stays at offset 10,10 and lands at -90,10 in window pixels.
  group->SetBounds(-100, 0, 180, 120);  // parked off the window, and wider
  EXPECT_EQ(BoundsOf(*label), (std::vector<int>{-90, 10, 50, 13}));
  EXPECT_EQ(BoundsOf(*stretched), (std::vector<int>{-90, 50, 130, 12}));
  // The widget geometry inside the group is unchanged, because only window-pixel bounds follow the
  // group's move.
  EXPECT_EQ(WidgetOf(*label)->geometry(), QRect(10, 10, 50, 13));

  ASSERT_TRUE(testing::ShowAndWait(window));
  // Hiding the container hides the content's widget but leaves the content's own Visible flag as
  // it was, so showing the group again shows the label.
  group->SetVisible(false);
  EXPECT_TRUE(label->Visible());
  EXPECT_FALSE(WidgetOf(*label)->isVisible());
  group->SetVisible(true);
  EXPECT_TRUE(WidgetOf(*label)->isVisible());

  // A container cannot hold itself or its own container; gone, it leaves its content
  // on the window where it was.
  group->SetContainer(label.get());
  // The label lies inside the group, so making the group its container would form a loop, and the
  // request leaves the group with no container.
  EXPECT_EQ(group->Container(), nullptr);
  // Destroying the group moves the label's widget back onto the window's content widget at the
  // label's last window position.
  group.reset();
  EXPECT_EQ(label->Container(), nullptr);
  EXPECT_EQ(BoundsOf(*label), (std::vector<int>{-90, 10, 50, 13}));
  EXPECT_EQ(WidgetOf(*label)->parentWidget(), window.Impl().Content());
  EXPECT_EQ(WidgetOf(*label)->geometry(), QRect(-90, 10, 50, 13));
}

TEST_F(Controls, TextPropertiesReachTheWidget) {
  auto text = std::make_shared<StaticText>(window);
  text->SetText("<b>Tessel 6</b>");
  text->SetTextSize(36);
  text->SetBold(true);
  text->SetHelpTag("Current color");
  text->SetTextColor(Color::FromValue(0xCDCDCD));
  auto* label = static_cast<QLabel*>(WidgetOf(*text));
  // The text holds markup, but the label must show it as plain characters.
  EXPECT_EQ(label->textFormat(), Qt::PlainText);  // shown as typed, never as markup
  EXPECT_EQ(label->text(), QString("<b>Tessel 6</b>"));
  EXPECT_EQ(label->font().pixelSize(), 36);  // a point is a pixel
  EXPECT_TRUE(label->font().bold());
  EXPECT_EQ(label->toolTip(), QString("Current color"));
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0xCD, 0xCD, 0xCD));
  // A negative text size is clamped to zero.
  text->SetTextSize(-4);
  EXPECT_EQ(text->TextSize(), 0);
}

TEST_F(Controls, PushButtonRaisesActionOnlyWhileEnabled) {
  auto button = std::make_shared<PushButton>(window);
  button->SetBounds(10, 10, 80, 20);
  button->SetCaption("Done");
  int actions = 0;
  button->Action = [&] { ++actions; };
  ASSERT_TRUE(testing::ShowAndWait(window));
  // A widget click and Push() each raise Action once. After SetEnabled(false) neither raises it,
  // so the count stays at 2.
  Click(*button);
  button->Push();
  EXPECT_EQ(actions, 2);
  button->SetEnabled(false);
  Click(*button);
  button->Push();
  EXPECT_EQ(actions, 2);
}

TEST_F(Controls, ReturnAndEscapePressTheDefaultAndCancelButtons) {
  auto ok = std::make_shared<PushButton>(window);
  auto cancel = std::make_shared<PushButton>(window);
  auto field = std::make_shared<TextField>(window);
  ok->SetBounds(10, 10, 80, 20);
  cancel->SetBounds(100, 10, 80, 20);
  field->SetBounds(10, 40, 80, 22);
  ok->SetDefault(true);
  cancel->SetCancel(true);
  std::vector<std::string> pressed;
  ok->Action = [&] { pressed.push_back("ok"); };
  cancel->Action = [&] { pressed.push_back("cancel"); };
  std::vector<std::string> windowKeys;
  bool windowTakesKeys = false;
  // The window's KeyDown sees each key first. Returning true takes the key, so no button is
  // pressed.
  window.KeyDown = [&](const std::string& key) {
    windowKeys.push_back(key);
    return windowTakesKeys;
  };
  ASSERT_TRUE(testing::ShowAndWait(window));
  QWidget* top = window.Impl().Widget();
  top->activateWindow();

  // Return and the keypad Enter both press the default button, and Escape presses the cancel
  // button. The window sees them as "\r", "\x03" and "\x1b".
  QTest::keyClick(top, Qt::Key_Return);
  QTest::keyClick(top, Qt::Key_Escape);
  QTest::keyClick(top, Qt::Key_Enter);
  EXPECT_EQ(pressed, (std::vector<std::string>{"ok", "cancel", "ok"}));
  EXPECT_EQ(windowKeys, (std::vector<std::string>{"\r", "\x1b", "\x03"}));

  // Return typed in a field reaches the window too.
  field->SetFocus();
  // Return typed while the field has focus still presses the default button, so the count goes
  // from 3 to 4.
  QTest::keyClick(WidgetOf(*field), Qt::Key_Return);
  EXPECT_EQ(pressed.size(), 4u);

  // A key the window takes presses nothing; nor does a disabled or hidden button.
  windowTakesKeys = true;
  QTest::keyClick(top, Qt::Key_Return);
  windowTakesKeys = false;
  // A disabled default button and a hidden cancel button are both passed over, and the count stays
  // at 4.
  ok->SetEnabled(false);
  QTest::keyClick(top, Qt::Key_Return);
  cancel->SetVisible(false);
  QTest::keyClick(top, Qt::Key_Escape);
  EXPECT_EQ(pressed.size(), 4u);
}

TEST_F(Controls, BevelButtonValueFollowsItsKind) {
  struct Case {
    BevelButton::Kind kind;
    bool start;
    // The third value comes from Push(), which counts the same as a click.
    std::vector<bool> afterClicks;  // Value after each of three clicks
  };
  // A Push button never changes its value by clicking, but keeps a pressed value that code set.
  // Toggle flips on each press. Sticky turns on and stays on.
  const std::vector<Case> cases = {
      {BevelButton::Kind::Push, false, {false, false, false}},
      {BevelButton::Kind::Push, true, {true, true, true}},  // shown pressed by code
      {BevelButton::Kind::Toggle, false, {true, false, true}},
      {BevelButton::Kind::Sticky, false, {true, true, true}},
  };
  ASSERT_TRUE(testing::ShowAndWait(window));
  for (const Case& c : cases) {
    auto button = std::make_shared<BevelButton>(window);
    button->SetBounds(10, 10, 44, 20);
    button->SetCaption("Record Mask");
    button->SetButtonType(c.kind);
    std::vector<bool> seen;
    button->Action = [&] { seen.push_back(button->Value()); };
    // Setting the value from code raises no Action, so only the three presses below are recorded.
    button->SetValue(c.start);  // raises nothing
    EXPECT_TRUE(seen.empty());
    button->SetVisible(true);
    Click(*button);
    Click(*button);
    button->Push();
    // Streaming the kind as an integer shows which case failed.
    EXPECT_EQ(seen, c.afterClicks) << static_cast<int>(c.kind);
  }
}

// The tool button style follows what is set: text only for a caption alone, text beside the icon
// when both are set, and icon only once the caption is empty. The icon size follows the picture's
// 12 by 8.
TEST_F(Controls, BevelButtonShowsItsIconAndCaption) {
  auto button = std::make_shared<BevelButton>(window);
  auto* tool = static_cast<QToolButton*>(WidgetOf(*button));
  button->SetCaption("☞");
  EXPECT_EQ(tool->toolButtonStyle(), Qt::ToolButtonTextOnly);
  EXPECT_EQ(tool->text(), QString::fromUtf8("☞"));
  EXPECT_EQ(tool->focusPolicy(), Qt::NoFocus);
  button->SetIcon(Picture::New(12, 8));
  EXPECT_EQ(tool->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
  EXPECT_EQ(tool->iconSize(), QSize(12, 8));
  button->SetCaption("");
  EXPECT_EQ(tool->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST_F(Controls, APressedBevelButtonLooksPressed) {
  auto released = std::make_shared<BevelButton>(window);
  auto pressed = std::make_shared<BevelButton>(window);
  released->SetBounds(0, 0, 22, 12);
  pressed->SetBounds(30, 0, 22, 12);
  pressed->SetValue(true);
  // (11,6) is the centre of the 22 by 12 button. The pressed button must be more than 20 lightness
  // units darker there than the released one.
  const QColor up = WidgetOf(*released)->grab().toImage().pixelColor(11, 6);
  const QColor down = WidgetOf(*pressed)->grab().toImage().pixelColor(11, 6);
  EXPECT_LT(down.lightness() + 20, up.lightness());
}

TEST_F(Controls, CheckBoxRaisesActionOnEveryChange) {
  auto box = std::make_shared<CheckBox>(window);
  box->SetBounds(10, 10, 120, 20);
  box->SetCaption("Rnd Size From/To:");
  std::vector<bool> seen;
  box->Action = [&] { seen.push_back(box->Value()); };
  ASSERT_TRUE(testing::ShowAndWait(window));
  // The click turns the box on and raises Action with true. SetValue(true) then changes nothing
  // and raises nothing. SetValue(false) raises Action with false.
  Click(*box);
  box->SetValue(true);  // already on: nothing
  box->SetValue(false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_EQ(static_cast<QCheckBox*>(WidgetOf(*box))->text(), QString("Rnd Size From/To:"));
}

TEST_F(Controls, TextFieldOffersEachKeyBeforeItActs) {
  auto field = std::make_shared<TextField>(window);
  field->SetBounds(10, 10, 80, 22);
  std::vector<std::string> keys;
  std::vector<std::string> textsSeen;
  // Every key reaches KeyDown before the field acts on it, Backspace arriving as "\b". Returning
  // true for "x" keeps it out of the text.
  field->KeyDown = [&](const std::string& key) {
    keys.push_back(key);
    return key == "x";  // taken: never typed
  };
  field->TextChange = [&] { textsSeen.push_back(field->Text()); };
  ASSERT_TRUE(testing::ShowAndWait(window));
  field->SetFocus();
  QTest::keyClicks(WidgetOf(*field), "1x2");
  QTest::keyClick(WidgetOf(*field), Qt::Key_Backspace);
  EXPECT_EQ(keys, (std::vector<std::string>{"1", "x", "2", "\b"}));
  // TextChange fires after each edit that changes the text: "1", then "12" since "x" was taken,
  // then "1" after Backspace.
  EXPECT_EQ(textsSeen, (std::vector<std::string>{"1", "12", "1"}));

  // Setting the text from code raises TextChange as well.
  field->SetText("640");
  EXPECT_EQ(textsSeen.back(), "640");
  field->Select(0, 3);
  EXPECT_EQ(field->SelectedText(), "640");
  EXPECT_EQ(field->SelectionStart(), 0);
  EXPECT_EQ(field->SelectionLength(), 3);
  // The start 2 is kept and the length is cut to the one character left in "640", so the selection
  // is "0".
  field->Select(2, 99);  // brought into the text
  EXPECT_EQ(field->SelectedText(), "0");
  field->SetAlignment(TextField::Align::Right);
  EXPECT_TRUE(static_cast<QLineEdit*>(WidgetOf(*field))->alignment() & Qt::AlignRight);
}

TEST_F(Controls, RectanglePaintsItsBorderAndTakesPresses) {
  auto rect = std::make_shared<Rectangle>(window);
  // The rectangle is 8 by 6 with a one-pixel border. The top row and left column take the top-left
  // colour, the right column (x 7) and bottom row (y 5) the bottom-right colour, and the inside
  // the fill.
  rect->SetBounds(10, 10, 8, 6);
  rect->SetFillColor(RGB(0, 0, 50));
  rect->SetBorderWidth(1);
  rect->SetTopLeftColor(RGB(255, 0, 0));
  rect->SetBottomRightColor(RGB(0, 255, 0));
  const QImage image = WidgetOf(*rect)->grab().toImage();
  EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(image.pixel(3, 0)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(image.pixel(0, 3)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(image.pixel(7, 3)), QColor(0, 255, 0));
  EXPECT_EQ(QColor(image.pixel(3, 5)), QColor(0, 255, 0));
  EXPECT_EQ(QColor(image.pixel(3, 3)), QColor(0, 0, 50));

  std::vector<std::string> events;
  bool take = true;
  // Returning true takes the press, so the matching MouseUp follows even when released outside at
  // 30,3. Returning false takes nothing, so no MouseUp is raised.
  rect->MouseDown = [&](int x, int y) {
    events.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    return take;
  };
  rect->MouseUp = [&](int x, int y) { events.push_back("up " + std::to_string(x) + "," + std::to_string(y)); };
  testing::PressOn(*rect, 2, 3);
  testing::ReleaseOn(*rect, 30, 3);  // let go outside: still its release
  take = false;
  testing::PressOn(*rect, 1, 1);
  testing::ReleaseOn(*rect, 1, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"down 2,3", "up 30,3", "down 1,1"}));
}

TEST_F(Controls, PopupMenuChoosesRows) {
  auto menu = std::make_shared<PopupMenu>(window);
  std::vector<int> changes;
  menu->Change = [&] { changes.push_back(menu->ListIndex()); };
  // An empty menu has index -1 and empty text.
  EXPECT_EQ(menu->ListIndex(), -1);
  EXPECT_EQ(menu->Text(), "");
  // The first AddRow chooses row 0 and raises Change with 0. Rows added after it do not change the
  // choice.
  for (const char* unit : {"pixels", "inches", "cm"}) menu->AddRow(unit);
  EXPECT_EQ(menu->ListCount(), 3);
  EXPECT_EQ(menu->Text(), "pixels");  // the first row added is chosen
  menu->SetListIndex(2);
  EXPECT_EQ(menu->Text(), "cm");
  // An index past the last row clears the choice to -1 and raises Change.
  menu->SetListIndex(7);  // outside the list: none
  EXPECT_EQ(menu->ListIndex(), -1);
  EXPECT_EQ(menu->List(1), "inches");
  // Asking for a row outside the list gives empty text.
  EXPECT_EQ(menu->List(3), "");
  EXPECT_EQ(changes, (std::vector<int>{0, 2, -1}));
  // The user's choice comes the same way.
  static_cast<QComboBox*>(WidgetOf(*menu))->setCurrentIndex(1);
  // Setting the combo box's index directly raises Change just as SetListIndex does.
  EXPECT_EQ(changes.back(), 1);
  menu->DeleteAllRows();
  EXPECT_EQ(menu->ListCount(), 0);
}

TEST_F(Controls, SliderKeepsItsValueInRangeAndReportsChanges) {
  auto slider = std::make_shared<Slider>(window);
  slider->SetBounds(20, 44, 100, 22);
  std::vector<int> values;
  slider->ValueChanged = [&] { values.push_back(slider->Value()); };
  slider->SetMaximum(100);
  // 100 is raised. Then 250 is clamped to the maximum, 100, which is no change, so nothing is
  // raised. -5 is clamped to the new minimum, 0, and raised.
  slider->SetValue(100);
  slider->SetValue(250);  // already at the top: nothing
  slider->SetMinimum(0);
  slider->SetValue(-5);
  EXPECT_EQ(slider->Value(), 0);
  EXPECT_EQ(static_cast<QSlider*>(WidgetOf(*slider))->orientation(), Qt::Horizontal);
  ASSERT_TRUE(testing::ShowAndWait(window));
  // Right moves from 0 to 1. PageUp moves from 1 to 21, so the page step is 20.
  QTest::keyClick(WidgetOf(*slider), Qt::Key_Right);   // one line step
  QTest::keyClick(WidgetOf(*slider), Qt::Key_PageUp);  // one page step
  EXPECT_EQ(values, (std::vector<int>{100, 0, 1, 21}));
}

TEST_F(Controls, SeparatorRunsAlongItsLongerSide) {
  auto separator = std::make_shared<Separator>(window);
  // The orientation comes from the bounds alone: 245 by 1 is horizontal and 1 by 566 is vertical.
  separator->SetBounds(0, 611, 245, 1);
  EXPECT_TRUE(separator->Horizontal());
  separator->SetBounds(737, 0, 1, 566);
  EXPECT_FALSE(separator->Horizontal());
}

}  // namespace
}  // namespace tessel

namespace tessel {
namespace {

// Creation order is stacking order, in a container too: where two controls overlap,
// the later one takes the click.
TEST_F(Controls, TheLaterOfTwoOverlappingControlsLiesOnTop) {
  // The box spans x 140 to 266 and the field x 263 to 292, so they overlap at 263 to 266. Point
  // 264 hits the later field, point 262 hits only the box, and 110,180 lies in the group outside
  // both.
  auto group = std::make_shared<GroupBox>(window);
  group->SetBounds(100, 50, 200, 150);
  auto box = std::make_shared<CheckBox>(window);
  box->SetBounds(140, 60, 127, 20);
  box->SetContainer(group.get());
  auto field = std::make_shared<TextField>(window);
  field->SetBounds(263, 61, 30, 16);
  field->SetContainer(group.get());
  QWidget* content = window.Impl().Content();
  EXPECT_EQ(content->childAt(QPoint(264, 65)), WidgetOf(*field));
  EXPECT_EQ(content->childAt(QPoint(262, 65)), WidgetOf(*box));
  // The container itself lies under both.
  EXPECT_EQ(content->childAt(QPoint(110, 180)), WidgetOf(*group));
}

}  // namespace
}  // namespace tessel
