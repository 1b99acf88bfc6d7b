#include "name_search.h"

#include <QInputDialog>
#include <QLineEdit>
#include <optional>

#include "dayview/file_names.h"
#include "dayview/search.h"
#include "dayview/text_file.h"
#include "message_boxes.h"
#include "pictures.h"
#include "qt_text.h"

namespace zdarki {
namespace {

constexpr int kLongestSearchName = 255;
// The dialog takes the width of its field: wide enough for the window manager to show the
// whole title beside its buttons.
constexpr int kSearchFieldWidth = 280;

// The entered name, or nothing when the user cancels (Cancel, Esc or closing the dialog).
std::optional<QString> askForName(QWidget* parent, const QString& offered) {
  QInputDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("SearchDialog"));
  dialog.setWindowIcon(pictureIcon(Picture::LightBulb));
  dialog.setWindowTitle(QStringLiteral("Wyszukiwanie imienin"));
  dialog.setLabelText(QStringLiteral("Kogo imieniny?"));
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setTextValue(offered);  // the dialog selects the whole text when it shows
  if (auto* edit = dialog.findChild<QLineEdit*>()) {
    edit->setObjectName(QStringLiteral("SearchNameEdit"));
    edit->setMaxLength(kLongestSearchName);
    edit->setMinimumWidth(kSearchFieldWidth);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

void showSearchResult(const std::string& text) {
  showMessageBox(QMessageBox::Information, QStringLiteral("Information"), "SearchResult", qtText(text));
}

}  // namespace

void Szukaj1Click(QWidget* parent, std::string& searchName) {
  const auto entered = askForName(parent, qtText(searchName));
  if (!entered) return;
  searchName = entered->toStdString();  // UTF-8, as the names file is held
  showSearchResult(forgivingNameDaySearchResult(readTextFile(std::string(kNamesFileName)), searchName));
}

}  // namespace zdarki
