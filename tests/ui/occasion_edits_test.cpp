// The window's add, change and remove commands over the files people have: each writes
// exactly the one line, the rest of the file byte for byte as it was.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "dayview/date.h"
#include "ui/date_field.h"
#include "ui/occasion_dialog.h"
#include "ui/occasions_list.h"
#include "ui/tform1.h"
#include "window_fixture.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

// The window on a fixed day, 20 December 2024: the clock comes in through the window's
// own start-up interface.
class WindowOnADay : public TForm1 {
 public:
  double now() const override { return encodeDate(2024y / 12 / 20) + 0.5; }
};

std::string fileBytes(const char* name) {
  std::ifstream file(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

class OccasionEdits : public testing::WindowTest {
 protected:
  using FormAnswer = std::function<void(OccasionDialog&)>;

  // Triggers a command; the form gets `answer`, a question or message box is answered by
  // its button `button` and its text kept.
  void run(const char* command, const FormAnswer& answer, QMessageBox::StandardButton button = QMessageBox::Ok) {
    QTimer answerer;
    answerer.setInterval(10);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* dialog = qobject_cast<OccasionDialog*>(modal)) {
        answer(*dialog);
      } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        boxes << box->text();
        QAbstractButton* chosen = box->button(button);
        chosen ? chosen->click() : box->accept();
      }
    });
    answerer.start();
    window->findChild<QAction*>(QString::fromLatin1(command))->trigger();
    // The command runs once the trigger has returned, as the next event: its form and
    // boxes are answered inside.
    QCoreApplication::processEvents();
  }
  static FormAnswer describe(const QString& description) {
    return [description](OccasionDialog& dialog) {
      dialog.findChild<QLineEdit*>(QStringLiteral("Opis"))->setText(description);
      for (auto* button : dialog.findChildren<QPushButton*>()) {
        if (button->isDefault()) button->click();
      }
    };
  }
  void open(const std::string& bytes) {
    write("zdarki.txt", bytes);
    window = std::make_unique<WindowOnADay>();
    ASSERT_TRUE(testing::startWindow(*window, {}));
  }
  OccasionsList* list() { return window->findChild<OccasionsList*>(QStringLiteral("ListView1")); }
  int chosenLine() {
    const OccasionRow* row = list()->chosenRow();
    return row ? row->lineNumber : 0;
  }

  std::unique_ptr<WindowOnADay> window;
  QStringList boxes;
};

// Windows-1250 with CR LF and Polish letters, UTF-8 with LF, a file ended by Ctrl-Z.
const struct FileForm {
  const char* name;
  std::string before;
  std::string added;    // after "Urodziny Kasi" was added on 20 December 2024
  std::string changed;  // line 3 given the description "Imieniny Zenona"
  std::string removed;  // line 3 removed
} kForms[] = {
    {"Windows-1250, CR LF",
     "30\r\n0000.12.24 Wigilia Bo\xBF"
     "ego Narodzenia !!!\r\n0000.12.26 \x8Cwi\xEAto\r\n1990.01.05 Urodziny \xA3ucji\r\n",
     "30\r\n0000.12.24 Wigilia Bo\xBF"
     "ego Narodzenia !!!\r\n0000.12.26 \x8Cwi\xEAto\r\n1990.01.05 Urodziny \xA3ucji\r\n0000.12.20 Urodziny "
     "Kasi\r\n",
     "30\r\n0000.12.24 Wigilia Bo\xBF"
     "ego Narodzenia !!!\r\n0000.12.26 Imieniny Zenona\r\n1990.01.05 Urodziny \xA3ucji\r\n",
     "30\r\n0000.12.24 Wigilia Bo\xBF"
     "ego Narodzenia !!!\r\n1990.01.05 Urodziny \xA3ucji\r\n"},
    {"UTF-8, LF", "30\n0000.12.24 Wigilia 🎄\n0000.12.26 Święto\n1990.01.05 День рождения\n",
     "30\n0000.12.24 Wigilia 🎄\n0000.12.26 Święto\n1990.01.05 День рождения\n0000.12.20 Urodziny Kasi\n",
     "30\n0000.12.24 Wigilia 🎄\n0000.12.26 Imieniny Zenona\n1990.01.05 День рождения\n",
     "30\n0000.12.24 Wigilia 🎄\n1990.01.05 День рождения\n"},
    {"a final Ctrl-Z", "30\r\n0000.12.24 Wigilia\r\n0000.12.26 Swieto\r\n\x1A",
     "30\r\n0000.12.24 Wigilia\r\n0000.12.26 Swieto\r\n0000.12.20 Urodziny Kasi\r\n\x1A",
     "30\r\n0000.12.24 Wigilia\r\n0000.12.26 Imieniny Zenona\r\n\x1A", "30\r\n0000.12.24 Wigilia\r\n\x1A"},
};

