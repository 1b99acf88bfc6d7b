#pragma once
// JSON written as it is made, in pieces of about 64 KB to an output stream: no tree is built,
// and members come out in the order they are written. Two-space indents; a container begun
// on one line keeps all its members on that line (the rows of the day sheet).
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zdarki {

class JsonWriter {
 public:
  enum class Layout { Indented, OneLine };

  explicit JsonWriter(std::ostream& out);
  ~JsonWriter();  // writes what is left
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void beginObject(Layout layout = Layout::Indented);
  void endObject();
  void beginArray(Layout layout = Layout::Indented);
  void endArray();

  void key(std::string_view name);  // the next value is this member's
  // The same for a name of the program's own, which needs no escape: printable ASCII
  // without quote or backslash.
  void plainKey(std::string_view name);
  void string(std::string_view utf8);
  void number(std::int64_t value);
  void boolean(bool value);
  void null();

  // A value already written as JSON on one line (a row of the day sheet, made with
  // appendString for its texts), placed as any value is.
  void preformatted(std::string_view json);
  // A text as a JSON string, in quotes and escaped as string() escapes it, appended to `out`.
  static void appendString(std::string& out, std::string_view utf8);

  // Sends the text written so far to the stream.
  void flush();

 private:
  struct Level {
    Layout layout;
    bool empty = true;
  };
  void beginValue();
  void begin(char bracket, Layout layout);
  void end(char bracket);
  void newLine(std::size_t depth);
  void flushWhenFull();

  std::ostream& out_;
  std::string buffer_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

}  // namespace zdarki
