#pragma once
// The one window of the program, Form1: the day sheet on its widgets, the menu and the
// handlers. It is the view the day sheet writes to and the host of start-up.
#include <QMainWindow>
#include <QMap>
#include <optional>
#include <string>
#include <vector>

#include "app/module_state.h"
#include "app/startup.h"
#include "dayview/view.h"
#include "error_box.h"
#include "execute_file.h"
#include "file_watch.h"
#include "occasion_edits.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QSvgWidget;
class QTimer;

namespace zdarki {

class ClientArea;
class ImageList;
class OccasionsList;
class TCalendar;
class TImage;
class TLabel;
class TSplitter;

class TForm1 : public QMainWindow, public DaySheetView, public StartupHost {
  Q_OBJECT
 public:
  // `starter` starts the programs the window asks for (the editor, the sound player).
  explicit TForm1(ProgramStarter starter = startDetached, QWidget* parent = nullptr);

  // The rest of start-up, for a program whose start values, command line and gate were
  // dealt with before the window was built; returns false when the program is to end
  // without showing the window. An error of the first refresh is shown in the error box
  // and the window still opens.
  bool FinishStartUp(const ModuleState& passedTheGate);

  // Refreshes the day sheet for a shown date; throws ConversionError as the day sheet does.
  void wyswietlanie(DayNumber shown);

  // How long the data files must stand still before a change on disk shows (the window
  // follows them from the first refresh's read on; set it before that).
  void setFileSettling(FileSettling settling) { fileSettling_ = settling; }

  // Starts a program; the result is above 32 when it started. A text longer than 79
  // characters is refused. Callers ignore the result.
  int ExecuteFile(const std::string& file, const std::string& parameters, const std::string& directory,
                  int showCommand);

  // Event handlers, each given the object that raised the event; none runs after a halt.
  void FormActivate(QObject* Sender);
  void DayTimer1Timer(QObject* Sender);
  void FormResize(QObject* Sender);
  void Timer1Timer(QObject* Sender);
  void ScrollBar1Change(QObject* Sender);
  void FileWatch1Change(QObject* Sender);
  void ListView1KeyPress(QObject* Sender, char& Key);
  void BitBtn1KeyPress(QObject* Sender, char& Key);
  void ScrollBar1KeyPress(QObject* Sender, char& Key);
  void BitBtn1Click(QObject* Sender);
  void Koniec1Click(QObject* Sender);
  void ZDARKITXT1Click(QObject* Sender);
  void IMIENINYTXT1Click(QObject* Sender);
  void SWIETATXT1Click(QObject* Sender);
  void ZDARKIHLP1Click(QObject* Sender);
  void Autor1Click(QObject* Sender);
  void Szukaj1Click(QObject* Sender);
  void DodajZdarzenie1Click(QObject* Sender);
  void Zmien1Click(QObject* Sender);
  void Usun1Click(QObject* Sender);

  // Another start for the same data folder asks for the window: it shows today and comes
  // to the front, restored when minimised.
  void bringToFront();

  const ModuleState& state() const { return state_; }
  bool halted() const { return halted_; }

  // DaySheetView
  void clearOccasions() override;
  void addOccasion(const OccasionRow& row) override;
  void addOccasions(std::span<const OccasionRow> rows) override;
  void setLabelText(SheetLabel label, const std::string& text) override;
  void setProgress(int position) override;
  void setCalendarYear(SheetCalendar calendar, int year) override;
  void setCalendarMonth(SheetCalendar calendar, int month) override;
  void setCalendarDay(SheetCalendar calendar, int day) override;

  // What the window shows, as a person reads it off the widgets.
  int occasionCount() const;
  int calendarYear(SheetCalendar calendar) const;
  int calendarMonth(SheetCalendar calendar) const;
  int calendarDay(SheetCalendar calendar) const;

  // StartupHost
  void showErrorMessage(const std::string& text) override;
  void showInformationMessage(const std::string& text) override;
  DaySheet refresh(DayNumber shown) override;
  double now() const override;

 protected:
  // Hides the window and ends the program with exit code 0; no handler runs after it.
  void halt();

  bool event(QEvent* event) override;                          // the first show, each activation
  void changeEvent(QEvent* event) override;                    // minimised, restored, maximised
  void resizeEvent(QResizeEvent* event) override;              // the size changed
  bool eventFilter(QObject* watched, QEvent* event) override;  // characters typed in the controls

