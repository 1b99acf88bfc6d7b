// One occasions file and one names file, saved in every form an editor may give them:
// each reads into the same rows and names, except where the old reading rules keep a lone
// LF inside a line.
#include <gtest/gtest.h>

#include <vector>

#include "../temporary_folder.h"
#include "dayview/encoding.h"
#include "dayview/names.h"
#include "dayview/occasions.h"
#include "dayview/text_file.h"
#include "tests/support/scan_occasions.h"

namespace zdarki {
namespace {

using namespace std::chrono_literals;

// Every Polish letter, one first and one last in its description and in the names text.
const std::string kOccasions =
    "07 dni\n"
    "0000.12.24 Ćma ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ ż\n"
    "2000.12.25 Żółć !!!\n";
const std::string kNames = "12 24 Łucji,Adama,Ewy,Bogumiły\n";

struct Variant {
  const char* what;
  std::string occasions;
  std::string names;
  std::vector<std::string> descriptions;  // UTF-8
  std::vector<int> images;
  std::string namesLabel;  // UTF-8, CR = new line
};

std::string withLineEnds(const std::string& text, const std::string& lineEnd) {
  std::string out;
  for (const char ch : text) out += ch == '\n' ? lineEnd : std::string(1, ch);
  return out;
}

std::string windows1250(const std::string& utf8, const std::string& lineEnd) {
  return utf8ToCp1250(withLineEnds(utf8, lineEnd));
}

const std::vector<std::string> kDescriptions = {"Ćma ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ ż", "Żółć !!! (24 rocznica)"};
const std::string kNamesLabel = "Łucji\rAdama\rEwy\rBogumiły";

std::vector<Variant> variants() {
  const std::string bom(kUtf8ByteOrderMark);
  return {
      {"Windows-1250, CR LF",
       windows1250(kOccasions, "\r\n"),
       windows1250(kNames, "\r\n"),
       kDescriptions,
       {1, 0},
       kNamesLabel},
      {"UTF-8, LF", kOccasions, kNames, kDescriptions, {1, 0}, kNamesLabel},
      {"UTF-8 with byte-order mark, CR LF",
       bom + withLineEnds(kOccasions, "\r\n"),
       bom + withLineEnds(kNames, "\r\n"),
       kDescriptions,
       {1, 0},
       kNamesLabel},
      {"Windows-1250, LF",
       windows1250(kOccasions, "\n"),
       windows1250(kNames, "\n"),
       kDescriptions,
       {1, 0},
       kNamesLabel},
      {"Windows-1250, CR",
       windows1250(kOccasions, "\r"),
       windows1250(kNames, "\r"),
       kDescriptions,
       {1, 0},
       kNamesLabel},
      // A CR in the file keeps the old rules: the lone LF stays inside the first occasion.
      {"Windows-1250, CR LF with one lone LF",
       utf8ToCp1250("07 dni\r\n0000.12.24 Ćma\n2000.12.25 Żółć !!!\r\n"),
       windows1250(kNames, "\r\n"),
       {"Ćma\n2000.12.25 Żółć !!!"},
       {0},
       kNamesLabel},
  };
}

class FileVariants : public InTemporaryFolder {};

TEST_F(FileVariants, ReadIntoTheSameDaySheet) {
  const DayNumber shown = encodeDate(2024y / 12 / 20);
  for (const Variant& variant : variants()) {
    write("zdarki.txt", variant.occasions);
    write("imiona.txt", variant.names);
    std::vector<std::string> descriptions;
    std::vector<int> images;
    const FileBytes occasions = readTextFile("zdarki.txt");
    const int window = scanOccasions(occasions, shown, [&](const OccasionRow& row) {
      descriptions.push_back(row.description);
      images.push_back(row.image());
    });
    EXPECT_EQ(window, 7) << variant.what;
    EXPECT_EQ(descriptions, variant.descriptions) << variant.what;
    EXPECT_EQ(images, variant.images) << variant.what;
    const auto names = namesOfDay(readTextFile("imiona.txt"), std::chrono::December / 24);
    ASSERT_TRUE(names.has_value()) << variant.what;
    EXPECT_EQ(*names, variant.namesLabel) << variant.what;
  }
}

}  // namespace
}  // namespace zdarki
