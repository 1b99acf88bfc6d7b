// The floor for the time to a first shown window: a Qt main window of the size of the Zdarki
// window that draws text in the faces Zdarki draws with (a bold label, a list of one row,
// the zodiac symbol), so that loading and first use of those fonts count on both sides.
// Nothing is read. Esc closes it.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QFont face(const char* family, int pixels, bool bold) {
  QFont font(QString::fromLatin1(family));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QLabel* labelIn(QWidget* parent, const QString& text, const QFont& font) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  return label;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.setFont(face("DejaVu Sans Condensed", 11, false));
  auto* area = new QWidget;
  auto* column = new QVBoxLayout(area);
  column->addWidget(
      labelIn(area, QStringLiteral("16 grudnia 2026"), face("DejaVu Sans Condensed", 17, true)));
  column->addWidget(labelIn(area, QStringLiteral("\u2650"), face("DejaVu Sans", 33, false)));
  auto* list = new QTreeWidget(area);
  list->setRootIsDecorated(false);
  list->setHeaderLabels({QStringLiteral("Ile dni"), QStringLiteral("Dzień tygodnia"), QStringLiteral("Data"),
                         QStringLiteral("Jaka zdarka")});
  list->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("08 dni"), QStringLiteral("czwartek"),
                                             QStringLiteral("24 grudnia"), QStringLiteral("Wigilia")}));
  column->addWidget(list);
  window.setCentralWidget(area);
  window.resize(630, 430);
  QShortcut close(QKeySequence(Qt::Key_Escape), &window);
  QObject::connect(&close, &QShortcut::activated, &window, &QMainWindow::close);
  window.show();
  return QApplication::exec();
}
