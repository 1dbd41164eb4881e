// SPDX-License-Identifier: MIT
#include "cover_expression_p.h"

#include "circuit/term_literals_p.h"

namespace kalvorin::hdl {

std::string CoverExpression(const Operators& operators, const SharedCover& cover,
                            const std::vector<int>& terms, const std::vector<std::string>& inputs,
                            std::string_view continuation)
{
    const bool sum = cover.kind == FormKind::SumOfProducts;
    // No term is the sum's 0 or the product's 1; the term of no literal is
    // the product's 1 or the sum's 0, whatever the other terms.
    if (terms.empty()) return std::string(sum ? operators.zero : operators.one);
    for (int t : terms)
        if (cover.terms[t].fixed == 0) return std::string(sum ? operators.one : operators.zero);

    const std::string_view inner = sum ? operators.conjunction : operators.disjunction;
    const std::string_view outer = sum ? operators.disjunction : operators.conjunction;
    std::string text;
    for (std::size_t k = 0; k < terms.size(); ++k) {
        const std::vector<circuit::Literal> literals =
            circuit::TermLiterals(cover.terms[terms[k]], cover.variables, cover.kind);
        const bool bracketed = terms.size() > 1 && literals.size() > 1;
        if (k > 0) {
            text += continuation;
            text += outer.substr(1);  // without its leading blank, at the start of a line
        }
        if (bracketed) text += '(';
        for (std::size_t i = 0; i < literals.size(); ++i) {
            if (i > 0) text += inner;
            if (!literals[i].positive) text += operators.negation;
            text += inputs[literals[i].variable];
        }
        if (bracketed) text += ')';
    }
    return text;
}

}  // namespace kalvorin::hdl
