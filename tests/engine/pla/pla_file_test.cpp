// SPDX-License-Identifier: MIT
// PLA files: what each type and character means, the faults with their
// lines and reasons, the text written, and the round trip read, minimise,
// write, read, which keeps every care row.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "multi_output.h"
#include "pla_file.h"
#include "pla_test_support.h"

namespace kalvorin::test {
namespace {

// Checks ReadPla and WritePla separately, then together. Two case tables drive the reader: one
// compares the truth columns and names it returns, the other the line number and French sentence
// of a fault. The write tests pin the exact text or the refusal, and the last test runs
// SharedCoverFinder between a read and a write, then reads the result again and compares it with
// the first reading. Narrow turns UTF-16 names and reasons into UTF-8 for comparison with plain
// literals; it works one code unit at a time, so a surrogate pair would come out as two three-byte
// sequences.
std::string Narrow(const std::u16string& text)
{
    std::string narrow;
    for (char16_t c : text) {
        if (c < 0x80) {
            narrow += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two bytes, the upper five bits and then the lower six: É is 0x00C9, so 0xC0 | 3
            // gives 0xC3 and 0x80 | 9 gives 0x89.
            narrow += static_cast<char>(0xC0 | (c >> 6));
            narrow += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            narrow += static_cast<char>(0xE0 | (c >> 12));
            narrow += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            narrow += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return narrow;
}

std::vector<std::string> Names(const Design& design)
{
    std::vector<std::string> names;
    for (const std::u16string& input : design.inputs) names.push_back(Narrow(input));
    for (const DesignOutput& output : design.outputs) names.push_back(Narrow(output.name));
    return names;
}

// One readable file and what it must give. The text in what is also the suffix of the gtest name,
// so it must be unique in the table and hold only letters, digits and underscores.
struct ReadCase {
    const char* what;
    std::string text;
    std::vector<std::string> columns;  // each output, one character per row
    std::vector<std::string> names;    // the inputs, then the outputs; empty: not checked
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ReadCase;
// without it a failure would print the bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.what; }

class PlaReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PlaReadTest, GivesTheColumns)
{
    const PlaRead read = ReadPla(GetParam().text);
    ASSERT_EQ(read.end, PlaReadEnd::Read) << read.line << ": " << Narrow(read.reason);
    // In fd_by_default, "11 1" sets row 11, "0- -" makes rows 00 and 01 don't-cares, "01 0" does
    // not take row 01 back, and row 10, which no term covers, is 0: xx01.
    EXPECT_EQ(Columns(read.design), GetParam().columns);
    if (!GetParam().names.empty()) {
        EXPECT_EQ(Names(read.design), GetParam().names);
    }
}

// Rows are in the order 00, 01, 10, 11 of the inputs as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaReadTest,
    ::testing::Values(
        ReadCase{"fd_by_default", ".i 2\n.o 1\n11 1\n0- -\n01 0\n", {"xx01"}, {"a", "b", "y0"}},
        ReadCase{"fd_dont_care_over_one", ".i 2\n.o 1\n.type fd\n1- 1\n11 -\n", {"001x"}, {}},
        ReadCase{"f_dash_and_zero_mean_nothing", ".i 2\n.o 1\n.type f\n11 1\n0- -\n1- 0\n", {"0001"}, {}},
        ReadCase{
            "fr_zero_is_off_the_rest_dont_care", ".i 2\n.o 1\n.type fr\n11 1\n00 0\n0- -\n", {"0xx1"}, {}},
        ReadCase{"fdr_unplaced_rows_dont_care", ".i 2\n.o 1\n.type fdr\n1- 1\n11 -\n00 0\n", {"0x1x"}, {}},
        ReadCase{
            "tilde_means_nothing_whatever_the_type", ".i 1\n.o 2\n.type fdr\n1 ~1\n0 0~\n", {"0x", "x1"}, {}},
        ReadCase{"four_two_three_stand_for_one_dash_tilde",
                 ".i 2\n.o 3\n.type fdr\n11 423\n00 000\n",
                 {"0xx1", "0xxx", "0xxx"},
                 {}},
        ReadCase{"two_on_inputs_is_dash", ".i 2\n.o 1\n.type f\n2 1 1\n", {"0101"}, {}},
        ReadCase{
            "names_comments_blanks_bars_crlf",
            "# the full adder\r\n.i 3\r\n.o 2\r\n.ilb a b cin\r\n  .ob   S\tCout\r\n.p 7\r\n"
            "0 0 1 | 1 0\r\n010 10\r\n100 10\r\n111 11\r\n  # carry\r\n-11 01\r\n1-1 01\r\n11- 01\r\n.e\r\n",
            {"01101001", "00010111"},
            {"a", "b", "cin", "S", "Cout"}},
        ReadCase{"names_as_written",
                 "\xEF\xBB\xBF.i 2\n.o 2\n.ilb Été x_1\n.ob Σ y\n11 11\n",
                 {"0001", "0001"},
                 {"Été", "x_1", "Σ", "y"}},
        ReadCase{"default_names",
                 ".o 3\n.i 8\n",
                 {std::string(256, '0'), std::string(256, '0'), std::string(256, '0')},
                 {"a", "b", "c", "d", "e", "f", "g", "h", "y0", "y1", "y2"}},
        ReadCase{"no_term_f_is_zero", ".i 1\n.o 1\n.type f\n", {"00"}, {}},
        ReadCase{
            "nothing_after_the_end_is_read", ".i 1\n.o 1\n1 1\n.end\n0 1\n.i 9 and anything\n", {"01"}, {}},
        ReadCase{
            "minimiser_keywords_passed_over", ".i 1\n.o 1\n.phase 0\n.pair 0\n.model m\n0 1\n.e", {"10"}, {}},
        ReadCase{"no_input", ".i 0\n.o 2\n.ob u v\n 1~\n", {"1", "0"}, {"u", "v"}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.what); });

struct FaultCase {
    const char* what;
    std::string text;
    int line;
    std::string reason;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.what; }

class PlaFaultTest : public ::testing::TestWithParam<FaultCase> {};

// A fault must leave the design equal to a default one, so the rows read before it are not handed
// on. The checks are EXPECTs, so a wrong line does not hide a wrong reason.
TEST_P(PlaFaultTest, GivesTheLineAndReasonAndNoDesign)
{
    const PlaRead read = ReadPla(GetParam().text);
    EXPECT_EQ(read.end, PlaReadEnd::Fault);
    EXPECT_EQ(read.line, GetParam().line);
    EXPECT_EQ(Narrow(read.reason), GetParam().reason);
    EXPECT_EQ(read.design, Design{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaFaultTest,
    ::testing::Values(
        FaultCase{"empty", "", 1, "Le nombre d'entrées manque (.i)."},
        FaultCase{"no_o", ".i 2\n\n# nothing more\n", 3, "Le nombre de sorties manque (.o)."},
        FaultCase{"term_before_sizes", ".i 2\n11 1\n", 2, "Un terme avant .i et .o."},
        FaultCase{"nine_inputs", ".i 9\n", 1, "Le nombre d'entrées doit aller de 0 à 8 (.i 9)."},
        FaultCase{"no_output", ".i 1\n.o 0\n", 2, "Le nombre de sorties doit aller de 1 à 64 (.o 0)."},
        FaultCase{"sixty_five_outputs", ".o 65\n", 1, "Le nombre de sorties doit aller de 1 à 64 (.o 65)."},
        FaultCase{"size_not_a_number", ".i two\n", 1, ".i attend un nombre d'entrées."},
        FaultCase{"size_twice", ".i 2\n.o 1\n.i 2\n", 3, ".i est donné deux fois."},
        FaultCase{"size_after_terms", ".i 1\n.o 1\n1 1\n.type fr\n", 4, ".type doit précéder les termes."},
        FaultCase{"names_before_size", ".ilb a b\n.i 2\n", 1, ".ilb doit suivre .i."},
        FaultCase{"names_too_few", ".i 2\n.o 2\n.ob s\n", 3, ".ob attend 2 noms, la ligne en donne 1."},
        FaultCase{"names_twice", ".i 2\n.o 1\n.ilb a b\n.ilb c d\n", 4, ".ilb est donné deux fois."},
        FaultCase{"name_repeated", ".i 2\n.o 1\n.ilb a a\n", 3,
                  "Le nom « a » est donné deux fois dans .ilb."},
        FaultCase{"name_not_utf8", ".i 1\n.o 1\n.ob \xC3\n", 3,
                  "Le nom n° 1 de .ob n'est pas du texte UTF-8 sans caractère de contrôle."},
        FaultCase{"unknown_type", ".i 1\n.o 1\n.type fx\n", 3, "Type inconnu : « fx » (f, fd, fr ou fdr)."},
        FaultCase{"type_r", ".i 1\n.o 1\n.type r\n", 3,
                  "Le type r n'est pas pris en charge : f, fd, fr ou fdr."},
        FaultCase{"multiple_valued", ".mv 3 1 2\n", 1,
                  ".mv n'est pas pris en charge : seules les fonctions à deux valeurs (.i, .o) sont lues."},
        FaultCase{"p_without_number", ".i 1\n.o 1\n.p\n", 3, ".p attend un nombre de termes."},
        FaultCase{"bad_input_character", ".i 2\n.o 1\n1x 1\n", 3,
                  "Caractère « x » inattendu parmi les entrées d'un terme (0, 1 ou -)."},
        FaultCase{"bad_output_character", ".i 2\n.o 1\n11 5\n", 3,
                  "Caractère « 5 » inattendu parmi les sorties d'un terme (0, 1, -, ~, 2, 3 ou 4)."},
        FaultCase{"control_character", ".i 1\n.o 1\n1\x01 1\n", 3,
                  "Caractère « octet 0x01 » inattendu parmi les sorties d'un terme (0, 1, -, ~, 2, 3 ou 4)."},
        FaultCase{"term_short", ".i 3\n.o 2\n.p 1\n01 1\n", 4,
                  "Terme incomplet : il faut 3 caractères d'entrée et 2 de sortie, la ligne en a 3."},
        FaultCase{"term_long", ".i 1\n.o 1\n1 11\n", 3,
                  "Terme trop long : il faut 1 caractère d'entrée et 1 de sortie."},
        FaultCase{"on_and_off", ".i 2\n.o 2\n.ob s t\n.type fr\n1- 10\n\n-1 01\n", 7,
                  "Ce terme met la sortie « s » à 0 pour les entrées 11, que la ligne 5 met à 1."},
        FaultCase{"off_after_on_fdr", ".i 2\n.o 1\n.type fdr\n11 1\n11 -\n-1 0\n", 6,
                  "Ce terme met la sortie « y0 » à 0 pour les entrées 11, que la ligne 4 met à 1."}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.what); });

// The text is compared whole, so the order of the terms is pinned too. S is 1 on 001, 010, 100 and
// 111, no two of which differ in a single bit, so it needs four terms; Cout takes three, which
// makes .p 7. Row 111 is covered by both "111 10" and "11- 01" without a clash, because under type
// f a 0 says nothing about the output.
TEST(PlaWriteTest, WritesTypeFWithNamesAndOneLinePerTerm)
{
    const Design adder = DesignOf(3, {u"S", u"Cout"}, {"01101001", "00010111"});
    const Design named{{u"a", u"b", u"cin"}, adder.outputs};
    const SharedMinimum sum = SharedCoverFinder{}.Find(named, FormKind::SumOfProducts);
    const PlaWrite written = WritePla(named, sum.cover);
    ASSERT_TRUE(written.written);
    EXPECT_EQ(written.text,
              ".i 3\n.o 2\n.ilb a b cin\n.ob S Cout\n.type f\n.p 7\n"
              "001 10\n010 10\n100 10\n111 10\n11- 01\n1-1 01\n-11 01\n.e\n");
    EXPECT_TRUE(written.reason.empty());

    // Every output 0: one line that no output takes.
    const Design zero = DesignOf(2, {u"z"}, {"0x00"});
    const PlaWrite none = WritePla(zero, SharedCoverFinder{}.Find(zero, FormKind::SumOfProducts).cover);
    EXPECT_EQ(none.text, ".i 2\n.o 1\n.ilb a b\n.ob z\n.type f\n.p 1\n-- 0\n.e\n");
}

// Each case spoils one thing in a fresh copy of a design and cover that fit each other, so the
// reason returned can be traced to that change.
TEST(PlaWriteTest, RefusesWhatAPlaCannotHold)
{
    const Design design = DesignOf(2, {u"s", u"t"}, {"0110", "0001"});
    const SharedCover cover = SharedCoverFinder{}.Find(design, FormKind::SumOfProducts).cover;
    auto refusal = [&](Design names, SharedCover written) {
        const PlaWrite result = WritePla(names, written);
        EXPECT_FALSE(result.written);
        EXPECT_TRUE(result.text.empty());
        return Narrow(result.reason);
    };
    Design blank = design;
    // Names in .ilb are separated by blanks, so this one would be read back as two and the line
    // would give three names for two inputs.
    blank.inputs[1] = u"b c";
    EXPECT_EQ(
        refusal(blank, cover),
        "Le nom d'entrée n° 2 ne peut pas s'écrire dans un PLA (vide, ou avec un blanc ou un caractère de "
        "contrôle).");
    Design twice = design;
    twice.outputs[1].name = u"s";
    EXPECT_EQ(refusal(twice, cover), "Le nom « s » est donné à deux sorties.");
    Design lone = design;
    // 0xD800 is half of a surrogate pair; alone it has no UTF-8 form, and it is refused with the
    // same sentence as a blank.
    lone.outputs[0].name = u"s\xD800";
    EXPECT_EQ(
        refusal(lone, cover),
        "Le nom de sortie n° 1 ne peut pas s'écrire dans un PLA (vide, ou avec un blanc ou un caractère de "
        "contrôle).");
    SharedCover product = cover;
    product.kind = FormKind::ProductOfSums;
    EXPECT_EQ(refusal(design, product), "Un PLA écrit une somme de produits, pas un produit de sommes.");
    SharedCover fewer = cover;
    fewer.outputTerms.pop_back();
    EXPECT_EQ(refusal(design, fewer),
              "Les noms ne correspondent pas à la couverture (entrées ou sorties en nombre différent).");
    SharedCover outside = cover;
    // outputTerms holds indexes into terms, valid from 0 to size - 1; the size itself is the first
    // one out of range.
    outside.outputTerms[0].push_back(static_cast<int>(cover.terms.size()));
    EXPECT_EQ(refusal(design, outside), "La couverture nomme un terme qu'elle n'a pas.");
}

// Read, minimise, write, read: the same names, and each output right on the
// care rows of the first reading.
TEST(PlaRoundTripTest, KeepsEveryCareRow)
{
    // The seed is fixed and the standard defines the sequence of mt19937, so each run makes the
    // same 24 files; adding or moving a draw changes the files after it.
    std::mt19937 random(4441);
    // In the first file, 1-1- and 11-- together make rows 1010 to 1111 don't-cares. In the second,
    // type fr leaves 001, 100, 101 and 110 as don't-cares for both outputs, and the ~ does the
    // same for the second output on 010 and 011.
    std::vector<std::string> files = {
        ".i 4\n.o 7\n.ilb w x y z\n.ob a b c d e f g\n.type fd\n"
        "0000 1111110\n0001 0110000\n0010 1101101\n0011 1111001\n0100 0110011\n"
        "0101 1011011\n0110 1011111\n0111 1110000\n1000 1111111\n1001 1111011\n1-1- -------\n11-- -------\n",
        ".i 3\n.o 2\n.type fr\n000 00\n111 11\n01- 1~\n",
    };
    const char* types[] = {"f", "fd", "fr", "fdr"};
    for (int k = 0; k < 24; ++k) {
        const int n = 1 + static_cast<int>(random() % 7);
        const int m = 1 + static_cast<int>(random() % 5);
        std::string file =
            ".i " + std::to_string(n) + "\n.o " + std::to_string(m) + "\n.type " + types[random() % 4] + "\n";
        const int terms = static_cast<int>(random() % 12);
        for (int t = 0; t < terms; ++t) {
            // The literal serves as a table of odds: a dash comes up half the time, so terms often
            // overlap, which is how fr and fdr files come to set a row both ways.
            for (int i = 0; i < n; ++i) file += "01--"[random() % 4];
            file += ' ';
            for (int j = 0; j < m; ++j) file += "0011-~"[random() % 6];
            file += '\n';
        }
        files.push_back(file);
    }
    SharedCoverFinder finder;
    int read = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const PlaRead first = ReadPla(file);
        if (first.end != PlaReadEnd::Read) continue;  // a random file may set a row to 1 and 0
        ++read;
        const SharedMinimum sum = finder.Find(first.design, FormKind::SumOfProducts);
        const PlaWrite written = WritePla(first.design, sum.cover);
        ASSERT_TRUE(written.written);
        const PlaRead second = ReadPla(written.text);
        ASSERT_EQ(second.end, PlaReadEnd::Read) << Narrow(second.reason);
        EXPECT_EQ(second.design.inputs, first.design.inputs);
        // An ASSERT, since the loop below indexes the second design by the size of the first.
        ASSERT_EQ(second.design.outputs.size(), first.design.outputs.size());
        for (std::size_t j = 0; j < first.design.outputs.size(); ++j) {
            const TruthFunction& before = first.design.outputs[j].function;
            const TruthFunction& after = second.design.outputs[j].function;
            EXPECT_EQ(second.design.outputs[j].name, first.design.outputs[j].name);
            EXPECT_TRUE(after.DontCares().Empty());  // type f
            // Rows that were don't-cares at first are now 0 or 1, so the two functions need not be
            // equal; only a difference on a care row counts.
            EXPECT_TRUE(DifferingRows(before, after)->Empty()) << j;
        }
    }
    // Faulted files are skipped above, so a reader that refused everything would otherwise pass;
    // at least 12 of the 26 files must get through.
    EXPECT_GE(read, 12);
}

}  // namespace
}  // namespace kalvorin::test
