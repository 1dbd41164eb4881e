// SPDX-License-Identifier: MIT
// Random expression trees written in the usual notation, each spelling of
// each operator, with and without blanks and extra brackets, and their own
// columns: what the parser must give back. The choices come from a source
// of numbers (a seeded generator in the tests, the fuzzer's bytes in the
// fuzz target), so one writer serves both.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kalvorin::test {

// Choose(n) gives a number from 0 to n - 1.
using Choose = std::function<int(int)>;

struct WrittenDesign {
    std::u16string text;
    std::vector<std::u16string> inputs;  // in column order
    std::vector<std::string> columns;    // "NAME=column" for each output
};

class TreeWriter {
public:
    explicit TreeWriter(Choose choose) : choose_(std::move(choose)) {}

    // One to three outputs over up to 8 inputs, declared or not.
    WrittenDesign Design()
    {
        declared_ = choose_(2) == 1;
        const int pool = static_cast<int>(Pool().size());
        std::vector<int> chosen;  // pool indices, in pool order
        for (int k = 0; k < pool; ++k)
            if (choose_(3) > 0) chosen.push_back(k);
        if (chosen.empty()) chosen.push_back(choose_(pool));
        names_.clear();
        for (int k : chosen) names_.push_back(Pool()[k]);
        // A declaration may list its names in any order.
        if (declared_)
            for (std::size_t k = names_.size(); k > 1; --k)
                std::swap(names_[k - 1], names_[choose_(static_cast<int>(k))]);
        used_.assign(names_.size(), false);

        const int outputs = 1 + choose_(3);
        std::vector<std::unique_ptr<Node>> trees;
        std::u16string text;
        for (int j = 0; j < outputs; ++j) {
            trees.push_back(Tree(5));
            const std::u16string output = std::u16string(u"F") + static_cast<char16_t>(u'0' + j);
            text += output;
            if (declared_ && (j == 0 || choose_(2) == 1)) text += Declaration();
            text += Blank() + u"=" + Blank() + Written(*trees.back(), 0) + Blank();
            if (j + 1 < outputs) text += choose_(2) == 1 ? u";" : choose_(2) == 1 ? u"\n" : u"\r\n";
        }

        WrittenDesign design;
        design.text = text;
        std::vector<int> columns;  // the column of each name
        int n = 0;
        for (std::size_t k = 0; k < names_.size(); ++k) {
            if (declared_ || used_[k]) {
                columns.push_back(n++);
                design.inputs.push_back(names_[k]);
            } else {
                columns.push_back(-1);
            }
        }
        for (int j = 0; j < outputs; ++j) {
            std::string column;
            for (int row = 0; row < (1 << n); ++row) {
                std::vector<bool> values(names_.size());
                for (std::size_t k = 0; k < names_.size(); ++k)
                    values[k] = columns[k] >= 0 && ((row >> (n - 1 - columns[k])) & 1);
                column += Value(*trees[j], values) ? '1' : '0';
            }
            design.columns.push_back("F" + std::to_string(j) + "=" + column);
        }
        return design;
    }

private:
    enum class Kind { Input, Constant, Not, And, Xor, Or };

    struct Node {
        Kind kind;
        int input = 0;  // Input: index in names_; Constant: 0 or 1
        std::unique_ptr<Node> left;
        std::unique_ptr<Node> right;
    };

    // Names that no run of them reads otherwise: the undeclared ones are a
    // letter and digits in column order; the declared ones are prefix-free,
    // so that written side by side they split back as they were.
    const std::vector<std::u16string>& Pool() const
    {
        static const std::vector<std::u16string> undeclared{u"a",   u"b", u"c1", u"c2",
                                                            u"c10", u"d", u"x",  u"y3"};
        static const std::vector<std::u16string> declared{u"cin", u"a",  u"b2", u"Sel",
                                                          u"x_1", u"en", u"d",  u"q0"};
        return declared_ ? declared : undeclared;
    }

    std::unique_ptr<Node> Tree(int depth)
    {
        auto node = std::make_unique<Node>();
        const int pick = depth == 0 ? choose_(2) : choose_(8);
        if (pick == 0 || pick == 7) {
            node->kind = Kind::Input;
            node->input = choose_(static_cast<int>(names_.size()));
            used_[node->input] = true;
        } else if (pick == 1) {
            node->kind = Kind::Constant;
            node->input = choose_(2);
        } else if (pick == 2) {
            node->kind = Kind::Not;
            node->left = Tree(depth - 1);
        } else {
            node->kind = pick == 3 || pick == 6 ? Kind::And : pick == 4 ? Kind::Xor : Kind::Or;
            node->left = Tree(depth - 1);
            node->right = Tree(depth - 1);
        }
        return node;
    }

