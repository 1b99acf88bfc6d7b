/*
 * Tests the name-day search command, Szukaj1Click, by driving its input dialog from a timer that
 * polls for the active modal widget while the command runs. `search` records what the dialog
 * showed into `seen`, lets an `Answer` type, accept or cancel, and returns the message boxes that
 * `closingMessageBoxes` gathered. `searchName` is shared with the command: it goes in as the name
 * to offer and holds the entered name afterwards. Each test writes "imiona.txt" first, or leaves
 * it absent. Its lines hold a month, a day and comma-ended names.
 */
#include "ui/name_search.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <functional>

#include "dayview/encoding.h"
#include "window_fixture.h"

namespace zdarki {
namespace {

// What the input dialog showed when it opened.
struct SeenDialog {
  QString objectName;
  QString title;
  QString prompt;
  QString text;
  QString selected;
  int maxLength = 0;
};

class NameSearch : public testing::WindowTest {
 protected:
  using Answer = std::function<void(QInputDialog&, QLineEdit&)>;

  // Runs the command once; `answer` works the input dialog once it is shown. Returns the
  // message boxes that followed.
  std::vector<SeenBox> search(const Answer& answer) {
    // Guards against answering twice, because the dialog stays the active modal widget for a few
    // more ticks after it is answered.
    bool answered = false;
    QTimer answerer;
    answerer.setInterval(10);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
      // The cast is null for any other modal widget, such as the result message box, so those
      // ticks do nothing.
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      if (answered || !dialog) return;
      answered = true;
      auto* edit = dialog->findChild<QLineEdit*>();
      ASSERT_NE(edit, nullptr);
      // Captured before `answer` runs, so `seen` holds the dialog as it opened and not as it was
      // left.
      seen = {dialog->objectName(), dialog->windowTitle(), dialog->labelText(),
              edit->text(),         edit->selectedText(),  edit->maxLength()};
      answer(*dialog, *edit);
    });
    answerer.start();
    // The command runs its dialog modally inside this call, so the timer's ticks are handled
    // within it.
    auto boxes = closingMessageBoxes([&] { Szukaj1Click(&window, searchName); });
    // Fails the test if no input dialog appeared while the command ran.
    EXPECT_TRUE(answered);
    return boxes;
  }

  // Sets the value and accepts directly, with no key events, for tests that are not about typing.
  static Answer enter(const QString& name) {
    return [name](QInputDialog& dialog, QLineEdit&) {
      dialog.setTextValue(name);
      dialog.accept();
    };
  }

  QWidget window;
  // The name offered when the first search opens, as OffersTheLastNameAllSelected expects.
  std::string searchName = "Lesmira";
  // Overwritten on every `search`, so a test that searches twice sees only the second dialog.
  SeenDialog seen;
};

TEST_F(NameSearch, OffersTheLastNameAllSelected) {
  write("imiona.txt", "1 2 Ady,\r\n");
  search(enter("Ady"));
  EXPECT_EQ(seen.objectName, "SearchDialog");
  EXPECT_EQ(seen.title, "Wyszukiwanie imienin");
  EXPECT_EQ(seen.prompt, "Kogo imieniny?");
  EXPECT_EQ(seen.text, "Lesmira");
  EXPECT_EQ(seen.selected, "Lesmira");
  EXPECT_EQ(seen.maxLength, 255);

  // The second dialog offers "Ady", the name entered in the first one, and the newly entered name
  // replaces `searchName`.
  search(enter("Bogny"));
  EXPECT_EQ(seen.text, "Ady");
  EXPECT_EQ(seen.selected, "Ady");
  EXPECT_EQ(searchName, "Bogny");
}

TEST_F(NameSearch, TypingReplacesTheOfferedNameAndEnterConfirms) {
  // The month comes first and then the day, and leading zeros are allowed. "01 02" becomes "2
  // stycznia" and "3 4" becomes "4 marca", and Ady is found on both lines.
  write("imiona.txt", "01 02 Ady,\r\n3 4 Bogny,Ady,\r\n");
  const auto boxes = search([](QInputDialog&, QLineEdit& edit) {
    // Typing replaces "Lesmira" because the offered text is all selected.
    QTest::keyClicks(&edit, QStringLiteral("Ady"));
    QTest::keyClick(&edit, Qt::Key_Return);
  });
  EXPECT_EQ(searchName, "Ady");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Information");
  EXPECT_EQ(boxes[0].text, "Imieniny Ady w dniach:\n2 stycznia\n4 marca");
}

TEST_F(NameSearch, CancelShowsNothingAndKeepsTheName) {
  write("imiona.txt", "1 2 Lesmira,\r\n");
  struct Case {
    const char* how;
    Answer answer;
  };
  // Escape, reject and close all cancel. Each one must show no box and must leave `searchName`
  // unchanged, even though "Ady" was in the field.
  const Case cases[] = {
      {"Esc",
       [](QInputDialog&, QLineEdit& edit) {
         QTest::keyClicks(&edit, QStringLiteral("Ady"));
         QTest::keyClick(&edit, Qt::Key_Escape);
       }},
      {"Cancel",
       [](QInputDialog& dialog, QLineEdit&) {
         dialog.setTextValue(QStringLiteral("Ady"));
         dialog.reject();
       }},
      {"closing the dialog",
       [](QInputDialog& dialog, QLineEdit&) {
         dialog.setTextValue(QStringLiteral("Ady"));
         dialog.close();
       }},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(search(c.answer).empty()) << c.how;
    EXPECT_EQ(searchName, "Lesmira") << c.how;
  }
}

