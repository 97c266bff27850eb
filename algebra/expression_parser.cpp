/*
 * Builds the tree of a map algebra expression by recursive descent, from comparisons through sums
 * and products down to single factors, each level calling the next tighter one. The parser holds
 * one token ahead, and each method starts at the first token it has to read and leaves the first
 * one it did not use. Two limits guard the recursion: the nesting depth, passed down as an
 * argument, and the height of the tree, kept in its nodes. Errors are thrown at the first token
 * that does not fit, with its position and what was expected there.
 */
#include "algebra/expression_parser.h"

#include "algebra/engine.h"
#include "algebra/expression_lexer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace tavimo::algebra {

namespace {

const char* const kOperandExpected = "a number, a raster name in brackets such as [R0], \"(\" or \"-\"";

// No-data is written into the tree as NaN, so it has to be tested with isnan and not with ==.
constexpr double kNoData = std::numeric_limits<double>::quiet_NaN();

struct Comparison {
    Token::Kind token;
    ExpressionNode::Kind node;
};

constexpr std::array<Comparison, 6> kComparisons = {{
    {Token::Kind::Less, ExpressionNode::Kind::Less},
    {Token::Kind::LessOrEqual, ExpressionNode::Kind::LessOrEqual},
    {Token::Kind::Greater, ExpressionNode::Kind::Greater},
    {Token::Kind::GreaterOrEqual, ExpressionNode::Kind::GreaterOrEqual},
    {Token::Kind::Equal, ExpressionNode::Kind::Equal},
    {Token::Kind::NotEqual, ExpressionNode::Kind::NotEqual},
}};

// Null for a token that is no comparison. Otherwise the pointer is into the constant table, so it
// stays valid.
const Comparison* comparisonOf(Token::Kind kind)
{
    const auto found = std::find_if(kComparisons.begin(), kComparisons.end(),
                                    [kind](const Comparison& c) { return c.token == kind; });
    return found == kComparisons.end() ? nullptr : &*found;
}

// The fuzzy membership functions by name: fuzzy_SHAPE, fuzzy_SHAPE_rising, fuzzy_SHAPE_falling.
struct FuzzyForm {
    FuzzyMembership::Shape shape;
    // Both flags are set for a plain name, which then takes four control points. With a suffix
    // only one is set and two points are taken.
    bool rising;
    bool falling;
};

// Compares whole names, so an unknown ending such as "fuzzy_linear_up" matches nothing. `form` is
// written only when the result is true.
bool fuzzyFormOf(const std::string& name, FuzzyForm& form)
{
    const std::array<std::pair<const char*, FuzzyMembership::Shape>, 3> shapes = {{
        {"fuzzy_linear", FuzzyMembership::Shape::Linear},
        {"fuzzy_sigmoidal", FuzzyMembership::Shape::Sigmoidal},
        {"fuzzy_jshaped", FuzzyMembership::Shape::JShaped},
    }};
    for (const auto& [prefix, shape] : shapes) {
        const std::string stem = prefix;
        if (name == stem) {
            form = {shape, true, true};
            return true;
        }
        if (name == stem + "_rising") {
            form = {shape, true, false};
            return true;
        }
        if (name == stem + "_falling") {
            form = {shape, false, true};
            return true;
        }
    }
    return false;
}

const char* const kFunctionList = "min, max, if, round, fuzzy_linear, fuzzy_sigmoidal, fuzzy_jshaped (each also "
                                  "_rising and _falling), piecewise and reclass";

// The lookahead m_token is the state the methods share: whoever recognises a token calls
// advance(), and advancing twice or not at all would put every later method out of step.
class Parser {
public:
    // Reads the first token, so that the methods can look at m_token at once. A malformed first
    // token therefore throws from the constructor.
    explicit Parser(std::string_view text) : m_lexer(text) { advance(); }

