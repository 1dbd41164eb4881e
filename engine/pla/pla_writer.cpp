// SPDX-License-Identifier: MIT
// Writing a shared sum of products as a PLA of type f.
#include <string>

#include "pla_file.h"
#include "pla_text_p.h"

namespace kalvorin {
namespace {

std::u16string Decimal(std::size_t value)
{
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

// The names of one side as a keyword line (".ilb a b cin"); false, with the
// reason, when one cannot be written or two are alike.
// `one` and `several` name the side: "d'entrée", "entrées".
bool NamesLine(std::string_view key, const std::vector<std::u16string>& names, std::u16string_view one,
               std::u16string_view several, std::string& line, std::u16string& reason)
{
    line = key;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::optional<std::string> bytes = pla::NameToUtf8(names[i]);
        if (!bytes) {
            reason =
                u"Le nom " + std::u16string(one) + u" n° " + Decimal(i + 1) +
                u" ne peut pas s'écrire dans un PLA (vide, ou avec un blanc ou un caractère de contrôle).";
            return false;
        }
        for (std::size_t k = 0; k < i; ++k) {
            if (names[k] != names[i]) continue;
            reason = u"Le nom « " + names[i] + u" » est donné à deux " + std::u16string(several) + u".";
            return false;
        }
        line += ' ';
        line += *bytes;
    }
    line += '\n';
    return true;
}

}  // namespace

PlaWrite WritePla(const Design& names, const SharedCover& cover)
{
    PlaWrite result;
    const std::size_t n = names.inputs.size();
    const std::size_t m = names.outputs.size();
    auto refuse = [&](std::u16string reason) {
        result.reason = std::move(reason);
        return result;
    };
    if (cover.kind != FormKind::SumOfProducts)
        return refuse(u"Un PLA écrit une somme de produits, pas un produit de sommes.");
    if (static_cast<std::size_t>(cover.variables) != n || cover.outputTerms.size() != m)
        return refuse(
            u"Les noms ne correspondent pas à la couverture (entrées ou sorties en nombre différent).");
    if (m == 0) return refuse(u"Un PLA a au moins une sortie.");
    if (n > static_cast<std::size_t>(MaxFormVariables) || m > static_cast<std::size_t>(MaxDesignOutputs))
        return refuse(u"Un PLA de ce programme a au plus 8 entrées et 64 sorties.");

    std::vector<std::u16string> outputNames;
    for (const DesignOutput& output : names.outputs) outputNames.push_back(output.name);
    std::string inputLine;
    std::string outputLine;
    std::u16string reason;
    if (!NamesLine(".ilb", names.inputs, u"d'entrée", u"entrées", inputLine, reason) ||
        !NamesLine(".ob", outputNames, u"de sortie", u"sorties", outputLine, reason))
        return refuse(reason);

    // Each term's output part: which outputs take it.
    std::vector<std::string> takers(cover.terms.size(), std::string(m, '0'));
    for (std::size_t j = 0; j < m; ++j)
        for (int t : cover.outputTerms[j]) {
            if (t < 0 || static_cast<std::size_t>(t) >= cover.terms.size())
                return refuse(u"La couverture nomme un terme qu'elle n'a pas.");
            takers[t][j] = '1';
        }

    std::string& text = result.text;
    text = ".i " + std::to_string(n) + "\n.o " + std::to_string(m) + "\n";
    if (n > 0) text += inputLine;
    text += outputLine;
    // Neither espresso nor ABC reads a PLA without a term line: a cover of
    // no term gets one that no output takes.
    const bool empty = cover.terms.empty();
    text += ".type f\n.p " + std::to_string(empty ? 1 : cover.terms.size()) + "\n";
    if (empty) text += std::string(n, '-') + ' ' + std::string(m, '0') + '\n';
    for (std::size_t t = 0; t < cover.terms.size(); ++t) {
        const Cube& term = cover.terms[t];
        for (std::size_t i = 0; i < n; ++i) {
            const int bit = static_cast<int>(n - 1 - i);
            text += !((term.fixed >> bit) & 1) ? '-' : ((term.values >> bit) & 1) ? '1' : '0';
        }
        text += ' ';
        text += takers[t];
        text += '\n';
    }
    text += ".e\n";
    result.written = true;
    return result;
}

}  // namespace kalvorin