 private:
  void createPanel();
  void createPictures();
  void createCalendars();
  void createExitButtonAndScrollBar();
  void createGroupBoxes();
  void createLabels();
  void createOccasionsList();
  void createMenu();
  void createTimer();
  void createDayTimer();
  void connectHandlers();
  void layOut();
  void setFocusOrder();
  void keepSizeUnlessMaximised();
  void centreOnScreen();

  // Runs a handler body unless the program has halted; an error goes to the error box.
  template <typename Body>
  void handle(Body&& body);
  void endOnEsc(char key);
  void openInEditor(std::string_view fileName);
  DayNumber shownDate() const { return state_.shownDate; }
  void showTheShownDate();
  void showTheShownDateOnTheScrollBar();
  void followEdit(const OccasionEdit& edit);
  void giveTheFocusBack();
  void createNotice();
  void showNotice(const std::string& text);
  void hideNotice();
  void placeNotice();
  void enableRowCommands();
  void showNextBlinkIcon();
  void showWindowIcon(const QIcon& icon);
  void startTimer1();
  void startLifeOnce();
  void followTheDay();
  void watchTheDataFiles();
  DaySheet readDaySheet(DayNumber shown);
  void showWithTimerPaused(const DaySheet& sheet);
  bool waitsForTheFileToSettle(const DaySheet& sheet);
  void applyWithRepaintsHeld(const DaySheet& sheet);
  void readByScreenReaders(SheetLabel which);
  void showHolidaysNote(const DaySheet& sheet);
  void placeHolidaysNote();
  void tellTheShownDate();

  TLabel* label(SheetLabel which) const { return labels_.value(which); }
  TCalendar* calendar(SheetCalendar which) const;

  ModuleState state_;
  ProgramStarter starter_;
  bool halted_ = false;
  bool lifeStarted_ = false;       // sound, blinking and pictures begin once, at the first show
  bool startedUp_ = false;         // start-up has fixed the start date
  QSize normalSize_;               // the window with its 630 x 430 client area
  QTimer* sizeSettled_ = nullptr;  // a size other than the normal one waits for the state

  ClientArea* clientArea_ = nullptr;
  TSplitter* Splitter1 = nullptr;
  OccasionsList* ListView1 = nullptr;
  QFrame* Panel1 = nullptr;
  TImage* Image1 = nullptr;
  TImage* Image2 = nullptr;
  TImage* Image4 = nullptr;
  QSvgWidget* Image3 = nullptr;
  TCalendar* Calendar1 = nullptr;
  TCalendar* Calendar2 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QScrollBar* ScrollBar1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QGroupBox* GroupBox4 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* Edycja1 = nullptr;
  QAction* ZDARKITXT1 = nullptr;
  QAction* IMIENINYTXT1 = nullptr;
  QAction* SWIETATXT1 = nullptr;
  QAction* DodajZdarzenie1 = nullptr;
  QAction* Zmien1 = nullptr;  // on the occasions list
  QAction* Usun1 = nullptr;   // on the occasions list
  QAction* Szukaj1 = nullptr;
  QAction* Koniec1 = nullptr;
  QMenu* Pomoc = nullptr;
  QAction* ZDARKIHLP1 = nullptr;
  QAction* Autor1 = nullptr;
  QTimer* Timer1 = nullptr;
  QTimer* DayTimer1 = nullptr;      // looks at the local date every few seconds
  FileWatch* FileWatch1 = nullptr;  // from the first refresh on
  FileSettling fileSettling_;
  ImageList* ImageList1 = nullptr;
  QMap<SheetLabel, TLabel*> labels_;
  // A short line at the right of the list's heading while the holidays file has lines
  // the sheet passes over.
  QLabel* holidaysNote_ = nullptr;
  QLabel* notice_ = nullptr;  // what a command did that the list cannot show
  QTimer* noticeShown_ = nullptr;
  std::optional<int> windowDays_;  // the list's days at the last refresh
  bool shownDateChanged_ = false;  // the weekday or the date changed during a refresh
};

// Runs a handler body unless the program has halted; an error goes to the error box.
template <typename Body>
void TForm1::handle(Body&& body) {
  if (!halted_) guarded(std::forward<Body>(body));
}

// The two lines of the About box (CR between them).
extern const char* const kAboutText;

}  // namespace zdarki