    std::unique_ptr<ExpressionNode> parseWhole()
    {
        auto root = parseComparison(1);
        // Anything left over means the expression did not end where its grammar did, as in "1 2".
        // A second comparison is checked first because it has a more helpful message.
        if (m_token.kind != Token::Kind::End) {
            refuseChainedComparison();
            throwSyntaxError(m_token.position, "an operator (+, -, * or /) or the end of the expression",
                             describeToken(m_token));
        }
        return root;
    }

private:
    using Node = std::unique_ptr<ExpressionNode>;

    void advance() { m_token = m_lexer.next(); }

    // An absent child counts 0, which gives a leaf the height 1.
    static int heightOf(const Node& node) { return node ? node->height : 0; }

    // Called before the recursion goes further, so that a long run of "(" or "-" ends in an error
    // and not in an exhausted stack.
    static void checkDepth(int depth, std::size_t position)
    {
        if (depth > kMaximumExpressionDepth) {
            throw EngineError("The map algebra expression is nested too deeply at position " +
                                  std::to_string(position) + " (more than " + std::to_string(kMaximumExpressionDepth) +
                                  " levels); split it into steps.",
                              ErrorCategory::Syntax);
        }
    }

    static Node makeNode(ExpressionNode::Kind kind, std::size_t position, Node left, Node right, Node third = nullptr)
    {
        // Taken before the children are moved into the node, since a moved pointer would count 0.
        // In "1+2+3" the leaves have height 1, the first sum 2 and the second 3.
        const int height = 1 + std::max({heightOf(left), heightOf(right), heightOf(third)});
        // Nesting is caught in parseFactor first, so a tree this tall comes from a chain of
        // operators one after another ("1+1+1+..."): too long, not too deep for its writer.
        // A leaf is of height 1, so the operations above it are one fewer than the height.
        if (height - 1 > kMaximumExpressionDepth) {
            throw EngineError("The map algebra expression is too long at position " + std::to_string(position) +
                                  ": more than " + std::to_string(kMaximumExpressionDepth) +
                                  " operations follow one another; split it into steps.",
                              ErrorCategory::Syntax);
        }
        // The height is stored so that the parent node can work out its own without walking the
        // tree again.
        auto node = std::make_unique<ExpressionNode>();
        node->kind = kind;
        node->position = position;
        node->left = std::move(left);
        node->right = std::move(right);
        node->third = std::move(third);
        node->height = height;
        return node;
    }

    // `depth` counts the nested parentheses, signs and function calls being parsed, which the
    // recursion follows; the height of the tree built is checked separately in makeNode.
    Node parseComparison(int depth)
    {
        // Comparisons bind loosest: "[R0] + 1 > 2 * 3" compares the sum with the product. At most
        // one is read here, and a second is left in m_token for the caller to refuse.
        Node left = parseSum(depth);
        const Comparison* comparison = comparisonOf(m_token.kind);
        if (comparison == nullptr) {
            return left;
        }
        // The node carries the position of the operator, not that of its left operand, so it is
        // noted before advancing.
        const std::size_t position = m_token.position;
        advance();
        Node right = parseSum(depth);
        return makeNode(comparison->node, position, std::move(left), std::move(right));
    }

    // "1 < [R0] < 3" reads as a range but would compare 0 or 1 with 3.
    void refuseChainedComparison() const
    {
        // Does nothing for other tokens, so callers put it before their general error. A
        // comparison in parentheses is a factor, so "([R0] > 1) == 0" does not get here.
        if (comparisonOf(m_token.kind) != nullptr) {
            throwSyntaxError(m_token.position,
                             "no second comparison (comparisons do not chain: write min([R0] > 1, [R0] < 3) for "
                             "both)",
                             describeToken(m_token));
        }
    }

    Node parseSum(int depth)
    {
        // The operands are whole products, which is what makes * and / bind tighter than + and -.
        return parseChain(depth, {Token::Kind::Plus, ExpressionNode::Kind::Add},
                          {Token::Kind::Minus, ExpressionNode::Kind::Subtract}, &Parser::parseProduct);
    }

