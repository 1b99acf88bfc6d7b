/*
 * Tests parseIntField with one parameterized table. A case that holds a value must parse to it. A
 * case that holds nullopt must throw ConversionError, and the message must quote the whole field
 * in single quotes. The table covers leading blanks, signs, a '$' hexadecimal prefix, both 32-bit
 * limits, and texts that must be rejected.
 */
#include "dayview/conversion.h"

#include <gtest/gtest.h>

#include <optional>

namespace zdarki {
namespace {

struct NumberCase {
  std::string field;
  std::optional<std::int32_t> value;  // nullopt: a conversion error naming the field
};

class NumberRule : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberRule, ReadsOrNamesTheField) {
  const NumberCase& c = GetParam();
  // A value case returns here, so the error path below runs only for nullopt cases.
  if (c.value) {
    EXPECT_EQ(parseIntField(c.field), *c.value);
    return;
  }
  try {
    parseIntField(c.field);
    // FAIL ends the test at once, so the catch sees only the throw the case expects.
    FAIL() << "no error for '" << c.field << "'";
  } catch (const ConversionError& error) {
    EXPECT_EQ(std::string(error.what()), "'" + c.field + "' is not a valid integer value");
  }
}

// "$FFFFFFFF" reading as -1 shows that hexadecimal digits fill all 32 bits and may give a negative
// number. The decimal "2147483648", one past INT32_MAX, is rejected. Leading spaces are accepted,
// but a tab, a trailing blank or a blank after the sign are not.
INSTANTIATE_TEST_SUITE_P(Fields, NumberRule,
                         ::testing::Values(NumberCase{"07", 7}, NumberCase{" 7", 7}, NumberCase{"7", 7},
                                           NumberCase{"0000", 0}, NumberCase{"1990", 1990},
                                           NumberCase{"-1", -1}, NumberCase{"+5", 5}, NumberCase{"  -3", -3},
                                           NumberCase{"$1F", 31}, NumberCase{"$ff", 255},
                                           NumberCase{"$FFFFFFFF", -1}, NumberCase{"2147483647", 2147483647},
                                           NumberCase{"-2147483648", INT32_MIN},
                                           NumberCase{"7 ", std::nullopt},  // a trailing blank
                                           NumberCase{"", std::nullopt}, NumberCase{"  ", std::nullopt},
                                           NumberCase{"-", std::nullopt}, NumberCase{"+", std::nullopt},
                                           NumberCase{"$", std::nullopt}, NumberCase{"0x", std::nullopt},
                                           NumberCase{"1a", std::nullopt}, NumberCase{"\t7", std::nullopt},
                                           NumberCase{"- 7", std::nullopt}, NumberCase{"-$1", std::nullopt},
                                           NumberCase{"$G", std::nullopt},
                                           NumberCase{"2147483648", std::nullopt},
                                           NumberCase{"1.5", std::nullopt}));

}  // namespace
}  // namespace zdarki
