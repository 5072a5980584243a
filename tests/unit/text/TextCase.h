#pragma once
// Tables of text cases for the text operations: input, expected output.
#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>

namespace zumbio::test {

struct TextCase {
  const char* input;
  const char* expected;
};

template <typename Op>
void ExpectCases(Op op, std::initializer_list<TextCase> cases) {
  for (const TextCase& c : cases)
    EXPECT_EQ(op(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << "input: " << c.input;
}

}  // namespace zumbio::test