    static bool Value(const Node& node, const std::vector<bool>& values)
    {
        switch (node.kind) {
        case Kind::Input: return values[node.input];
        case Kind::Constant: return node.input == 1;
        case Kind::Not: return !Value(*node.left, values);
        case Kind::And: return Value(*node.left, values) && Value(*node.right, values);
        case Kind::Xor: return Value(*node.left, values) != Value(*node.right, values);
        case Kind::Or: return Value(*node.left, values) || Value(*node.right, values);
        }
        return false;
    }

    static int Rank(Kind kind)
    {
        switch (kind) {
        case Kind::Or: return 1;
        case Kind::Xor: return 2;
        case Kind::And: return 3;
        default: return 4;
        }
    }

    std::u16string Blank()
    {
        static const std::array<std::u16string, 4> blanks{u"", u" ", u"\t", u"\u00A0"};
        return choose_(3) == 0 ? blanks[choose_(4)] : u"";
    }

    std::u16string Declaration()
    {
        std::u16string text = u"(";
        for (std::size_t k = 0; k < names_.size(); ++k)
            text += (k > 0 ? u"," + Blank() : u"") + Cased(names_[k]);
        return text + u")";
    }

    // Names ignore case: any letter may be written either way.
    std::u16string Cased(std::u16string name)
    {
        for (char16_t& c : name)
            if (c >= u'a' && c <= u'z' && choose_(4) == 0)
                c = static_cast<char16_t>(c - u'a' + u'A');
            else if (c >= u'A' && c <= u'Z' && choose_(4) == 0)
                c = static_cast<char16_t>(c - u'A' + u'a');
        return name;
    }

    std::u16string Bracketed(const std::u16string& inner)
    {
        static const std::array<std::u16string, 3> open{u"(", u"[", u"{"};
        static const std::array<std::u16string, 3> close{u")", u"]", u"}"};
        const int kind = choose_(3);
        return open[kind] + Blank() + inner + Blank() + close[kind];
    }

    // The node written so that it binds at least as tightly as `rank` asks:
    // the tree's structure is kept by the notation's precedence, with a few
    // brackets more at random.
    std::u16string Written(const Node& node, int rank)
    {
        std::u16string text = Bare(node);
        if (Rank(node.kind) < rank || (rank > 0 && choose_(6) == 0)) text = Bracketed(text);
        return text;
    }

    std::u16string Bare(const Node& node)
    {
        static const std::array<std::u16string, 4> prefixNot{u"/", u"!", u"~", u"¬"};
        static const std::array<std::u16string, 5> ands{u".", u"*", u"&", u"∧", u"·"};
        static const std::array<std::u16string, 2> xors{u"^", u"⊕"};
        static const std::array<std::u16string, 3> ors{u"+", u"|", u"∨"};
        switch (node.kind) {
        case Kind::Input: return Cased(names_[node.input]);
        case Kind::Constant: return node.input == 1 ? u"1" : u"0";
        case Kind::Not:
            // Postfix applies to what stands right before it: a name, a
            // constant or a bracket; prefix to a whole operand.
            if (choose_(2) == 0) return Written(*node.left, 4) + u"'";
            return prefixNot[choose_(4)] + Blank() + Written(*node.left, 4);
        case Kind::And: {
            const std::u16string left = Written(*node.left, 3);
            const std::u16string right = Written(*node.right, 4);
            if (choose_(3) == 0) return left + Blank() + ands[choose_(5)] + Blank() + right;
            // Side by side: a blank keeps a digit from joining the name or
            // number before it.
            const bool joins = IsNameEnd(left.back()) && right.front() >= u'0' && right.front() <= u'9';
            return left + (joins ? u" " : Blank()) + right;
        }
        case Kind::Xor:
            return Written(*node.left, 2) + Blank() + xors[choose_(2)] + Blank() + Written(*node.right, 3);
        case Kind::Or:
            return Written(*node.left, 1) + Blank() + ors[choose_(3)] + Blank() + Written(*node.right, 2);
        }
        return u"";
    }

    static bool IsNameEnd(char16_t c)
    {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    }

    Choose choose_;
    bool declared_ = false;
    std::vector<std::u16string> names_;
    std::vector<bool> used_;
};

}  // namespace kalvorin::test