    Node parseProduct(int depth)
    {
        return parseChain(depth, {Token::Kind::Times, ExpressionNode::Kind::Multiply},
                          {Token::Kind::Divide, ExpressionNode::Kind::Divide}, &Parser::parseFactor);
    }

    // Pairs the token that is read with the kind of node it makes, so that sums and products can
    // share parseChain.
    struct Operator {
        Token::Kind token;
        ExpressionNode::Kind node;
    };

    // operand (operator operand)*, grouped from the left.
    Node parseChain(int depth, Operator first, Operator second, Node (Parser::*parseOperand)(int))
    {
        // The tree so far becomes the left child of each new operator: "8-3-2" is (8-3)-2 = 3,
        // where grouping from the right would give 7. As this is a loop, `depth` stays the same
        // and only the height grows, by one for each operator.
        Node left = (this->*parseOperand)(depth);
        while (m_token.kind == first.token || m_token.kind == second.token) {
            const auto kind = m_token.kind == first.token ? first.node : second.node;
            const std::size_t position = m_token.position;
            advance();
            Node right = (this->*parseOperand)(depth);
            left = makeNode(kind, position, std::move(left), std::move(right));
        }
        return left;
    }

    Node parseFactor(int depth)
    {
        // Parentheses, signs and function arguments all come back through this method, so one
        // check here covers each way of nesting.
        checkDepth(depth, m_token.position);
        // A copy, because advance() overwrites m_token and the position and text are still needed
        // afterwards.
        const Token token = m_token;
        switch (token.kind) {
        case Token::Kind::Minus: {
            advance();
            // The operand is a factor, not a product, so "-2*3" is read as (-2)*3. Signs may
            // repeat, each one level deeper.
            Node operand = parseFactor(depth + 1);
            return makeNode(ExpressionNode::Kind::Negate, token.position, std::move(operand), nullptr);
        }
        // A plus sign changes nothing and gets no node, but it still counts as a level because it
        // recurses.
        case Token::Kind::Plus:
            advance();
            return parseFactor(depth + 1);
        case Token::Kind::Number: {
            advance();
            Node node = makeNode(ExpressionNode::Kind::Number, token.position, nullptr, nullptr);
            node->number = token.number;
            return node;
        }
        case Token::Kind::RasterName: {
            advance();
            Node node = makeNode(ExpressionNode::Kind::Raster, token.position, nullptr, nullptr);
            // Only the name is noted. Whether such a raster is bound is not checked while parsing.
            node->rasterName = token.text;
            return node;
        }
        case Token::Kind::Name:
            return parseName(depth);
        case Token::Kind::OpenParen: {
            advance();
            // Starts again at the loosest level, so anything may stand in parentheses. They leave
            // no node of their own, as the shape of the tree already holds the grouping.
            Node inner = parseComparison(depth + 1);
            if (m_token.kind != Token::Kind::CloseParen) {
                refuseChainedComparison();
                throwSyntaxError(m_token.position,
                                 "an operator (+, -, * or /) or \")\" to close the \"(\" at position " +
                                     std::to_string(token.position),
                                 describeToken(m_token));
            }
            advance();
            return inner;
        }
        default:
            throwSyntaxError(token.position, kOperandExpected, describeToken(token));
        }
    }

    // Gives `nodata` the same node as a written number, with NaN as its value.
    static Node numberNode(double value, std::size_t position)
    {
        Node node = makeNode(ExpressionNode::Kind::Number, position, nullptr, nullptr);
        node->number = value;
        return node;
    }