TEST_F(OccasionEdits, AddingWritesOneLineInTheFilesFormAndSelectsItsRow) {
  for (const FileForm& form : kForms) {
    open(form.before);
    run("DodajZdarzenie1", describe("Urodziny Kasi"));
    EXPECT_EQ(fileBytes("zdarki.txt"), form.added) << form.name;
    ASSERT_NE(list()->chosenRow(), nullptr) << form.name;
    EXPECT_EQ(list()->chosenRow()->description, "Urodziny Kasi") << form.name;  // a new row has no year
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
  }
}

TEST_F(OccasionEdits, ChangingAndRemovingTouchOnlyTheRowsLine) {
  for (const FileForm& form : kForms) {
    open(form.before);
    list()->selectLine(3);
    run("Zmien1", describe("Imieniny Zenona"));
    EXPECT_EQ(fileBytes("zdarki.txt"), form.changed) << form.name;
    EXPECT_EQ(chosenLine(), 3) << form.name;

    open(form.before);
    list()->selectLine(3);
    run("Usun1", {}, QMessageBox::No);  // declined: nothing written
    EXPECT_EQ(fileBytes("zdarki.txt"), form.before) << form.name;
    run("Usun1", {}, QMessageBox::Yes);
    EXPECT_EQ(fileBytes("zdarki.txt"), form.removed) << form.name;
    EXPECT_TRUE(boxes.size() == 2 && boxes[0].contains(QStringLiteral("Usunąć"))) << boxes.join("|").toStdString();
    boxes.clear();
  }
}

TEST_F(OccasionEdits, AFileChangedSinceTheSheetWasReadIsNotWrittenOver) {
  const std::string before = "30\n0000.12.24 Wigilia\n0000.12.26 Swieto\n";
  const std::string meanwhile = "30\n0000.12.26 Swieto\n0000.12.24 Wigilia\n";  // the lines swapped
  for (const char* command : {"Zmien1", "Usun1"}) {
    open(before);
    list()->selectLine(3);
    write("zdarki.txt", meanwhile);
    run(command, describe("Imieniny Zenona"), QMessageBox::Yes);
    EXPECT_EQ(fileBytes("zdarki.txt"), meanwhile) << command;
    ASSERT_EQ(boxes.size(), 1) << command;
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("zmienił się"))) << boxes[0].toStdString();
    EXPECT_EQ(list()->model()->index(0, 3).data().toString(), "Wigilia");  // the sheet shows the file as it is
    boxes.clear();
  }
}

