// SPDX-License-Identifier: MIT
// UTF-16 to UTF-8: one, two, three and four bytes, and the lone surrogates.
#include <gtest/gtest.h>

#include "utf8_encoding.h"

namespace kalvorin::test {
namespace {

TEST(EncodeUtf8, EveryLengthAndLoneSurrogates)
{
    const std::pair<std::u16string, std::string> cases[] = {
        {u"", ""},
        {u"a+b", "a+b"},
        {u"entrée",
         "entr\xC3\xA9"
         "e"},
        {u"\u20AC", "\xE2\x82\xAC"},
        {u"\U0001D11E", "\xF0\x9D\x84\x9E"},
        {std::u16string(1, u'\xD834') + u"x", "\xEF\xBF\xBDx"},  // a high surrogate alone
        {std::u16string(1, u'\xDD1E'), "\xEF\xBF\xBD"},          // a low surrogate alone
        {std::u16string(1, u'\xD834'), "\xEF\xBF\xBD"},          // a high surrogate at the end
    };
    for (const auto& [text, bytes] : cases) EXPECT_EQ(EncodeUtf8(text), bytes);
}

}  // namespace
}  // namespace kalvorin::test
