#include "icalendar.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "../temporary_folder.h"
#include "dayview/encoding.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

const std::string kStamp = "20261217T120000Z";

OccasionsCalendar calendarOf(const std::string& utf8File, std::chrono::year_month_day from = 2027y / 1 / 1) {
  return occasionsCalendar(utf8File, encodeDate(from), kStamp);
}

// The events of a calendar text, each as its unfolded lines.
std::vector<std::string> events(const std::string& text) {
  const std::string unfolded = std::regex_replace(text, std::regex("\r\n "), "");
  std::vector<std::string> found;
  const std::regex event("BEGIN:VEVENT\r\n([^]*?)END:VEVENT\r\n");
  for (auto it = std::sregex_iterator(unfolded.begin(), unfolded.end(), event); it != std::sregex_iterator();
       ++it) {
    found.push_back((*it)[1]);
  }
  return found;
}

// A property of the event itself, not of its reminder.
std::string property(const std::string& event, const std::string& name) {
  const std::string own = event.substr(0, event.find("BEGIN:VALARM"));
  std::smatch match;
  if (!std::regex_search(own, match, std::regex("(^|\n)" + name + "([;:][^\r]*)\r\n"))) return "(none)";
  return match[2];
}

// UID -> SUMMARY of every event.
std::map<std::string, std::string> uids(const std::string& utf8File) {
  std::map<std::string, std::string> all;
  for (const std::string& event : events(calendarOf(utf8File).text))
    all[property(event, "UID")] = property(event, "SUMMARY");
  return all;
}

