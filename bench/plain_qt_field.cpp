// The typing bench's baseline: a plain Qt program whose window holds one line edit with
// the keyboard, as Qt alone serves it (its input method included). It reports each
// change of the text, and the text once Return is typed, then ends.
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "typed_field_report.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Plain Qt field");
  window.setGeometry(200, 200, 300, 60);
  auto* field = new QLineEdit(&window);
  (new QVBoxLayout(&window))->addWidget(field);
  QObject::connect(field, &QLineEdit::textChanged,
                   [](const QString& text) { tessel::bench::ReportChange(std::size_t(text.size())); });
  QObject::connect(field, &QLineEdit::returnPressed, [&] {
    tessel::bench::ReportText(field->text().toStdString());
    app.quit();
  });
  window.show();
  window.activateWindow();
  field->setFocus();
  return app.exec();
}