TEST_F(NameSearch, AnEmptyEntryIsKeptAndListsNothing) {
  write("imiona.txt", "1 2 Ady,\r\n");
  const auto boxes = search(enter(QString()));
  // An empty entry is still stored, and the heading keeps both spaces around the empty name.
  EXPECT_EQ(searchName, "");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Imieniny  w dniach:");
}

// The name typed character by character, against a names file in either encoding.
TEST_F(NameSearch, TypedLettersFindTheirDaysInBothEncodings) {
  // The same content is written as Windows-1250 bytes and as UTF-8. A third case holds Cyrillic
  // names, which only UTF-8 can hold.
  const std::string polish = "1 1 Mieczysława,Mieszka,\r\n5 8 Stanisława,\r\n";
  const struct {
    std::string file;
    QString typed;
    QString shown;
  } cases[] = {
      {utf8ToCp1250(polish), QStringLiteral("Stanisława"),
       QStringLiteral("Imieniny Stanisława w dniach:\n8 maja")},
      {polish, QStringLiteral("Stanisława"), QStringLiteral("Imieniny Stanisława w dniach:\n8 maja")},
      {"1 1 Mieczysława,Людмилы,\n9 16 Людмилы,Edyty,\n", QStringLiteral("Людмилы"),
       QStringLiteral("Imieniny Людмилы w dniach:\n1 stycznia\n16 września")},
  };
  for (const auto& c : cases) {
    write("imiona.txt", c.file);
    const auto boxes = search([&c](QInputDialog&, QLineEdit& edit) {
      edit.clear();
      for (const QChar ch : c.typed)
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
      QTest::keyClick(&edit, Qt::Key_Return);
    });
    // toStdString gives UTF-8, so `searchName` is expected in UTF-8 whatever the file's encoding.
    EXPECT_EQ(searchName, c.typed.toStdString());
    ASSERT_EQ(boxes.size(), 1u) << c.typed.toStdString();
    EXPECT_EQ(boxes[0].text, c.shown);
  }
}

TEST_F(NameSearch, ANameTheFileDoesNotWriteSoFindsTheDaysOfItsForms) {
  // The expectations show "Pawel" matching "Pawła" and "ŁUCJI" matching "Łucji". "Lesmira", which
  // is absent from the file, gets only the heading.
  write("imiona.txt", "1 25 Pawła,Miłosza,\r\n6 29 Piotra,Pawła,\r\n12 13 Łucji,Otylii,\r\n");
  const struct {
    QString typed;
    QString shown;
  } cases[] = {
      {QStringLiteral("Pawła"), QStringLiteral("Imieniny Pawła w dniach:\n25 stycznia\n29 czerwca")},
      {QStringLiteral("Pawel"), QStringLiteral("Imieniny Pawel w dniach:\n25 stycznia\n29 czerwca")},
      {QStringLiteral("ŁUCJI"), QStringLiteral("Imieniny ŁUCJI w dniach:\n13 grudnia")},
      {QStringLiteral("Lesmira"), QStringLiteral("Imieniny Lesmira w dniach:")},
  };
  for (const auto& c : cases) {
    const auto boxes = search(enter(c.typed));
    ASSERT_EQ(boxes.size(), 1u) << c.typed.toStdString();
    EXPECT_EQ(boxes[0].text, c.shown);
  }
}

TEST_F(NameSearch, TheEntryHoldsAtMost255Characters) {
  // 300 characters are typed, and the line edit's maximum length of 255 keeps only the first 255.
  write("imiona.txt", "");
  search([](QInputDialog&, QLineEdit& edit) {
    QTest::keyClicks(&edit, QString(300, QLatin1Char('a')));
    QTest::keyClick(&edit, Qt::Key_Return);
  });
  EXPECT_EQ(searchName, std::string(255, 'a'));
}

TEST_F(NameSearch, WithoutANamesFileOnlyTheHeadingIsShown) {
  // No file is written here, so no names file exists.
  const auto boxes = search(enter(QStringLiteral("Ady")));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Imieniny Ady w dniach:");
}

TEST_F(NameSearch, TheBundledFileListsTwentyOneDaysOfJana) {
  copySample("imiona.txt");
  const auto boxes = search(enter(QStringLiteral("Jana")));
  ASSERT_EQ(boxes.size(), 1u);
  const QStringList lines = boxes[0].text.split(QLatin1Char('\n'));
  EXPECT_EQ(lines.first(), "Imieniny Jana w dniach:");
  // One heading line followed by 21 day lines.
  EXPECT_EQ(lines.size(), 1 + 21);
}

}  // namespace
}  // namespace zdarki
