#include "algebra/expression_parser.h"

#include "algebra/engine.h"
#include "algebra/expression_lexer.h"

#include <algorithm>
#include <string>
#include <utility>

namespace tavimo::algebra {

namespace {

const char* const kOperandExpected = "a number, a raster name in brackets such as [R0], \"(\" or \"-\"";

class Parser {
public:
    explicit Parser(std::string_view text) : m_lexer(text) { advance(); }

    std::unique_ptr<ExpressionNode> parseWhole()
    {
        auto root = parseSum(1);
        if (m_token.kind != Token::Kind::End) {
            throwSyntaxError(m_token.position, "an operator (+, -, * or /) or the end of the expression",
                             describeToken(m_token));
        }
        return root;
    }

private:
    using Node = std::unique_ptr<ExpressionNode>;

    void advance() { m_token = m_lexer.next(); }

    static int heightOf(const Node& node) { return node ? node->height : 0; }

    static void checkDepth(int depth, std::size_t position)
    {
        if (depth > kMaximumExpressionDepth) {
            throw EngineError("The map algebra expression is nested too deeply at position " +
                                  std::to_string(position) + " (more than " + std::to_string(kMaximumExpressionDepth) +
                                  " levels); split it into steps.",
                              ErrorCategory::Syntax);
        }
    }

    static Node makeNode(ExpressionNode::Kind kind, std::size_t position, Node left, Node right)
    {
        const int height = 1 + std::max(heightOf(left), heightOf(right));
        // Nesting is caught in parseFactor first, so a tree this tall comes from a chain of
        // operators one after another ("1+1+1+..."): too long, not too deep for its writer.
        // A leaf is of height 1, so the operations above it are one fewer than the height.
        if (height - 1 > kMaximumExpressionDepth) {
            throw EngineError("The map algebra expression is too long at position " + std::to_string(position) +
                                  ": more than " + std::to_string(kMaximumExpressionDepth) +
                                  " operations follow one another; split it into steps.",
                              ErrorCategory::Syntax);
        }
        auto node = std::make_unique<ExpressionNode>();
        node->kind = kind;
        node->position = position;
        node->left = std::move(left);
        node->right = std::move(right);
        node->height = height;
        return node;
    }

    // `depth` counts the nested parentheses and signs being parsed, which the recursion
    // follows; the height of the tree built is checked separately in makeNode.
    Node parseSum(int depth)
    {
        return parseChain(depth, {Token::Kind::Plus, ExpressionNode::Kind::Add},
                          {Token::Kind::Minus, ExpressionNode::Kind::Subtract}, &Parser::parseProduct);
    }

    Node parseProduct(int depth)
    {
        return parseChain(depth, {Token::Kind::Times, ExpressionNode::Kind::Multiply},
                          {Token::Kind::Divide, ExpressionNode::Kind::Divide}, &Parser::parseFactor);
    }

    struct Operator {
        Token::Kind token;
        ExpressionNode::Kind node;
    };

    // operand (operator operand)*, grouped from the left.
    Node parseChain(int depth, Operator first, Operator second, Node (Parser::*parseOperand)(int))
    {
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
        checkDepth(depth, m_token.position);
        const Token token = m_token;
        switch (token.kind) {
        case Token::Kind::Minus: {
            advance();
            Node operand = parseFactor(depth + 1);
            return makeNode(ExpressionNode::Kind::Negate, token.position, std::move(operand), nullptr);
        }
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
            node->rasterName = token.text;
            return node;
        }
        case Token::Kind::OpenParen: {
            advance();
            Node inner = parseSum(depth + 1);
            if (m_token.kind != Token::Kind::CloseParen) {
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

    ExpressionLexer m_lexer;
    Token m_token;
};

} // namespace

std::unique_ptr<ExpressionNode> parseExpression(std::string_view expression)
{
    return Parser(expression).parseWhole();
}

} // namespace tavimo::algebra
