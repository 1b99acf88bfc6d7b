/*
 * Writes the JSON answers of the checker and of the line modes through JsonWriter. beginAnswer
 * opens each answer object, so each writer closes it with a final endObject. Keyed helpers write a
 * key, then a value or null: empty text and numbers of 0 or below become null.
 */
#include "answer_json.h"

#include "json_writer.h"
#include "sheet_json.h"

namespace zdarki {
namespace {

using Layout = JsonWriter::Layout;

// Empty text is an unknown fact, so a missing file's form "" comes out as "form": null.
void optionalText(JsonWriter& json, const char* key, const std::string& text) {
  json.plainKey(key);
  text.empty() ? json.null() : json.string(text);
}

void optionalNumber(JsonWriter& json, const char* key, int value) {
  json.plainKey(key);
  value > 0 ? json.number(value) : json.null();
}

void problemJson(JsonWriter& json, const std::string& file, const Problem& problem) {
  json.beginObject(Layout::OneLine);
  json.plainKey("file");
  json.string(file);
  optionalNumber(json, "line", problem.line);
  optionalNumber(json, "column", problem.column);
  optionalText(json, "field", problem.field);
  json.plainKey("kind");
  json.string(problem.kind);
  json.plainKey("message");
  json.string(problem.message);
  json.endObject();
}

void textsJson(JsonWriter& json, const char* key, const std::vector<std::string>& texts) {
  json.plainKey(key);
  json.beginArray();
  for (const std::string& text : texts) json.string(text);
  json.endArray();
}

// The error in the sheet's form, the facts a run without a line has left null.
void errorJson(JsonWriter& json, const LinesAnswer& answer) {
  json.plainKey("error");
  // Without an error the member is still written, as null, so "error" is always present.
  if (!answer.error) return json.null();
  json.beginObject(Layout::OneLine);
  json.plainKey("file");
  answer.errorFile ? json.string(*answer.errorFile) : json.null();
  // A LinesAnswer error carries only a file and a message, so these facts are always null.
  for (const char* unknown : {"line", "field", "text"}) {
    json.plainKey(unknown);
    json.null();
  }
  json.plainKey("message");
  json.string(*answer.error);
  json.endObject();
}

}  // namespace

void writeCheckJson(const std::vector<const CheckedFile*>& files, std::ostream& out) {
  JsonWriter json(out);
  beginAnswer(json);
  json.plainKey("files");
  json.beginArray();
  for (const CheckedFile* file : files) {
    json.beginObject(Layout::OneLine);
    json.plainKey("file");
    json.string(file->path);
    optionalText(json, "form", file->form);
    json.plainKey("problems");
    // Each file gives only its count here; the problems themselves follow in one flat array, each
    // naming its file path.
    json.number(static_cast<std::int64_t>(file->problems.size()));
    json.endObject();
  }
  json.endArray();
  json.plainKey("problems");
  json.beginArray();
  for (const CheckedFile* file : files) {
    for (const Problem& problem : file->problems) problemJson(json, file->path, problem);
  }
  json.endArray();
  json.endObject();
}

void writeLinesJson(const LinesAnswer& answer, std::ostream& out) {
  JsonWriter json(out);
  beginAnswer(json);
  // Set only for --from-vcard, so "source", "notes" and "passed_over" appear only in that answer,
  // while "file" is always written.
  if (answer.source) {
    json.plainKey("source");
    json.string(*answer.source);
  }
  json.plainKey("file");
  answer.file ? json.string(*answer.file) : json.null();
  json.plainKey("lines");
  json.beginArray();
  for (const LineResult& line : answer.lines) {
    json.beginObject(Layout::OneLine);
    json.plainKey("text");
    json.string(line.text);
    json.plainKey("result");
    json.string(line.result);
    optionalNumber(json, "line", line.line);
    optionalText(json, "reason", line.reason);
    json.endObject();
  }
  json.endArray();
  if (answer.source) {
    textsJson(json, "notes", answer.notes);
    textsJson(json, "passed_over", answer.passedOver);
  }
  errorJson(json, answer);
  json.endObject();
}

}  // namespace zdarki