    // `nodata` or a call of a function.
    Node parseName(int depth)
    {
        const Token name = m_token;
        advance();
        if (name.text == "nodata") {
            return numberNode(kNoData, name.position);
        }
        FuzzyForm fuzzy{};
        const bool isFuzzy = fuzzyFormOf(name.text, fuzzy);
        // Unknown names are refused before the "(" is asked for, so "foo + 1" is told that foo is
        // no function and not that a parenthesis is missing. The list has to be kept in step with
        // the branches below, because any name that passes and has no branch is treated as max.
        if (!isFuzzy && name.text != "min" && name.text != "max" && name.text != "if" && name.text != "round" &&
            name.text != "piecewise" && name.text != "reclass") {
            throw EngineError("The map algebra expression calls " + name.text + " at position " +
                                  std::to_string(name.position) + ", which is no function; the functions are " +
                                  kFunctionList + ".",
                              ErrorCategory::Syntax);
        }
        expect(Token::Kind::OpenParen, "\"(\" after " + name.text);
        // These three read their own arguments, since only the first is an expression and the rest
        // are literal numbers or rows.
        if (isFuzzy) {
            return parseFuzzy(name, fuzzy, depth);
        }
        if (name.text == "piecewise") {
            return parsePiecewise(name, depth);
        }
        if (name.text == "reclass") {
            return parseReclass(name, depth);
        }
        std::vector<Node> arguments;
        // The first argument is read without a condition, so "min()" fails at the ")" with an
        // operand expected. The arity checks below therefore see at least one argument.
        arguments.push_back(parseComparison(depth + 1));
        while (argumentFollows(name)) {
            arguments.push_back(parseComparison(depth + 1));
        }
        if (name.text == "round") {
            if (arguments.size() != 1) {
                throwArity(name, "one argument: round(value)", arguments.size());
            }
            return scoreNode(name, std::move(arguments[0]), Rounding{});
        }
        if (name.text == "if") {
            if (arguments.size() != 3) {
                throwArity(name, "three arguments: if(condition, then, else)", arguments.size());
            }
            // The children are the condition, the value where it holds and the value where it does
            // not, in the order they are written.
            return makeNode(ExpressionNode::Kind::Condition, name.position, std::move(arguments[0]),
                            std::move(arguments[1]), std::move(arguments[2]));
        }
        if (arguments.size() < 2) {
            throwArity(name, "at least two values", arguments.size());
        }
        const auto kind = name.text == "min" ? ExpressionNode::Kind::Minimum : ExpressionNode::Kind::Maximum;
        Node chain = std::move(arguments[0]);
        // The nodes take two values, so min(a, b, c) becomes min(min(a, b), c). Each argument
        // after the first adds a level of height, and a very long list can thus reach the limit in
        // makeNode.
        for (std::size_t i = 1; i < arguments.size(); ++i) {
            chain = makeNode(kind, name.position, std::move(chain), std::move(arguments[i]));
        }
        return chain;
    }

    // Checks and consumes one token. On a mismatch nothing is consumed, and the error names the
    // token that was found.
    void expect(Token::Kind kind, const std::string& expected)
    {
        if (m_token.kind != kind) {
            throwSyntaxError(m_token.position, expected, describeToken(m_token));
        }
        advance();
    }

    // After an argument: true on ",", false on the closing ")".
    bool argumentFollows(const Token& function)
    {
        if (m_token.kind == Token::Kind::Comma) {
            advance();
            return true;
        }
        // "if([R0] < 1 < 2, 1, 0)" stops here at the second "<" and gets the message on chained
        // comparisons.
        if (m_token.kind != Token::Kind::CloseParen) {
            refuseChainedComparison();
        }
        expect(Token::Kind::CloseParen, "\",\" or \")\" to close the call of " + function.text + " at position " +
                                            std::to_string(function.position));
        return false;
    }

    // Called once the closing parenthesis has been read, so the number given is the full count of
    // arguments.
    [[noreturn]] static void throwArity(const Token& function, const std::string& wanted, std::size_t given)
    {
        throw EngineError("The map algebra function " + function.text + " at position " +
                              std::to_string(function.position) + " takes " + wanted + ", not " +
                              std::to_string(given) + ".",
                          ErrorCategory::Syntax);
    }