TEST(FoldedLine, BreaksAt75OctetsWithoutSplittingACharacter) {
  const struct {
    std::string line, folded;
  } cases[] = {
      {"SUMMARY:krótko", "SUMMARY:krótko\r\n"},
      {std::string(75, 'a'), std::string(75, 'a') + "\r\n"},
      {std::string(76, 'a'), std::string(75, 'a') + "\r\n a\r\n"},
      {std::string(75 + 74 + 1, 'b'), std::string(75, 'b') + "\r\n " + std::string(74, 'b') + "\r\n b\r\n"},
      // "ż" is two octets: when its first octet would be the 75th, the whole letter moves on.
      {std::string(74, 'c') + "żd", std::string(74, 'c') + "\r\n żd\r\n"},
      {std::string(73, 'c') + "żd", std::string(73, 'c') + "ż\r\n d\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(foldedLine(c.line), c.folded) << c.line;
}

// Bytes that are no UTF-8 (a run of continuation bytes) are cut where the room ends:
// the folding ends, and every line keeps within 75 octets.
TEST(FoldedLine, EndsOnBytesThatAreNoUtf8) {
  for (const std::string& line :
       {std::string(100, '\x80'), "X:" + std::string(300, '\xBF'), std::string(1, '\x80')}) {
    const std::string folded = foldedLine(line);
    std::size_t start = 0, longest = 0;
    for (std::size_t end = folded.find("\r\n"); end != std::string::npos; end = folded.find("\r\n", start)) {
      longest = std::max(longest, end - start);
      start = end + 2;
    }
    EXPECT_LE(longest, 75u);
    EXPECT_EQ(std::regex_replace(folded, std::regex("\r\n ?"), ""), line);
  }
}

TEST(EscapedText, EscapesWhatTextValuesReserve) {
  EXPECT_EQ(escapedText("Sylwester; bal, tańce \\ do rana"), "Sylwester\\; bal\\, tańce \\\\ do rana");
  EXPECT_EQ(escapedText("dwie\nlinie\tz tabulatorem"), "dwie\\nlinie\tz tabulatorem");
  EXPECT_EQ(escapedText("dzwonek\x07 i \x1b[2J"), "dzwonek  i  [2J");
  EXPECT_EQ(escapedText("C1\u009b i DEL\x7f"), "C1  i DEL ");
}

TEST(OccasionsCalendar, OneAllDayEventALineWithItsDays) {
  const auto calendar =
      calendarOf("30\r\n1985.04.17 Urodziny Kasi\r\n0000.12.24 Wigilia !!!\r\n0000.00.10 Czynsz\r\n");
  const auto found = events(calendar.text);
  ASSERT_EQ(found.size(), 3u);
  const struct {
    const char *start, *end, *rule, *summary, *description, *priority;
  } expected[] = {
      {";VALUE=DATE:20270417", ";VALUE=DATE:20270418", ":FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=17",
       ":Urodziny Kasi", ":Rok: 1985", "(none)"},
      {";VALUE=DATE:20271224", ";VALUE=DATE:20271225", ":FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=24",
       ":Wigilia !!!", "(none)", ":1"},
      {";VALUE=DATE:20270110", ";VALUE=DATE:20270111", ":FREQ=MONTHLY;BYMONTHDAY=10", ":Czynsz", "(none)",
       "(none)"},
  };
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(property(found[i], "DTSTART"), expected[i].start);
    EXPECT_EQ(property(found[i], "DTEND"), expected[i].end);
    EXPECT_EQ(property(found[i], "RRULE"), expected[i].rule);
    EXPECT_EQ(property(found[i], "SUMMARY"), expected[i].summary);
    EXPECT_EQ(property(found[i], "DESCRIPTION"), expected[i].description);
    EXPECT_EQ(property(found[i], "PRIORITY"), expected[i].priority);
    EXPECT_EQ(property(found[i], "DTSTAMP"), ":" + kStamp);
    EXPECT_EQ(found[i].find("BEGIN:VALARM\r\nACTION:DISPLAY") != std::string::npos, i == 1) << found[i];
  }
  EXPECT_TRUE(calendar.notes.empty());
  EXPECT_FALSE(calendar.stumbled);
  EXPECT_EQ(calendar.text.substr(0, 15), "BEGIN:VCALENDAR");
  EXPECT_EQ(calendar.text.substr(calendar.text.size() - 15), "END:VCALENDAR\r\n");
}

TEST(OccasionsCalendar, SummaryIsTheShownDescriptionOfAHundredCharacters) {
  const std::string description(99, 'x');
  const auto found = events(calendarOf("30\r\n1990.01.05 " + description + "yz\r\n").text);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(property(found[0], "SUMMARY"), ":" + description + "y");
  // Only the shown characters count for urgency, as in the window.
  EXPECT_EQ(property(events(calendarOf("30\r\n0000.01.05 " + description + "!!!\r\n").text)[0], "PRIORITY"),
            "(none)");
}

TEST(OccasionsCalendar, UidsFollowTheLinesNotTheirPlaces) {
  const auto before = uids("30\r\n0000.01.01 Nowy Rok\r\n0000.12.31 Sylwester\r\n0000.12.31 Sylwester\r\n");
  ASSERT_EQ(before.size(), 3u);  // identical lines stay apart
  const auto moved = uids(
      "30\r\n0000.05.01 Majówka\r\n0000.12.31 Sylwester\r\n0000.01.01 Nowy Rok\r\n"
      "0000.12.31 Sylwester\r\n");
  for (const auto& [uid, summary] : before) EXPECT_EQ(moved.count(uid), 1u) << summary;
  const auto fewer = uids("30\r\n0000.12.31 Sylwester\r\n");
  ASSERT_EQ(fewer.size(), 1u);
  EXPECT_EQ(before.count(fewer.begin()->first), 1u);
  // Another text is another event.
  const auto edited = uids("30\r\n0000.01.01 Nowy Rok!\r\n");
  EXPECT_EQ(before.count(edited.begin()->first), 0u);
}

// The UID is the first 32 hexadecimal digits of the SHA-256 of the line's UTF-8 text and the
// line's count among lines of that text: calendars that subscribed keep their events only
// while the UIDs stay as they were written.
TEST(OccasionsCalendar, UidsAreTheSha256OfTheLineAndItsCount) {
  const auto calendar = calendarOf(
      "30\r\n1985.04.17 Urodziny Kasi\r\n0000.12.24 Wigilia !!!\r\n1985.04.17 Urodziny Kasi\r\n"
      "1990.01.05 Żółć, gęś; \\ ok\r\n");
  const auto found = events(calendar.text);
  const char* const expected[] = {
      ":ad6a3701e73b65738cb61107eafba7ed-1@zdarki",
      ":2c0414f6f16bf4ca845d92a47227c056-1@zdarki",
      ":ad6a3701e73b65738cb61107eafba7ed-2@zdarki",
      ":442f5b4cde89eab23f2ad2d416a086cd-1@zdarki",
  };
  ASSERT_EQ(found.size(), std::size(expected));
  for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(property(found[i], "UID"), expected[i]) << i;
}

// Counts the writes that reach it and keeps their bytes; fails every write from `failAt` on.
class PieceCounter : public std::streambuf {
 public:
  explicit PieceCounter(std::size_t failAt = SIZE_MAX) : failAt_(failAt) {}
  std::vector<std::size_t> pieces;
  std::string bytes;

 protected:
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    if (pieces.size() >= failAt_) return 0;
    pieces.push_back(static_cast<std::size_t>(count));
    bytes.append(text, static_cast<std::size_t>(count));
    return count;
  }
  int_type overflow(int_type ch) override { return traits_type::eof() == ch ? 0 : traits_type::eof(); }

 private:
  std::size_t failAt_;
};