TEST_F(OccasionEdits, TheRowCommandsActOnTheRowAlwaysChosenInAListWithRows) {
  open("30\n0000.06.01 Poza listą\n");
  for (const char* command : {"Zmien1", "Usun1"}) {
    EXPECT_FALSE(window->findChild<QAction*>(QString::fromLatin1(command))->isEnabled()) << command;
  }
  open("30\n0000.12.24 Wigilia\n");
  EXPECT_EQ(chosenLine(), 2);  // chosen from the start: F2 and Delete work at once
  for (const char* command : {"Zmien1", "Usun1"}) {
    const QAction* action = window->findChild<QAction*>(QString::fromLatin1(command));
    EXPECT_TRUE(action->isEnabled()) << command;
    EXPECT_TRUE(list()->actions().contains(const_cast<QAction*>(action))) << command;  // its context menu
  }
}

TEST_F(OccasionEdits, DeleteRemovesEverySelectedRowAfterOneQuestion) {
  open("30\n0000.12.24 Wigilia\n0000.12.26 Swieto\n0000.12.31 Sylwester\n0000.12.28 Urodziny\n");
  list()->selectLine(2);
  for (const int line : {4, 5}) {
    for (int row = 0; row < list()->model()->rowCount(); ++row) {
      if (list()->selectedRows().size() < 3 &&
          list()->model()->index(row, 3).data().toString() ==
              (line == 4 ? QStringLiteral("Sylwester") : QStringLiteral("Urodziny"))) {
        list()->selectionModel()->select(list()->model()->index(row, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
      }
    }
  }
  ASSERT_EQ(list()->selectedRows().size(), 3u);
  run("Usun1", {}, QMessageBox::No);
  EXPECT_EQ(fileBytes("zdarki.txt"),
            "30\n0000.12.24 Wigilia\n0000.12.26 Swieto\n0000.12.31 Sylwester\n0000.12.28 Urodziny\n");
  run("Usun1", {}, QMessageBox::Yes);
  EXPECT_EQ(fileBytes("zdarki.txt"), "30\n0000.12.26 Swieto\n");
  ASSERT_EQ(boxes.size(), 2);
  EXPECT_TRUE(boxes[1].startsWith(QStringLiteral("Usunąć z pliku zdarki.txt 3 wiersze?")))
      << boxes[1].toStdString();
  EXPECT_EQ(chosenLine(), 2);  // the row left is the one chosen
  EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Notice"))->text(),
            QStringLiteral("Usunięto 3 wiersze."));
}

// Added or changed beyond the list's days: the list cannot show the row, so a line over
// it says what was done, heard as the list's description, until the next refresh.
TEST_F(OccasionEdits, AnOccasionOutsideTheListIsToldInALineThatGoesAtTheNextRefresh) {
  open("30\n0000.12.24 Wigilia\n");
  run("DodajZdarzenie1", [](OccasionDialog& dialog) {
    dialog.findChild<DateField*>(QStringLiteral("Data"))->setParts({1, 6, 2025});
    dialog.findChild<QCheckBox*>(QStringLiteral("Bez roku"))->setChecked(false);
    describe("Urodziny Ani")(dialog);
  });
  EXPECT_EQ(fileBytes("zdarki.txt"), "30\n0000.12.24 Wigilia\n2025.06.01 Urodziny Ani\n");
  const auto* notice = window->findChild<QLabel*>(QStringLiteral("Notice"));
  const QString told = QStringLiteral("Dodano: 1 czerwca 2025, za 163 dni, poza listą 30 dni");
  EXPECT_EQ(notice->text(), told);
  EXPECT_FALSE(notice->isHidden());
  EXPECT_EQ(list()->accessibleDescription(), told);
  EXPECT_EQ(chosenLine(), 2);  // the list keeps its chosen row
  EXPECT_EQ(window->focusWidget(), list());

  window->ScrollBar1Change(nullptr);  // the next refresh
  EXPECT_TRUE(notice->isHidden());
  EXPECT_EQ(list()->accessibleDescription(), QString());

  run("DodajZdarzenie1", describe("Jutro"));  // in the list: selected, nothing to tell
  EXPECT_EQ(list()->chosenRow()->description, "Jutro");
  EXPECT_TRUE(notice->isHidden());
}

}  // namespace
}  // namespace zdarki
