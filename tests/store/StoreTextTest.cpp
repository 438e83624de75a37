// The text form of stored values: every value comes back exactly, the text
// is safe for a JavaScript string, and text no encoder made is refused.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/StoreText.h"
#include "store/FakeTextStorage.h"
#include "store/StoreCases.h"

namespace engine {
namespace {

using namespace std::string_literals;

// Sends values through the encoder and back, and compares them with a check that wants the same
// kind first and treats floats specially: NaN matches NaN, and -0 differs from 0. Further tests
// put the encoded text through the fake storage's own UTF-8 check, pin the exact text of simple
// values, and feed the decoder malformed text that it must refuse with a reason.
bool Same(const StoreValue& a, const StoreValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) return SameFloat(*fa, std::get<float>(b));
  return a == b;
}

TEST(StoreTextTest, EveryValueComesBackExactly) {
  for (const ValueCase& c : kValues) {
    SCOPED_TRACE(c.name);
    std::string text = EncodeStoreValue(c.value);
    StoreValue back;
    std::string why;
    ASSERT_TRUE(DecodeStoreValue(text, back, why)) << text << ": " << why;
    EXPECT_TRUE(Same(back, c.value)) << text;
  }
}

TEST(StoreTextTest, TextIsSafeForJavaScriptStrings) {
  // The s suffix keeps the bytes after a NUL. The others include a lone surrogate (ED A0 80) and
  // an overlong slash (C0 AF). The last two hold real backslashes: \x41 must come back as four
  // characters, not as A.
  const std::string awkward[] = {"\xFF\xFE"s, "a\0b"s,  "\xC3"s, "\xED\xA0\x80"s,
                                 "\xC0\xAF"s, "\\x41"s, "\\"s};
  for (const std::string& s : awkward) {
    std::string text = EncodeStoreValue(s);
    EXPECT_TRUE(FakeTextStorage::SafeText(text)) << text;
    StoreValue back;
    std::string why;
    ASSERT_TRUE(DecodeStoreValue(text, back, why)) << text << ": " << why;
    EXPECT_EQ(std::get<std::string>(back), s) << text;
  }
  for (const ValueCase& c : kValues)
    EXPECT_TRUE(FakeTextStorage::SafeText(EncodeStoreValue(c.value))) << c.name;
}

TEST(StoreTextTest, ReadableTextStaysAsItIs) {
  EXPECT_EQ(EncodeStoreValue(StoreValue(42)), "i:42");
  EXPECT_EQ(EncodeStoreValue(StoreValue(1.5f)), "f:1.5");
  EXPECT_EQ(EncodeStoreValue(StoreValue("Feld \xC3\xA4"s)), "s:Feld \xC3\xA4");
}

TEST(StoreTextTest, DamagedTextIsRefusedWithAReason) {
  // 2147483648 is one past INT_MAX. Spaces, trailing characters, a decimal comma and a capital
  // kind letter are refused too, so parsing has to be strict and use up the whole text.
  const char* damaged[] = {
      "",      "i",   "42",    "x:1",  "i:",     "i:12x",     "i: 1",   "i:2147483648",
      "i:1.5", "f:",  "f:abc", "f: 1", "f:1.5e", "s:bad \\q", "s:\\x4", "s:\\xZZ",
      "s:\\",  "I:1", "f:1,5"};
  for (const char* text : damaged) {
    StoreValue out;
    std::string why;
    EXPECT_FALSE(DecodeStoreValue(text, out, why)) << "'" << text << "' was taken";
    EXPECT_FALSE(why.empty()) << text;
  }
}

}  // namespace
}  // namespace engine