    // A control point, a point or a row's bound: a number with an optional sign, or
    // `nodata` where a score may be no-data.
    double parseNumberArgument(const std::string& what, bool mayBeNoData)
    {
        // Signs are folded in a loop without recursion, so "--5" gives 5 and "-+3" gives -3, and
        // they do not count towards the depth. Only a literal is accepted, so a control point such
        // as "1+1" fails at the "+".
        double sign = 1;
        while (m_token.kind == Token::Kind::Minus || m_token.kind == Token::Kind::Plus) {
            sign = m_token.kind == Token::Kind::Minus ? -sign : sign;
            advance();
        }
        if (m_token.kind == Token::Kind::Number) {
            const double value = sign * m_token.number;
            advance();
            return value;
        }
        // Control points, bounds and the scores of piecewise pass false here. Only the scores of
        // reclass may be no-data.
        if (mayBeNoData && m_token.kind == Token::Kind::Name && m_token.text == "nodata") {
            advance();
            return kNoData;
        }
        throwSyntaxError(m_token.position, mayBeNoData ? "a number or nodata for " + what : "a number for " + what,
                         describeToken(m_token));
    }

    void expectComma(const Token& function, const std::string& next)
    {
        expect(Token::Kind::Comma, "\",\" and then " + next + " of " + function.text);
    }

    Node scoreNode(const Token& function, Node operand, ScoringFunction scoring)
    {
        // An empty text means that the function can be used. The readers above and below check
        // only the form of the arguments, so a problem with the values themselves has to surface
        // here, before a node exists.
        const std::string problem = scoringFunctionProblem(scoring);
        if (!problem.empty()) {
            throw EngineError("The map algebra function " + function.text + " at position " +
                                  std::to_string(function.position) + " cannot be used as written: " + problem + ".",
                              ErrorCategory::Syntax);
        }
        Node node = makeNode(ExpressionNode::Kind::Score, function.position, std::move(operand), nullptr);
        // The parameters are held as shared and constant, so a holder of the pointer can keep them
        // without a copy but cannot change them.
        node->scoring = std::make_shared<const ScoringFunction>(std::move(scoring));
        return node;
    }

    // Reads fuzzy_linear(x, a, b, c, d), fuzzy_linear_rising(x, a, b) or fuzzy_linear_falling(x,
    // c, d), and the other shapes alike.
    Node parseFuzzy(const Token& function, const FuzzyForm& form, int depth)
    {
        Node operand = parseComparison(depth + 1);
        FuzzyMembership membership;
        membership.shape = form.shape;
        // Each point is named in the message by its letter, so a missing one is reported as, for
        // instance, the control point b.
        const auto controlPoints = [&](const char* fromName, const char* toName) {
            FuzzyMembership::ControlPoints points;
            expectComma(function, std::string("the control point ") + fromName);
            points.from = parseNumberArgument(std::string("the control point ") + fromName, false);
            expectComma(function, std::string("the control point ") + toName);
            points.to = parseNumberArgument(std::string("the control point ") + toName, false);
            return points;
        };
        // The rising pair has to be read before the falling one, since that is their order in the
        // call. The side a name leaves out keeps its initial state.
        if (form.rising) {
            membership.rising = controlPoints("a", "b");
        }
        if (form.falling) {
            membership.falling = controlPoints("c", "d");
        }
        expect(Token::Kind::CloseParen,
               "\")\" to close the call of " + function.text + " at position " + std::to_string(function.position));
        return scoreNode(function, std::move(operand), std::move(membership));
    }

