#pragma once
// Window tests run in a temporary folder holding the files they need, as the program
// runs in the folder of its data.
#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "../temporary_folder.h"
#include "app/startup.h"
#include "dayview/date.h"
#include "ui/tform1.h"

namespace zdarki::testing {

// The window's part of the given object name; a missing part fails the test.
template <typename Part = QWidget>
Part* part(const TForm1& form, const char* name) {
  auto* found = form.findChild<Part*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

inline QString labelText(const TForm1& form, const char* name) { return part<QLabel>(form, name)->text(); }

// Starts the window as the program does: the start values, the command line and the
// once-a-day gate, then the rest of start-up with the window. False when the program would
// end without showing it.
inline bool startWindow(TForm1& window, const std::vector<std::string>& parameters) {
  ModuleState state;
  if (startupBeforeWindow(state, parameters, window) == StartupEnd::Halt) return false;
  return window.FinishStartUp(state);
}

// A window whose today is fixed, keeping the descriptions each refresh put into the list.
class RecordingWindow : public TForm1 {
 public:
  explicit RecordingWindow(DayNumber today) : today_(today) {}
  double now() const override { return today_; }
  void addOccasions(std::span<const OccasionRow> rows) override {
    std::vector<std::string> shown;
    for (const OccasionRow& row : rows) shown.push_back(row.description);
    refreshes.push_back(shown);
    TForm1::addOccasions(rows);
  }
  std::vector<std::vector<std::string>> refreshes;

 private:
  DayNumber today_;
};

class WindowTest : public InTemporaryFolder {
 protected:
  void TearDown() override {
    EXPECT_FALSE(quitWasPending()) << "the program was ended outside the event loop (see inTheEventLoop)";
    InTemporaryFolder::TearDown();
  }

  // Runs `action` inside the application's event loop, where the program's own events run
  // and end it. Qt keeps an exit asked for outside that loop until the loop next runs, and
  // meanwhile ends every modal box (an error box, a dialog) the moment it opens: a test
  // that ended the program so would take the boxes of every test after it.
  template <typename Action>
  static void inTheEventLoop(Action&& action) {
    QTimer::singleShot(0, qApp, [&action] {
      action();
      QApplication::exit(0);  // for an action that did not end the program
    });
    QApplication::exec();
  }

  // Whether an exit is pending; a local loop then ends at once with -1. The application's
  // loop is run once to clear it, so that the tests after this one start clean.
  static bool quitWasPending() {
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(1); });
    const bool pending = probe.exec() == -1;
    if (pending) inTheEventLoop([] {});
    return pending;
  }

  static void copySample(const std::string& name) {
    std::filesystem::copy_file(std::filesystem::path(ZDARKI_SOURCE_DIR) / "data" / name, name);
  }

  // Closes every modal message box that opens while `action` runs, keeping their titles,
  // texts, the windows they belong to and their icons in order.
  struct SeenBox {
    QString title;
    QString text;
    const QWidget* parent = nullptr;
    QImage icon;  // 16 x 16
  };
  template <typename Action>
  std::vector<SeenBox> closingMessageBoxes(Action&& action) {
    std::vector<SeenBox> seen;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&seen] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen.push_back(
            {box->windowTitle(), box->text(), box->parentWidget(), box->windowIcon().pixmap(16).toImage()});
        box->accept();
      }
    });
    closer.start();
    action();
    return seen;
  }
};

}  // namespace zdarki::testing
