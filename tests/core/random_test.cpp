/*
 * Draws from seeded generators to check the ends of their ranges, that a seed fixes the sequence,
 * and that circle points stay within the radius.
 */
#include <gtest/gtest.h>

#include <set>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"

TEST(Random, IntRangeExcludesTheMaximumAndFloatRangeIncludesIt) {
  engine::Random rng(42);
  std::set<int> seen;
  // Starting crossed over lets the first draw replace both.
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    seen.insert(rng.Range(-2, 3));
    float f = rng.Range(0.0f, 1.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  // 20000 even draws all but surely pass 0.999, and the fixed seed makes the outcome repeatable.
  EXPECT_GT(hi, 0.999f);
  EXPECT_EQ(rng.Range(5, 5), 5) << "an empty range gives its minimum";
  EXPECT_EQ(rng.Range(5, 1), 5);
  EXPECT_EQ(rng.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1),
            std::numeric_limits<int>::min());
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  engine::Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(Random, InsideUnitCircleStaysInside) {
  engine::Random rng(3);
  // The margin allows for float rounding.
  for (int i = 0; i < 1000; ++i) EXPECT_LE(glm::length(rng.InsideUnitCircle()), 1.0f + 1e-6f);
}
