/*
 * Backs a TextField with a QLineEdit subclass that offers each key to the field's KeyDown first
 * and passes textChanged on to TextChange. Most properties read or write the line edit directly;
 * alignment, border and background colour are also kept in members for their getters. The widget
 * holds a raw pointer to its TextField, which the destructor clears through Detach so that later
 * signals and keys reach no freed field.
 */
#include "platform/windows/text_field.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

#include "platform/internal/control_impl.h"
#include "platform/internal/qt_bridge.h"
#include "platform/windows/key_text.h"

namespace tessel {

// Offers each key to the field's KeyDown before the line edit acts on it.
class TextFieldWidget : public QLineEdit {
 public:
  explicit TextFieldWidget(TextField* owner) : owner_(owner) {
    // QLineEdit sends textChanged for typing and for setText alike, so SetText raises TextChange
    // too.
    connect(this, &QLineEdit::textChanged, this, [this] {
      if (owner_ != nullptr) owner_->Event_TextChange();
    });
  }
  void Detach() { owner_ = nullptr; }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const std::string key = KeyText(*event);
    // Keys for which KeyText gives no text go straight to the line edit; a taken key is accepted
    // and never edits the text.
    if (owner_ != nullptr && !key.empty() && owner_->Event_KeyDown(key)) {
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }

 private:
  TextField* owner_;
};

namespace {

TextFieldWidget* FieldOf(const TextField& field) { return static_cast<TextFieldWidget*>(field.Impl().Widget()); }

Qt::Alignment AlignmentFor(TextField::Align align) {
  switch (align) {
    case TextField::Align::Center:
      // Text is always centred vertically; Default and Left both use the left edge.
      return Qt::AlignVCenter | Qt::AlignHCenter;
    case TextField::Align::Right:
      return Qt::AlignVCenter | Qt::AlignRight;
    case TextField::Align::Default:
    case TextField::Align::Left:
      break;
  }
  return Qt::AlignVCenter | Qt::AlignLeft;
}

}  // namespace

TextField::TextField(Window& window)
    : TextControl(window, std::make_unique<ControlImpl>(QtOwned<TextFieldWidget>::Make(this))) {
  // StrongFocus lets both a click and Tab give the field the focus.
  FieldOf(*this)->setFocusPolicy(Qt::StrongFocus);
}

TextField::~TextField() {
  if (TextFieldWidget* field = FieldOf(*this)) field->Detach();
}

std::string TextField::Text() const {
  const TextFieldWidget* field = FieldOf(*this);
  return field != nullptr ? field->text().toStdString() : std::string();
}

void TextField::SetText(const std::string& text) {
  if (TextFieldWidget* field = FieldOf(*this)) field->setText(QString::fromStdString(text));
}

void TextField::SetAlignment(Align align) {
  align_ = align;
  if (TextFieldWidget* field = FieldOf(*this)) field->setAlignment(AlignmentFor(align));
}

bool TextField::ReadOnly() const {
  const TextFieldWidget* field = FieldOf(*this);
  return field != nullptr && field->isReadOnly();
}
void TextField::SetReadOnly(bool readOnly) {
  if (TextFieldWidget* field = FieldOf(*this)) field->setReadOnly(readOnly);
}

void TextField::SetBorder(bool border) {
  border_ = border;
  if (TextFieldWidget* field = FieldOf(*this)) field->setFrame(border);
}

void TextField::SetBackColor(Color color) {
  backColor_ = color;
  TextFieldWidget* field = FieldOf(*this);
  if (field == nullptr) return;
  QPalette palette = field->palette();
  palette.setColor(QPalette::Base, ToQColor(color));
  field->setPalette(palette);
}

int TextField::SelectionStart() const {
  const TextFieldWidget* field = FieldOf(*this);
  if (field == nullptr) return 0;
  // Without a selection, the cursor position stands as the start of a zero-length selection.
  return field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
}

int TextField::SelectionLength() const {
  const TextFieldWidget* field = FieldOf(*this);
  return field != nullptr ? static_cast<int>(field->selectedText().size()) : 0;
}

void TextField::Select(int start, int length) {
  TextFieldWidget* field = FieldOf(*this);
  if (field == nullptr) return;
  const int size = static_cast<int>(field->text().size());
  // Start is clamped first and length then bounded by what remains: for 5 characters, Select(3,
  // 10) selects characters 3 and 4, and Select(-2, 1) selects the first.
  start = std::clamp(start, 0, size);
  length = std::clamp(length, 0, size - start);
  // A zero length only moves the cursor, which also clears any selection.
  if (length == 0)
    field->setCursorPosition(start);
  else
    field->setSelection(start, length);
}

std::string TextField::SelectedText() const {
  const TextFieldWidget* field = FieldOf(*this);
  return field != nullptr ? field->selectedText().toStdString() : std::string();
}

void TextField::SetFocus() {
  if (TextFieldWidget* field = FieldOf(*this)) field->setFocus(Qt::OtherFocusReason);
}

bool TextField::HasFocus() const {
  const TextFieldWidget* field = FieldOf(*this);
  return field != nullptr && field->hasFocus();
}

// With no KeyDown set the key is not taken and goes on to the line edit.
bool TextField::Event_KeyDown(const std::string& key) { return KeyDown ? KeyDown(key) : false; }
void TextField::Event_TextChange() {
  if (TextChange) TextChange();
}

}  // namespace tessel