// A file of many lines: the calendar leaves in pieces of a bounded size as it is made, the
// same bytes as the whole text; once the output fails, the walk ends and writes no more.
TEST(OccasionsCalendar, WrittenInPiecesAsItGoes) {
  std::string file = "30\r\n";
  for (int i = 0; i < 5000; ++i)
    file += "0000.01." + std::to_string(10 + i % 20) + " Wydarzenie " + std::to_string(i) + "\r\n";
  const DayNumber from = encodeDate(2027y / 1 / 1);
  PieceCounter counter;
  std::ostream out(&counter);
  const CalendarNotes notes = writeOccasionsCalendar(file, from, kStamp, out);
  EXPECT_TRUE(notes.notes.empty());
  EXPECT_EQ(counter.bytes, occasionsCalendar(file, from, kStamp).text);
  ASSERT_GT(counter.pieces.size(), 10u);
  for (const std::size_t piece : counter.pieces) EXPECT_LE(piece, std::size_t{80} * 1024);

  PieceCounter failing(2);
  std::ostream failingOut(&failing);
  writeOccasionsCalendar(file, from, kStamp, failingOut);
  EXPECT_EQ(failing.pieces.size(), 2u);
  EXPECT_TRUE(failingOut.fail());
}

TEST(OccasionsCalendar, LinesWithoutEventsAreNamedByLine) {
  const auto calendar =
      calendarOf("3x\r\n0000.00.00 co miesiąc\r\nkrótka\r\n0000.1x.01 zły\r\n0000.01.01 dobry\r\n");
  ASSERT_EQ(calendar.notes.size(), 3u);
  EXPECT_EQ(calendar.notes[0], (Problem{1, "'3x' is not a valid integer value"}));
  EXPECT_EQ(calendar.notes[1].line, 2);
  EXPECT_NE(calendar.notes[1].message.find("never due"), std::string::npos);
  EXPECT_EQ(calendar.notes[2], (Problem{4, "'1x' is not a valid integer value"}));
  EXPECT_TRUE(calendar.stumbled);
  ASSERT_EQ(events(calendar.text).size(), 1u);
  EXPECT_EQ(property(events(calendar.text)[0], "SUMMARY"), ":dobry");
  EXPECT_FALSE(calendarOf("30\r\n0000.00.00 co miesiąc\r\n").stumbled);
}

// A file read in pieces, whose first piece tells another encoding or line end than the whole
// file: the events are written as they are made, so the walk reads every line in the whole
// file's from the first, giving the calendar of the same bytes read whole.
using SettledReader = InTemporaryFolder;

TEST_F(SettledReader, LaterPiecesDecideTheEncodingAndLineEnd) {
  struct Case {
    const char* name;
    std::string firstLineEnd, laterLineEnd;
    std::string laterDescription;  // as the program's text
    bool laterInWindows1250;
    std::string lateSummary;  // the last line's event as the whole file reads it; empty: none
  };
  // A first piece of ASCII lines, larger than any piece the reader takes.
  const auto fileOf = [](const Case& c) {
    std::string file = "30" + c.firstLineEnd;
    for (int i = 0; file.size() < std::size_t{1} << 20; ++i) {
      file += "0000.02." + std::to_string(10 + i % 10) + " Rzecz " + std::to_string(i % 700) + c.firstLineEnd;
    }
    const std::string description =
        c.laterInWindows1250 ? utf8ToCp1250(c.laterDescription) : c.laterDescription;
    return file + "0000.03.14 " + description + c.laterLineEnd;
  };
  // More letters than the stray bytes a UTF-8 file may hold.
  const std::string letters = "Zakópki żółć żółć żółć żółć żółć";
  const Case cases[] = {
      // One line end in the whole file: the rest is one line, no occasion.
      {"a CR late: the LFs were inside a line", "\n", "\r\n", "Koniec", false, ""},
      {"Windows-1250 letters late", "\n", "\n", letters, true, letters},
      {"UTF-8 letters late", "\r\n", "\r\n", letters, false, letters},
  };
  const DayNumber from = encodeDate(2027y / 1 / 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = fileOf(c);
    write("zdarki.txt", file);
    std::ostringstream fromPieces;
    TextLineReader reader = settledReader("zdarki.txt");
    const CalendarNotes notes = writeOccasionsCalendar(reader, from, kStamp, fromPieces);
    const OccasionsCalendar whole = occasionsCalendar(file, from, kStamp);
    EXPECT_EQ(notes.notes.size(), whole.notes.size());
    EXPECT_EQ(fromPieces.str(), whole.text);
    const std::vector<std::string> made = events(whole.text);
    if (c.lateSummary.empty()) {
      EXPECT_TRUE(made.empty());
    } else {
      ASSERT_FALSE(made.empty());
      EXPECT_EQ(property(made.back(), "SUMMARY"), ":" + c.lateSummary);
    }
  }
}

}  // namespace
}  // namespace zdarki