    Node parsePiecewise(const Token& function, int depth)
    {
        Node operand = parseComparison(depth + 1);
        PiecewiseLinear curve;
        // Each turn reads a pair: piecewise([R0], 0, 0, 100, 1) gives the points (0, 0) and (100,
        // 1). A last x without its score fails in expectComma. The loop itself asks for no least
        // number of points.
        while (m_token.kind == Token::Kind::Comma) {
            advance();
            // The point is added only at the end of the turn, so the size plus one is its number
            // counted from 1.
            const std::string point = "point " + std::to_string(curve.points.size() + 1);
            PiecewiseLinear::Point next;
            next.x = parseNumberArgument("the x of " + point, false);
            expectComma(function, "the score of " + point);
            next.score = parseNumberArgument("the score of " + point, false);
            curve.points.push_back(next);
        }
        expect(Token::Kind::CloseParen, "\",\" and the next point, or \")\" to close the call of " + function.text +
                                            " at position " + std::to_string(function.position));
        return scoreNode(function, std::move(operand), std::move(curve));
    }

    Node parseReclass(const Token& function, int depth)
    {
        Node operand = parseComparison(depth + 1);
        Reclassification table;
        // Stays no-data unless an other(...) row replaces it.
        table.other = kNoData;
        bool otherGiven = false;
        while (m_token.kind == Token::Kind::Comma) {
            advance();
            const Token row = m_token;
            const std::string rowName = "row " + std::to_string(table.rows.size() + 1);
            // Once other(...) has been read, each further row is refused, so it can occur only
            // once and only at the end. Row names are matched here alone and mean nothing
            // elsewhere in an expression.
            if (otherGiven || row.kind != Token::Kind::Name ||
                (row.text != "value" && row.text != "range" && row.text != "at_least" && row.text != "below" &&
                 row.text != "other")) {
                throwSyntaxError(row.position,
                                 otherGiven ? std::string("\")\" after other(...), the last row of reclass")
                                            : "a row of reclass: value(v, s), range(from, to, s), at_least(from, s), "
                                              "below(to, s) or other(s)",
                                 describeToken(row));
            }
            advance();
            expect(Token::Kind::OpenParen, "\"(\" after " + row.text);
            if (row.text == "other") {
                table.other = parseNumberArgument("the score of other", true);
                expect(Token::Kind::CloseParen, "\")\" to close other");
                // The loop goes round once more, so that a comma after other(...) is refused with
                // the message that it must be last.
                otherGiven = true;
                continue;
            }
            Reclassification::Row entry;
            if (row.text == "value") {
                entry.value = parseNumberArgument("the value of value", false);
                expect(Token::Kind::Comma, "\",\" and the score of value");
            } else {
                // The branch serves three rows: range(10, 20, 3) sets from = 10 and to = 20,
                // at_least(10, 3) sets only from, and below(20, 3) only to. A bound that is not
                // written is left unset in the row.
                if (row.text != "below") {
                    entry.from = parseNumberArgument("the lower bound of " + row.text, false);
                    expect(Token::Kind::Comma, "\",\" and the next argument of " + row.text);
                }
                if (row.text != "at_least") {
                    entry.to = parseNumberArgument("the upper bound of " + row.text, false);
                    expect(Token::Kind::Comma, "\",\" and the score of " + row.text);
                }
            }
            // The score comes last in each kind of row and may be `nodata`, so a row can turn the
            // values it covers into no-data.
            entry.score = parseNumberArgument("the score of " + row.text, true);
            expect(Token::Kind::CloseParen, "\")\" to close " + row.text + " in " + rowName + " of reclass");
            table.rows.push_back(entry);
        }
        expect(Token::Kind::CloseParen, "\",\" and a row, or \")\" to close the call of " + function.text +
                                            " at position " + std::to_string(function.position));
        return scoreNode(function, std::move(operand), std::move(table));
    }

    ExpressionLexer m_lexer;
    Token m_token;
};

} // namespace

// The parser lives only for this call, and its tokens hold copies of their text, so the caller's
// expression has to last no longer than that either.
std::unique_ptr<ExpressionNode> parseExpression(std::string_view expression)
{
    return Parser(expression).parseWhole();
}

} // namespace tavimo::algebra
