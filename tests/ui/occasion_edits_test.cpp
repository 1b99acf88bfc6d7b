// The window's add, change and remove commands over the files people have: each writes
// exactly the one line, the rest of the file byte for byte as it was.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <cerrno>
#include <cstring>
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
  // `first`, when given, runs once as the first form or box opens.
  void run(const char* command, const FormAnswer& answer,
           QMessageBox::StandardButton button = QMessageBox::Ok, std::function<void()> first = {}) {
    QTimer answerer;
    answerer.setInterval(10);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal != nullptr && first) std::exchange(first, {})();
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
    EXPECT_TRUE(boxes.size() == 2 && boxes[0].contains(QStringLiteral("Usunąć")))
        << boxes.join("|").toStdString();
    boxes.clear();
  }
}

// Another program writes the file after the sheet was read, or while the form or the
// question is open: the change or removal applies to the row's line wherever that still is
// (the same line number, or the only line with its text); only when the line itself is
// gone or changed is it refused, in Polish, naming the file, nothing written.
TEST_F(OccasionEdits, AFileChangedMeanwhileIsEditedWhereTheRowsLineStillIs) {
  const std::string before = "30\n0000.12.24 Wigilia\n0000.12.26 Swieto\n";
  const struct {
    const char* name;
    bool whileOpen;  // written while the form or question is open, else before the command
    std::string meanwhile;
    std::string changed, removed;  // after "Zmień…" to "Imieniny Zenona", after "Usuń"; empty: refused
  } cases[] = {
      {"the lines swapped", false, "30\n0000.12.26 Swieto\n0000.12.24 Wigilia\n",
       "30\n0000.12.26 Imieniny Zenona\n0000.12.24 Wigilia\n", "30\n0000.12.24 Wigilia\n"},
      {"a line added by another program", true, before + "0000.05.01 Majowka\n",
       "30\n0000.12.24 Wigilia\n0000.12.26 Imieniny Zenona\n0000.05.01 Majowka\n",
       "30\n0000.12.24 Wigilia\n0000.05.01 Majowka\n"},
      {"a line put before it", true, "30\n0000.01.01 Nowy Rok\n0000.12.24 Wigilia\n0000.12.26 Swieto\n",
       "30\n0000.01.01 Nowy Rok\n0000.12.24 Wigilia\n0000.12.26 Imieniny Zenona\n",
       "30\n0000.01.01 Nowy Rok\n0000.12.24 Wigilia\n"},
      {"its own line changed", true, "30\n0000.12.24 Wigilia\n0000.12.26 Drugi dzien Swiat\n", "", ""},
      {"its own line removed", true, "30\n0000.12.24 Wigilia\n", "", ""},
      {"its own line changed before the command", false, "30\n0000.12.24 Wigilia\n0000.12.27 Swieto\n", "",
       ""},
  };
  for (const auto& c : cases) {
    for (const char* command : {"Zmien1", "Usun1"}) {
      const std::string& expected = std::string(command) == "Zmien1" ? c.changed : c.removed;
      open(before);
      list()->selectLine(3);
      const auto writeMeanwhile = [&] { write("zdarki.txt", c.meanwhile); };
      if (!c.whileOpen) writeMeanwhile();
      run(command, describe("Imieniny Zenona"), QMessageBox::Yes,
          c.whileOpen ? writeMeanwhile : std::function<void()>());
      const std::string what = std::string(c.name) + ", " + command;
      if (!expected.empty()) {
        EXPECT_EQ(fileBytes("zdarki.txt"), expected) << what;
        EXPECT_EQ(boxes.size(), std::string(command) == "Usun1" ? 1 : 0)
            << what << boxes.join("|").toStdString();
      } else {
        EXPECT_EQ(fileBytes("zdarki.txt"), c.meanwhile) << what;
        ASSERT_FALSE(boxes.isEmpty()) << what;
        EXPECT_TRUE(boxes.back().startsWith(QStringLiteral("Nic nie zapisano.")) &&
                    boxes.back().contains(QStringLiteral("Plik zdarki.txt zmienił się w innym programie")))
            << what << ": " << boxes.back().toStdString();
        EXPECT_EQ(list()->model()->index(0, 3).data().toString(), "Wigilia")
            << what;  // the sheet shows the file as it is
      }
      boxes.clear();
    }
  }
}

// What keeps "Dodaj zdarzenie…" from writing, each in the box in Polish naming the file.
// The permission cases need an ordinary user (root reads and writes everything), the full
// file system needs root to mount a small tmpfs: each runs where it can be made, and the
// ui_file_failures_as_user test runs this one as an ordinary user.
TEST_F(OccasionEdits, FailuresAreToldInPolishNamingTheFile) {
  const bool root = ::geteuid() == 0;
  const std::string good = "30\n0000.12.24 Wigilia\n";
  const struct {
    const char* name;
    bool asRoot;  // made as root; otherwise as an ordinary user
    std::function<void()> make;
    const char* box;
  } cases[] = {
      {"unreadable file", false, [] { ::chmod("zdarki.txt", 0); },
       "Brak dostępu do pliku zdarki.txt: nie można go odczytać."},
      {"unreadable folder", false, [] { ::chmod(".", 0); },
       "Brak dostępu do pliku zdarki.txt: nie można go odczytać."},
      {"read-only folder", false, [] { ::chmod(".", 0555); },
       "Brak dostępu do folderu pliku zdarki.txt: nie można w nim zapisać."},
      {"a folder at its name", true,
       [] {
         std::filesystem::remove("zdarki.txt");
         std::filesystem::create_directory("zdarki.txt");
       },
       "Pod nazwą zdarki.txt nie ma zwykłego pliku (jest tam na przykład folder)."},
      {"full file system", true,
       [this, &good] {
         ASSERT_EQ(::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k"), 0) << std::strerror(errno);
         std::filesystem::current_path(folder_);  // into the tmpfs
         write("zdarki.txt", good);
         write("wypelnienie", std::string(1 << 20, 'x'));  // as much as fits
       },
       "Nie można zapisać pliku zdarki.txt: brak miejsca na dysku."},
  };
  int made = 0;
  for (const auto& c : cases) {
    if (c.asRoot != root) continue;
    ++made;
    open(good);
    c.make();
    run("DodajZdarzenie1", describe("Urodziny Kasi"));
    ::chmod(folder_.c_str(), 0755);  // by its full name: "." needs the permission taken away
    ::chmod("zdarki.txt", 0644);
    EXPECT_EQ(boxes.join("|"), QStringLiteral("Nic nie zapisano.\n") + QString::fromUtf8(c.box)) << c.name;
    if (std::filesystem::is_regular_file("zdarki.txt")) {
      EXPECT_EQ(fileBytes("zdarki.txt"), good) << c.name;
    }
    boxes.clear();
    window.reset();
    if (std::string(c.name) == "full file system") {
      std::filesystem::current_path(previous_);
      ::umount(folder_.c_str());
      std::filesystem::current_path(folder_);
    }
    std::filesystem::remove_all("zdarki.txt");
  }
  EXPECT_GE(made, 2);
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
