/*
 * Checks HasCp1252Code against a table of characters, each marked as held by the code page or not,
 * printing any failing character's code in hex so the case is easy to find.
 */
#include "document/text_encoding.h"

#include <gtest/gtest.h>

namespace qmr {
namespace {

TEST(TextEncoding, HoldsExactlyTheCharactersOfTheCodePage) {
    const struct {
        char32_t c;
        bool held;
    } cases[] = {
        {U'A', true},     {U'\t', true},    {U'?', true},     {0x00E9, true},
        {0x00FF, true},   {0x20AC, true},   {0x0178, true},   {0x0081, true},
        {0x0085, false},  {0x0142, false},  {0x2603, false},  {0x1F600, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasCp1252Code(c.c), c.held) << std::hex << static_cast<unsigned>(c.c);
}

}  // namespace
}  // namespace qmr
