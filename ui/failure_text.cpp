/*
 * Turns errno values and the data layer's read, write and edit failures into Polish sentences that
 * name the file. polishSystemReason gives the program's own words for common errors, then the text
 * of an installed Polish locale, then the bare number; the polishText overloads pick a sentence by
 * failure kind and fit that reason in. cannotRead serves a read failure whether it came from
 * reading or from a write that first had to read.
 */
#include "failure_text.h"

#include <locale.h>

#include <cerrno>
#include <cstring>

namespace zdarki {
namespace {

// The Polish locale's text for an errno, or nothing where no Polish locale is installed
// (its text would be English inside a Polish sentence).
std::string localeReason(int error) {
  // Opened once on the first call and kept for the process; only the messages category is needed
  // for strerror_l. A failed newlocale yields the null locale, checked next.
  static const locale_t polish = ::newlocale(LC_MESSAGES_MASK, "pl_PL.UTF-8", locale_t{});
  if (polish == locale_t{}) return {};
  const std::string text = ::strerror_l(error, polish);
  // A locale that exists without Polish messages still answers in English; text equal to
  // englishSystemReason counts as no translation, so the number is given instead.
  return text == englishSystemReason(error) ? std::string() : text;
}

}  // namespace

std::string polishSystemReason(int error) {
  // The fixed words come first, so the common errors read the same whatever locales are installed.
  switch (error) {
    case EACCES:
    case EPERM:
      return "brak dostępu";
    case ENOENT:
      return "nie ma takiego pliku ani folderu";
    case ENOSPC:
      return "brak miejsca na dysku";
    case EDQUOT:
      return "przekroczony przydział miejsca na dysku";
    case EROFS:
      return "system plików jest tylko do odczytu";
    case EISDIR:
      return "to jest folder";
    case ENOTDIR:
      return "część ścieżki nie jest folderem";
    case EIO:
      return "błąd odczytu lub zapisu urządzenia";
    case ELOOP:
      return "zbyt wiele dowiązań symbolicznych";
    case ENAMETOOLONG:
      return "zbyt długa nazwa pliku";
    case EMFILE:
    case ENFILE:
      return "zbyt wiele otwartych plików";
    case EWOULDBLOCK:
      return "inny zapis tego pliku trwa zbyt długo";
    case EBUSY:
    case ETXTBSY:
      return "plik jest zajęty";
    case EXDEV:
      return "plik leży na innym systemie plików";
    default:
      break;
  }
  const std::string text = localeReason(error);
  // An errno with no fixed words and no Polish locale gives "błąd systemu nr" followed by its
  // number.
  return text.empty() ? "błąd systemu nr " + std::to_string(error) : text;
}

namespace {

std::string cannotRead(const std::string& file, int error) {
  // No access gets a sentence of its own; any other errno fills in polishSystemReason, e.g. ENOENT
  // ends "…: nie ma takiego pliku ani folderu."
  if (error == EACCES) return "Brak dostępu do pliku " + file + ": nie można go odczytać.";
  return "Nie można odczytać pliku " + file + ": " + polishSystemReason(error) + ".";
}

}  // namespace

std::string polishText(const FileUnreadable& failure) { return cannotRead(failure.path(), failure.error()); }

std::string polishText(const WriteFailed& failure) {
  const std::string& file = failure.file();
  // Computed once before the switch, though some kinds do not use it.
  const std::string reason = polishSystemReason(failure.error());
  switch (failure.kind()) {
    case WriteFailure::CannotRead:
      // Delegates, so a read within a write is worded as a plain read failure.
      return cannotRead(file, failure.error());
    case WriteFailure::NotRegularFile:
      return "Pod nazwą " + file + " nie ma zwykłego pliku (jest tam na przykład folder).";
    case WriteFailure::CannotLock:
      return "Nie można zablokować folderu pliku " + file + " do zapisu: " + reason + ".";
    case WriteFailure::CannotCreateTemporary:
      // No access while making the temporary file points at the folder, not the file.
      if (failure.error() == EACCES)
        return "Brak dostępu do folderu pliku " + file + ": nie można w nim zapisać.";
      return "Nie można utworzyć pliku tymczasowego obok pliku " + file + ": " + reason + ".";
    case WriteFailure::CannotWriteTemporary:
    case WriteFailure::CannotReplace:
      return "Nie można zapisać pliku " + file + ": " + reason + ".";
    case WriteFailure::ChangedMeanwhile:
      return "Plik " + file + " zmienił się w innym programie w chwili zapisu: jego zmiany zostają.";
    case WriteFailure::MadeMeanwhile:
      return "Plik " + file + " powstał w tej chwili w innym programie: jego treść zostaje.";
    case WriteFailure::UnsafeLink:
      return "Plik " + file +
             " jest dowiązaniem symbolicznym, które w folderze wspólnym dla wszystkich utworzył "
             "inny użytkownik: program za nim nie pójdzie.";
    case WriteFailure::FolderNotFlushed:
      return "Plik " + file + " zapisano, ale zapis jego folderu na dysk się nie udał: " + reason + ".";
  }
  // Reached only for a kind value that no case names.
  return "Nie można zapisać pliku " + file + ": " + reason + ".";
}

std::string polishText(const EditRefused& refusal, const std::string& fileName) {
  switch (refusal.kind()) {
    case Refusal::LineChanged:
      return "Plik " + fileName + " zmienił się w innym programie: wiersza " +
             std::to_string(refusal.lineNumber()) +
             " nie ma już w postaci, którą pokazuje lista. Lista pokaże teraz plik, jaki jest.";
    case Refusal::OtherLinesWouldChange:
      return "Po tej zmianie inne wiersze pliku " + fileName +
             " czytałyby się inaczej (kodowanie albo mieszane końce wierszy): zmień plik w edytorze tekstu.";
    case Refusal::Line:
      break;
  }
  // Reached for Refusal::Line and any unnamed kind; the refusal's own text goes in the
  // parentheses.
  return "Program nie przeczyta tego wiersza tak, jak został wpisany (" + std::string(refusal.what()) + ").";
}

}  // namespace zdarki
