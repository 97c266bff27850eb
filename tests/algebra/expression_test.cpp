// The expression language: what parses, what is refused and with which message, and that the
// compiled program computes exactly what a cell-by-cell evaluation of the tree computes.

#include "algebra/compiled_expression.h"
#include "algebra/engine.h"
#include "algebra/expression_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace tavimo::algebra {
namespace {

// Turns a parse into one comparable string: the text of the EngineError if the expression is
// refused, or the marker "(parsed)" if it is accepted. Tests can then check both outcomes with a
// single EXPECT_EQ. An exception of another type is not caught here and fails the calling test.
std::string parseFailure(const std::string& expression)
{
    try {
        parseExpression(expression);
    } catch (const EngineError& error) {
        return error.what();
    }
    return "(parsed)";
}

struct SyntaxCase {
    std::string expression;
    std::string message;
};

TEST(ExpressionSyntax, ErrorsGiveThePositionAndWhatWasExpected)
{
    const std::string operand = "expected a number, a raster name in brackets such as [R0], \"(\" or \"-\"";
    const std::string prefix = "Syntax error in the map algebra expression at position ";
    // Positions start at 1, and the end of the expression counts as the place just after its last
    // character: three blanks put it at 4, and " [R0] *", seven characters long, puts it at 8. In
    // "[größe] ^ 2" the name with its brackets fills 1 to 7 and the blank is 8, so "^" is at 9,
    // although ö and ß take two bytes each in UTF-8.
    const std::vector<SyntaxCase> cases = {
        {"", prefix + "1: " + operand + ", found the end of the expression."},
        {"   ", prefix + "4: " + operand + ", found the end of the expression."},
        {" [R0] *", prefix + "8: " + operand + ", found the end of the expression."},
        {"2 ** [R0]", prefix + "4: " + operand + ", found \"*\"."},
        {")", prefix + "1: " + operand + ", found \")\"."},
        {"[R0] [R1]", prefix + "6: expected an operator (+, -, * or /) or the end of the expression, found [R1]."},
        {"[R0] * 0,5", prefix + "9: expected an operator (+, -, * or /) or the end of the expression, found \",\"."},
        {"[R0] 2", prefix + "6: expected an operator (+, -, * or /) or the end of the expression, found the number 2."},
        {"([R0] + 1",
         prefix + "10: expected an operator (+, -, * or /) or \")\" to close the \"(\" at position 1, found the end "
                  "of the expression."},
        {"[R0 + 1", prefix + "8: expected \"]\" to close the raster name opened at position 1, found the end of the "
                             "expression."},
        {"1 + [  ]", prefix + "8: expected a raster name between \"[\" and \"]\", found \"]\"."},
        {"1e+", prefix + "4: expected the digits of the exponent after \"1e+\", found the end of the expression."},
        {"2.5E*3", prefix + "5: expected the digits of the exponent after \"2.5E\", found \"*\"."},
        // Positions count characters, not bytes.
        {"é + 1", prefix + "1: " + operand + ", found \"é\"."},
        {"[größe] ^ 2", prefix + "9: expected an operator (+, -, * or /) or the end of the expression, found \"^\"."},
        {"1e999", "The number 1e999 at position 1 of the map algebra expression is too large; write a number of at "
                  "most about 1.8e308."},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the trace names
    // the expression that failed.
    for (const SyntaxCase& row : cases) {
        SCOPED_TRACE(row.expression);
        EXPECT_EQ(parseFailure(row.expression), row.message);
    }
}

TEST(ExpressionSyntax, DeepNestingIsRefusedInsteadOfExhaustingTheStack)
{
    // The parentheses balance and enclose a valid number, so depth is the one thing the parser can
    // object to.
    const std::string nested = std::string(5000, '(') + "1" + std::string(5000, ')');
    // rfind with a start of 0 can match only at the beginning, so this is a "starts with" check.
    // The position at which the parser gives up is deliberately left open.
    EXPECT_EQ(parseFailure(nested).rfind("The map algebra expression is nested too deeply at position ", 0), 0u);
    // A flat chain is no nesting: it is refused for its length, in its own words.
    const auto sumOf = [](int operations) {
        // The text is "1" followed by one "+1" per operation, so the n-th plus stands at position
        // 2n. The positions expected below follow from that.
        std::string sum = "1";
        for (int i = 0; i < operations; ++i) {
            sum += "+1";
        }
        return sum;
    };
    // The limit is inclusive: 1000 operations still parse, and the next one is refused.
    EXPECT_EQ(parseFailure(sumOf(1000)), "(parsed)") << "1000 operations are not more than 1000";
    // The operation that breaks the limit is the 1001st plus, at position 2 * 1001 = 2002.
    EXPECT_EQ(parseFailure(sumOf(1001)), "The map algebra expression is too long at position 2002: more than 1000 "
                                         "operations follow one another; split it into steps.");
    // A chain fifteen times as long gives the same message with the same position, so the refusal
    // is tied to the first operation over the limit and not to the total length.
    EXPECT_EQ(parseFailure(sumOf(15000)), parseFailure(sumOf(1001)));

    // An ordinary study must stay clear of both limits: twenty terms make 20 multiplications and
    // 19 additions, 39 operations in all.
    std::string twentyCriteria;
    for (int k = 0; k < 20; ++k) {
        twentyCriteria += " [R" + std::to_string(k) + "] * 0.05 + ";
    }
    // Each term ends in "+ ", so dropping two characters removes the dangling plus after the last
    // one. With it left in, the expression would be refused for a missing operand.
    twentyCriteria.resize(twentyCriteria.size() - 2);
    EXPECT_EQ(parseFailure(twentyCriteria), "(parsed)");
}

TEST(ExpressionSyntax, AnUnboundNameIsNamed)
{
    // Parsing accepts any name, because the bound names are not known until compile. The blanks
    // inside "[ R3 ]" are not part of the name, which is why the message below says [R3], and
    // position 8 is that of its opening bracket.
    const auto tree = parseExpression("[R0] + [ R3 ] * 2");
    try {
        CompiledExpression::compile(*tree, {"R0", "R1"});
        // Without this line a compile that wrongly succeeds would leave the try block quietly and
        // the test would pass.
        FAIL() << "compiled";
    } catch (const EngineError& error) {
        EXPECT_STREQ(error.what(), "The map algebra expression uses [R3] at position 8, but no raster is bound under "
                                   "that name (bound: R0, R1).");
    }
}

// Three inputs of different cell types and no-data rules, over more cells than one chunk.
class Evaluation : public ::testing::Test {
protected:
    // Two full chunks and a partial one of 333 cells, so the evaluation crosses chunk boundaries
    // and also has to handle a short remainder.
    static constexpr std::size_t kCells = 2 * kChunkCells + 333;

    // Fills the three rasters by fixed periods. The no-data periods 97, 89 and 11 are distinct
    // primes, so no-data cells fall in one raster alone as well as in several at once, and the
    // pattern is the same on every run.
    void SetUp() override
    {
        for (std::size_t i = 0; i < kCells; ++i) {
            // Valid cells run from -9 to 9. The zeros among them, at i % 19 == 9, make the
            // divisions by [R0] hit a zero divisor.
            m_r0.push_back(static_cast<std::int16_t>(i % 97 == 5 ? -9999 : static_cast<int>(i % 19) - 9));
            // Multiples of 0.25 from 0 to 3 are exact in a float, so the direct computation starts
            // from the same numbers as the program.
            m_r1.push_back(i % 89 == 3 ? std::numeric_limits<float>::quiet_NaN() : 0.25f * static_cast<float>(i % 13));
            m_r2.push_back(static_cast<std::uint8_t>(i % 11 == 0 ? 255 : i % 7));
        }
        // The first and third raster mark no-data by a declared value; the second declares none
        // and relies on NaN. The inputs point into the vectors, so the vectors must not grow after
        // this.
        m_inputs[0] = {m_r0.data(), CellType::Int16, BandNoData::ofReal(-9999)};
        m_inputs[1] = {m_r1.data(), CellType::Float32, BandNoData::none()};
        m_inputs[2] = {m_r2.data(), CellType::Byte, BandNoData::ofReal(255)};
    }

    // Gives one cell as the direct computation sees it, with no-data turned into NaN. Ordinary
    // double arithmetic then carries the NaN into the result, so the arithmetic lambdas need no
    // no-data handling. The sentinels are tested by hand here so that the expected values do not
    // depend on the engine's own no-data code.
    double value(int input, std::size_t cell) const
    {
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        switch (input) {
        case 0:
            return m_r0[cell] == -9999 ? nan : m_r0[cell];
        case 1:
            return m_r1[cell];
        default:
            return m_r2[cell] == 255 ? nan : m_r2[cell];
        }
    }

    std::vector<std::int16_t> m_r0;
    std::vector<float> m_r1;
    std::vector<std::uint8_t> m_r2;
    InputCells m_inputs[3];
};

std::uint32_t bitsOf(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Pairs an expression with the same formula in C++. The arguments of direct are the cells of R0,
// R1 and R2 in that order, NaN where there is no data.
struct EvaluationCase {
    std::string expression;
    std::function<double(double, double, double)> direct;
};

// Evaluates each expression over an inner range of the rasters and compares every cell, bit for
// bit, with the C++ formula. The parentheses in the formulas spell out the expected grouping:
// "[R0] - [R1] - [R2]" must be (a - b) - c, which differs from a - (b - c) in the row after it.
TEST_F(Evaluation, EqualsADirectComputationCellByCell)
{
    const std::vector<EvaluationCase> cases = {
        {" [R0] * 0.5 +  [R1] * 0.3 +  [R2] * 0.2 ",
         [](double a, double b, double c) { return a * 0.5 + b * 0.3 + c * 0.2; }},
        {"[R0] - [R1] - [R2]", [](double a, double b, double c) { return (a - b) - c; }},
        {"[R0] - ([R1] - [R2])", [](double a, double b, double c) { return a - (b - c); }},
        {"[R0] / [R1] / [R2]", [](double a, double b, double c) { return (a / b) / c; }},
        {"2 + 3 * [R0] - [R1] / 4", [](double a, double b, double) { return (2 + 3 * a) - b / 4; }},
        {"(2 + 3) * ([R0] - [R1]) * [R2]", [](double a, double b, double c) { return (5 * (a - b)) * c; }},
        {"-[R0] * -2 + - -[R2]", [](double a, double, double c) { return (-a) * -2 + c; }},
        {"+[R1] - 1.5e2 + .5 - 5.", [](double, double b, double) { return ((b - 150) + 0.5) - 5; }},
        {"10 / [R0] - 1 / ([R2] - 3)", [](double a, double, double c) { return 10 / a - 1 / (c - 3); }},
        {"([R0] + 0.1) * ([R0] + 0.1) * [R1]", [](double a, double b, double) { return ((a + 0.1) * (a + 0.1)) * b; }},
        {"0 * [R2] + 1", [](double, double, double c) { return 0 * c + 1; }},
        {"[R1] * 1e38 * 10", [](double, double b, double) { return (b * 1e38) * 10; }},
        {"[R0] / 0", [](double a, double, double) { return a / 0.0; }},
        {"1 / (2 - 2)", [](double, double, double) { return 1 / 0.0; }},
        {"7 * 0.1 - [R0] * 0", [](double a, double, double) { return 7 * 0.1 - a * 0; }},
        {"[R2]", [](double, double, double c) { return c; }},
        // The conditions: a comparison with no-data is no-data, and only the branch taken counts.
        {"([R0] < [R1]) + ([R2] >= 3) * 2",
         [](double a, double b, double c) {
             // The NaN tests come first because a C++ comparison with NaN is simply false and
             // would score 0 where no-data is wanted.
             const double less = std::isnan(a) || std::isnan(b) ? NAN : (a < b ? 1.0 : 0.0);
             const double atLeast = std::isnan(c) ? NAN : (c >= 3 ? 1.0 : 0.0);
             return less + atLeast * 2;
         }},
        {"if([R0] > 0, [R1], [R2] * 0.5)",
         [](double a, double b, double c) { return std::isnan(a) ? NAN : (a > 0 ? b : c * 0.5); }},
        {"min([R0], [R1]) * 0.4 + max([R1], [R2], 1) * 0.6",
         [](double a, double b, double c) {
             // std::min and std::max do not carry NaN reliably: std::min(a, b) returns a when b is
             // NaN. No-data in any argument is therefore settled before they are called.
             if (std::isnan(a) || std::isnan(b) || std::isnan(c)) {
                 // NAN is a float constant; without the cast the two return statements would
                 // deduce different types and the lambda would not compile.
                 return static_cast<double>(NAN);
             }
             return std::min(a, b) * 0.4 + std::max({b, c, 1.0}) * 0.6;
         }},
    };
    const std::size_t first = 7; // an offset that is not a multiple of anything
    for (const EvaluationCase& row : cases) {
        SCOPED_TRACE(row.expression);
        const auto tree = parseExpression(row.expression);
        // The order of the names fixes the slots, so it must match the order of m_inputs.
        const auto program = CompiledExpression::compile(*tree, {"R0", "R1", "R2"});
        EvaluationScratch scratch(program);
        // The value 123 marks cells that were never written, which shows up any write outside the
        // requested range.
        std::vector<float> result(kCells, 123.0f);
        // Covers cells 7 up to, but not including, kCells - 5. The result is indexed like the
        // inputs: cell 7 is written to result[7], not to result[0].
        program.evaluate(m_inputs, first, kCells - first - 5, result.data(), scratch);
        std::size_t noData = 0;
        for (std::size_t i = 0; i < kCells; ++i) {
            float expected = 123.0f; // cells outside the range stay untouched
            if (i >= first && i < kCells - 5) {
                const double direct = row.direct(value(0, i), value(1, i), value(2, i));
                // A result that is not finite or does not fit a float becomes no-data. With "[R1]
                // * 1e38 * 10" a cell of 0.25 gives 2.5e38 and is kept, while a cell of 3 gives
                // 3e39, above the float maximum of about 3.4e38.
                const bool valid = std::isfinite(direct) && std::fabs(direct) <= std::numeric_limits<float>::max();
                expected = valid ? static_cast<float>(direct) : static_cast<float>(kOutputNoData);
                noData += valid ? 0 : 1;
            }
            // ASSERT stops at the first wrong cell, since one fault would otherwise print a
            // message for thousands of them.
            ASSERT_EQ(bitsOf(result[i]), bitsOf(expected)) << "cell " << i << ": " << result[i] << " vs " << expected;
        }
        // For the two expressions that divide by a constant zero, the whole evaluated range must
        // be no-data. Counting makes sure that the comparison above did not pass on some ordinary
        // value.
        if (row.expression.find("/ 0") != std::string::npos || row.expression.find("(2 - 2)") != std::string::npos) {
            EXPECT_EQ(noData, kCells - first - 5);
        }
    }
}

TEST_F(Evaluation, ReadsOnlyTheSlotsItUses)
{
    const auto tree = parseExpression("[R2] * 2 + [R0]");
    const auto program = CompiledExpression::compile(*tree, {"R0", "R1", "R2", "R3"});
    // The slots come in ascending order although the expression mentions [R2] first, and R1 and R3
    // are bound but not listed.
    EXPECT_EQ(program.slotsUsed(), (std::vector<std::size_t>{0, 2}));
    const auto constant = CompiledExpression::compile(*parseExpression("(1 + 2) * 3"), {"R0"});
    EXPECT_TRUE(constant.slotsUsed().empty());
}

TEST(Compilation, APlainWeightedSumStaysOnePassPerCriterion)
{
    // The weighted sum of a study is what the engine spends its time on: each term is read,
    // scaled and added in one loop, whatever else the language can do.
    const auto program = CompiledExpression::compile(*parseExpression(" [R0] * 0.5 +  [R1] * 0.3 +  [R2] * 0.2 "),
                                                     {"R0", "R1", "R2"});
    using Opcode = CompiledExpression::Opcode;
    std::vector<Opcode> opcodes;
    for (const auto& instruction : program.instructions()) {
        opcodes.push_back(instruction.opcode);
    }
    // Three instructions for three terms: the first loads, the other two add to it. A term split
    // into a separate load, multiplication and addition would change this list even though the
    // results stayed the same.
    EXPECT_EQ(opcodes, (std::vector<Opcode>{Opcode::LoadTimesConstant, Opcode::AddLoadTimesConstant,
                                            Opcode::AddLoadTimesConstant}));
}

struct NoDataCase {
    const char* what;
    BandNoData noData;
    double cell;
    bool matches;
};

// Converts the declared no-data value to the cell type T and asks whether the given cell matches.
// The cell travels as a double, so this suits values a double holds exactly; the large 64-bit
// cases below call cellNoData directly.
template <typename T>
bool matchesAs(const BandNoData& noData, double cell)
{
    return cellNoData<T>(noData).matches(static_cast<T>(cell));
}

TEST(NoDataTest, ComparesInTheCellTypeAndNeverMatchesAValueTheTypeCannotHold)
{
    // Byte
    EXPECT_TRUE(matchesAs<std::uint8_t>(BandNoData::ofReal(0), 0));
    // The low byte of -9999 is 241, so a declared value that wrapped into the type would wrongly
    // match cells of 241. The same trap is set below with 256 (wraps to 0), 40000 (to -25536 as
    // Int16) and 128 (to -128 as Int8).
    EXPECT_FALSE(matchesAs<std::uint8_t>(BandNoData::ofReal(-9999), static_cast<std::uint8_t>(-9999 & 0xFF)));
    EXPECT_FALSE(matchesAs<std::uint8_t>(BandNoData::ofReal(256), 0));
    EXPECT_FALSE(matchesAs<std::uint8_t>(BandNoData::ofReal(std::nan("")), 0));
    // Int16: a fractional no-data value matches nothing, not its truncation.
    EXPECT_TRUE(matchesAs<std::int16_t>(BandNoData::ofReal(-9999), -9999));
    EXPECT_FALSE(matchesAs<std::int16_t>(BandNoData::ofReal(0.5), 0));
    EXPECT_FALSE(matchesAs<std::int16_t>(BandNoData::ofReal(40000), static_cast<std::int16_t>(40000 - 65536)));
    EXPECT_TRUE(matchesAs<std::int8_t>(BandNoData::ofReal(-128), -128));
    EXPECT_FALSE(matchesAs<std::int8_t>(BandNoData::ofReal(128), -128));
    // Float32: no-data written with more digits than a float holds still matches.
    EXPECT_TRUE(matchesAs<float>(BandNoData::ofReal(-3.4028234663852886e+38), -std::numeric_limits<float>::max()));
    // The double 0.1 and the float 0.1f are different numbers; they match because the declared
    // value is rounded to float before the comparison.
    EXPECT_TRUE(matchesAs<float>(BandNoData::ofReal(0.1), 0.1f));
    // 1e300 is beyond the float range. It must not turn into infinity and so make infinite cells
    // no-data.
    EXPECT_FALSE(matchesAs<float>(BandNoData::ofReal(1e300), std::numeric_limits<float>::infinity()));
    // NaN is no-data in a float band, declared or not, and a NaN no-data value matches NaN.
    EXPECT_TRUE(matchesAs<float>(BandNoData::none(), std::nan("")));
    EXPECT_TRUE(matchesAs<double>(BandNoData::ofReal(std::nan("")), std::nan("")));
    EXPECT_FALSE(matchesAs<double>(BandNoData::ofReal(std::nan("")), 0));
    EXPECT_FALSE(matchesAs<double>(BandNoData::none(), -9999));
    // 64-bit integers compare exactly, beyond what a double holds.
    const std::int64_t big = (std::int64_t{1} << 62) + 1;
    // 2^62 + 1 needs more than the 53 significant bits of a double and would round to 2^62, which
    // is big - 1. The next check would then wrongly match.
    EXPECT_TRUE(cellNoData<std::int64_t>(BandNoData::ofSigned(big)).matches(big));
    EXPECT_FALSE(cellNoData<std::int64_t>(BandNoData::ofSigned(big)).matches(big - 1));
    // A negative value has no place in an unsigned type, so the rule ends up undefined instead of
    // wrapping to the largest value, which the next line shows to be a valid no-data value in its
    // own right.
    EXPECT_FALSE(cellNoData<std::uint64_t>(BandNoData::ofSigned(-1)).defined);
    EXPECT_TRUE(cellNoData<std::uint64_t>(BandNoData::ofUnsigned(~std::uint64_t{0})).matches(~std::uint64_t{0}));
    // Cut to 32 bits, this value would become the largest UInt32 and match real cells.
    EXPECT_FALSE(cellNoData<std::uint32_t>(BandNoData::ofUnsigned(~std::uint64_t{0})).defined);
}

} // namespace
} // namespace tavimo::algebra
