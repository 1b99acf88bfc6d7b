#pragma once
// The one window of the program, Form1: the day sheet on its widgets, the menu and the
// handlers. It is the view the day sheet writes to and the host of start-up.
#include <QMainWindow>
#include <QMap>
#include <string>
#include <vector>

#include "app/module_state.h"
#include "app/startup.h"
#include "dayview/view.h"

class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QScrollBar;
class QSplitter;

namespace zdarki {

class OccasionsList;
class TCalendar;

class TForm1 : public QMainWindow, public DaySheetView, public StartupHost {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);

  // Start-up; returns false when the program is to end without showing the window. An
  // error of the first refresh is shown in the error box and the window still opens.
  bool FormCreate(const std::vector<std::string>& parameters);

  // Refreshes the day sheet for a shown date; throws ConversionError as the day sheet does.
  void wyswietlanie(DayNumber shown);

  const ModuleState& state() const { return state_; }
  bool halted() const { return halted_; }

  // DaySheetView
  void clearOccasions() override;
  void addOccasion(const OccasionRow& row) override;
  int occasionCount() const override;
  void setLabelText(SheetLabel label, const std::string& text) override;
  void setProgress(int position) override;
  void setCalendarYear(SheetCalendar calendar, int year) override;
  void setCalendarMonth(SheetCalendar calendar, int month) override;
  void setCalendarDay(SheetCalendar calendar, int day) override;
  int calendarYear(SheetCalendar calendar) const override;
  int calendarMonth(SheetCalendar calendar) const override;
  int calendarDay(SheetCalendar calendar) const override;

  // StartupHost
  void showErrorMessage(const std::string& text) override;
  void showInformationMessage(const std::string& text) override;
  void refresh(DayNumber shown) override { wyswietlanie(shown); }
  double now() const override;

 protected:
  // Hides the window and ends the program with exit code 0; no handler runs after it.
  void halt();

 private:
  void createPanel();
  void createCalendars();
  void createGroupBoxes();
  void createLabels();
  void createOccasionsList();
  void layOut();
  QLabel* label(SheetLabel which) const { return labels_.value(which); }
  TCalendar* calendar(SheetCalendar which) const;

  ModuleState state_;
  bool halted_ = false;

  QFrame* Panel1 = nullptr;
  QSplitter* Splitter1 = nullptr;
  OccasionsList* ListView1 = nullptr;
  TCalendar* Calendar1 = nullptr;
  TCalendar* Calendar2 = nullptr;
  QScrollBar* ScrollBar1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QGroupBox* GroupBox4 = nullptr;
  QMap<SheetLabel, QLabel*> labels_;
};

}  // namespace zdarki
