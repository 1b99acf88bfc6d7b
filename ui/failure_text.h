#pragma once
// The window's words for what kept the occasions file from being read or written: every
// refusal and failure in Polish, naming the file, with the system's reason in Polish too.
#include <string>

#include "dayview/occasions_writer.h"
#include "dayview/text_file.h"

namespace zdarki {

// The system's reason for an errno, in Polish: the program's own words for the errors a
// person meets with a file (no permission, a full disk, a read-only file system, …); for
// others the system's text in a Polish locale where one is installed, else its number.
std::string polishSystemReason(int error);

std::string polishText(const FileUnreadable& failure);
std::string polishText(const WriteFailed& failure);
std::string polishText(const EditRefused& refusal, const std::string& fileName);

}  // namespace zdarki
