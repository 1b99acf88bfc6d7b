#include "name_search.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <optional>

#include "dayview/search.h"
#include "dayview/text_file.h"
#include "qt_text.h"

namespace zdarki {
namespace {

constexpr int kLongestSearchName = 255;

// The entered name, or nothing when the user cancels (Cancel, Esc or closing the dialog).
std::optional<QString> askForName(QWidget* parent, const QString& offered) {
  QInputDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("SearchDialog"));
  dialog.setWindowTitle(QStringLiteral("Wyszukiwanie imienin"));
  dialog.setLabelText(QStringLiteral("Kogo imieniny?"));
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setTextValue(offered);  // the dialog selects the whole text when it shows
  if (auto* edit = dialog.findChild<QLineEdit*>()) {
    edit->setObjectName(QStringLiteral("SearchNameEdit"));
    edit->setMaxLength(kLongestSearchName);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

void showSearchResult(QWidget* parent, const std::string& text) {
  // Parented, so that it stays above the window, which stays on top of everything else.
  QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), fromCp1250(text), QMessageBox::Ok,
                  parent);
  box.setObjectName(QStringLiteral("SearchResult"));
  box.exec();
}

}  // namespace

void Szukaj1Click(QWidget* parent, std::string& searchName) {
  const auto entered = askForName(parent, fromCp1250(searchName));
  if (!entered) return;
  searchName = toCp1250(*entered);  // the names file is Windows-1250 and is compared byte by byte
  showSearchResult(parent, nameDaySearchResult(readTextFile("imiona.txt"), searchName));
}

}  // namespace zdarki
